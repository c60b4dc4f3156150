/*
 * Lists the section's transactions whose request forms can be printed, with paid rows shaded and a
 * printed or unprinted marker on each row. Form_Load calls ShowList, which fills the grid from
 * RequestFormTransactions and sets guard_. Choosing a row, or pressing the "Print Request Form"
 * label, calls PrintRequestForm. That method refuses to print while guard_ is "0". Otherwise it
 * prints the report for the current row's hospital and reference numbers, marks the row printed,
 * and reloads the list.
 */
#include "requests/frmTransaction.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "common/References.h"
#include "components/TALVOR_User.h"
#include "charges/CaptionButton.h"
#include "requests/RequestFormTransactions.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace {

constexpr quint32 kBand = 0x800000;     // dark blue
constexpr quint32 kPaidRow = 0xC0C0FF;  // &HC0C0FF, light red

const QString kReference = QStringLiteral("Reference");
const QString kHospNum = QStringLiteral("HospNum");
const QString kPrinted = QStringLiteral("Printed");

// The list's columns, as Radiology..spOB_RequestTransaction returns them.
const std::vector<ListColumn> kColumns = {
    {QString(), QString(), 250},       // 0: the marker picture
    {QStringLiteral("RevenueID"), QString(), 1},
    {kHospNum, QString(), 1000},
    {QStringLiteral("IDNum"), QString(), 1000},
    {QStringLiteral("PatientName"), QString(), 2500},
    {QStringLiteral("RoomID"), QString(), 800},
    {QStringLiteral("Examination"), QString(), 2500},
    {QStringLiteral("UserID"), QString(), 1},
    {QStringLiteral("TransDate"), QString(), 1000},
    {kReference},                      // 9: a charge-slip number, or the OR number of a paid transaction
    {kPrinted},                        // 10: "Y" once the form was printed
};

// Draws a 14x14 marker: a green check when printed, an empty grey square otherwise.
QPixmap marker(bool printed) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (printed) {
        p.setPen(QPen(QColor(0, 128, 0), 2.2));
        p.drawPolyline(QPolygonF({QPointF(2, 7.5), QPointF(5.5, 11), QPointF(12, 3)}));
    } else {
        p.setPen(QPen(QColor(128, 128, 128), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 9, 9));
    }
    p.end();
    return pm;
}

}  // namespace

frmTransaction::frmTransaction(QWidget* parent)
    : ListForm(QStringLiteral("frmTransaction"), QStringLiteral("Request Forms"), QStringLiteral("grdList"), kColumns, parent) {
    // No control box: ToolbarButton2 closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAutoFillBackground(true);
    vb::setBackColor(this, Qt::white);
    // Index 0 is the unprinted marker and index 1 the printed one; ShowList and MarkerOf both
    // depend on this order.
    ImageList1 = {marker(false), marker(true)};
    grdList = grid();

    setTitleBand({QString(), kBand, 0xFFFFFF, 600});
    ToolbarButton2 = addBandButton(QStringLiteral("ToolbarButton2"), QStringLiteral("Close"),
                                   style()->standardIcon(QStyle::SP_DialogCloseButton), &frmTransaction::ToolbarButton2_Click);
    Label3 = setHint(QStringLiteral("Label3"), QStringLiteral("Double-click on the patient you want to process."));

    Label2 = new QLabel(QStringLiteral("Print Request Form"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFrameShape(QFrame::Panel);
    Label2->setFrameShadow(QFrame::Raised);
    Label2->setMinimumSize(vb::twips(2200), vb::twips(435));
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setMouseTracking(true);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    // The label acts as a button whose press runs PrintRequestForm.
    new charges::CaptionButton(Label2, [this] { PrintRequestForm(); });
    addToButtonRow(Label2);
    setBottomBand(kBand, 240);
    resize(vb::twips(13800), vb::twips(7200));

    // Choosing a row, which the hint says is a double-click, prints that row's form.
    onChoose(&frmTransaction::PrintRequestForm);
}

frmTransaction::~frmTransaction() = default;

void frmTransaction::Form_Load() {
    // guarded returns false when ShowList failed; setting guard_ to "0" then refuses printing.
    if (!guarded([this] { ShowList(); })) guard_ = QStringLiteral("0");  // nothing was listed, so nothing can be printed
}

void frmTransaction::ShowList() {
    const db::Recordset rs = RequestFormTransactions(SQLConnection()).List(session().DeptRevenueID);
    // With no rows, guard_ blocks printing even though the grid still shows its earlier rows.
    if (rs.eof()) {
        guard_ = QStringLiteral("0");
        vb::MsgBox(QStringLiteral("No Patient Found."), vb::vbInformation, QStringLiteral("Message"));
        return;  // the list keeps what it showed
    }
    guard_.clear();
    showRows(rs);
    // The loop starts at FixedRows so the header rows are neither shaded nor given a marker.
    for (int row = grdList->FixedRows(); row < grdList->Rows(); ++row) {
        // Column 0 is left unshaded because it holds the marker picture.
        if (references::IsORNumber(cell(row, kReference)))
            for (int c = 1; c < grdList->Cols(); ++c) grdList->setCellBackColor(row, c, vb::color(kPaidRow));
        // A Printed value of "Y" selects ImageList1[1]; any other value, empty included, selects
        // the unprinted marker.
        grdList->setRowPicture(row, ImageList1[cell(row, kPrinted) == QLatin1String("Y") ? 1 : 0]);
    }
}

// The row's picture is identified by its cacheKey. No picture gives 0, the printed pixmap gives 2,
// and any other picture gives 1.
int frmTransaction::MarkerOf(int row) const {
    const QPixmap shown = grdList->RowPicture(row);
    if (shown.isNull()) return 0;
    return shown.cacheKey() == ImageList1[1].cacheKey() ? 2 : 1;
}

// A cell with no colour of its own reads as white, which matches the window's background.
QColor frmTransaction::CellBackColor(int row, int col) const {
    const QColor back = grdList->CellBackColor(row, col);
    return back.isValid() ? back : QColor(Qt::white);
}

// The row and its values are read before the guard check; if the guard refuses, they are simply
// not used.
void frmTransaction::PrintRequestForm() {
    const int row = grdList->Row();
    const QString hospNum = grdList->TextMatrix(row, columnOf(kHospNum));
    const QString reference = grdList->TextMatrix(row, columnOf(kReference));
    if (guard_ == QLatin1String("0")) {
        vb::MsgBox(QStringLiteral("Can't Print Request Form. Please Select Patient."), vb::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    // The form is marked printed once it was shown, whether or not it went to a printer; a form
    // that could not be filled (its message already shown) leaves the rows unmarked.
    const bool printed = ModFunc(SQLConnection()).PrintReport({.ReportFile = QStringLiteral("RequestForm.rpt"),
                                          .WindowCaption = QStringLiteral("REQUESTFORM"),
                                          .Parameters = {{QStringLiteral("RevenueID"), session().DeptRevenueID},
                                                         {QStringLiteral("HospNum"), hospNum},
                                                         {QStringLiteral("RefNum"), reference},
                                                         {QStringLiteral("UserName"), session().CurrentUser ? session().CurrentUser->employeename() : QString()}},
                                          .HospitalProperties = true,
                                          .AskPrinter = true});
    // A print that returns false leaves the row unmarked and the list unreloaded.
    if (!printed) return;
    // MarkPrinted runs before ShowList so the reloaded row shows the printed marker. guarded keeps
    // a database failure here from escaping the print.
    guarded([&] {
        RequestFormTransactions(SQLConnection()).MarkPrinted(hospNum, reference);
        ShowList();
    });
}

// Closing goes through reject because the window has no control box.
void frmTransaction::ToolbarButton2_Click() { reject(); }
