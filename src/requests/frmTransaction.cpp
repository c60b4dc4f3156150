#include "requests/frmTransaction.h"

#include "common/Globals.h"
#include "requests/CaptionButton.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "report/Document.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr quint32 kPaidRow = 0xC0C0FF;   // &HC0C0FF, light red

enum Col { colHospNum = 2, colReference = 9, colPrinted = 10 };

// A paid transaction's reference is its OR number: the capitals "OR" first.
bool isOrNumber(const QString& reference) { return reference.startsWith(QLatin1String("OR"), Qt::CaseSensitive); }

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

// The row-header column draws each data row's marker picture.
class MarkerHeader : public QHeaderView {
public:
    MarkerHeader(const frmTransaction* owner, QWidget* parent) : QHeaderView(Qt::Vertical, parent), owner_(owner) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The base painting leaves a clip of the section's text area, which a column this narrow
        // does not have: the picture is drawn with the painter as it was.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const int m = owner_->MarkerOf(logicalIndex + 1);
        if (m < 1) return;
        const QPixmap& pm = owner_->ImageList1[size_t(m - 1)];
        painter->drawPixmap(rect.center() - QPoint(pm.width() / 2, pm.height() / 2), pm);
    }

private:
    const frmTransaction* owner_;
};

// The cells of a paid transaction's row are shaded.
class ShadeDelegate : public QStyledItemDelegate {
public:
    ShadeDelegate(const frmTransaction* owner, QObject* parent) : QStyledItemDelegate(parent), owner_(owner) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor back = owner_->CellBackColor(index.row() + 1, index.column() + 1);
        if (back != QColor(Qt::white)) option->backgroundBrush = back;
    }

private:
    const frmTransaction* owner_;
};

}  // namespace

frmTransaction::frmTransaction(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmTransaction"));
    setWindowTitle(QStringLiteral("Request Forms"));
    // No control box: ToolbarButton2 closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAutoFillBackground(true);
    vb::setBackColor(this, Qt::white);
    ImageList1 = {marker(false), marker(true)};

    auto band = [this] {
        auto* w = new QWidget(this);
        w->setAutoFillBackground(true);
        vb::setBackColor(w, vb::color(0x800000));
        return w;
    };
    QWidget* top = band();
    top->setFixedHeight(vb::twips(600));
    ToolbarButton2 = new QToolButton(top);
    ToolbarButton2->setObjectName(QStringLiteral("ToolbarButton2"));
    ToolbarButton2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ToolbarButton2->setText(QStringLiteral("Close"));
    ToolbarButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolbarButton2->setAutoRaise(true);
    vb::setForeColor(ToolbarButton2, Qt::white);
    auto* topRow = new QHBoxLayout(top);
    topRow->addStretch();
    topRow->addWidget(ToolbarButton2);

    grdList = new vb::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* header = new MarkerHeader(this, grdList);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultSectionSize(grdList->fontMetrics().height() + 6);
    header->setMinimumSectionSize(1);
    header->setSectionsClickable(false);
    grdList->setVerticalHeader(header);
    grdList->setItemDelegate(new ShadeDelegate(this, grdList));

    Label3 = new QLabel(QStringLiteral("Double-click on the patient you want to process."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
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
    new requests::CaptionButton(Label2, [this] { PrintRequestForm(); });

    QWidget* bottom = band();
    bottom->setFixedHeight(vb::twips(240));
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(9, 0, 9, 0);
    actions->addWidget(Label3);
    actions->addStretch();
    actions->addWidget(Label2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(9, 9, 9, 9);
    middle->addWidget(grdList);
    middle->addLayout(actions);
    layout->addLayout(middle, 1);
    layout->addWidget(bottom);
    resize(vb::twips(13800), vb::twips(7200));

    connect(ToolbarButton2, &QToolButton::clicked, this, &frmTransaction::ToolbarButton2_Click);
    connect(grdList, &vb::FlexGrid::DblClick, this, &frmTransaction::PrintRequestForm);
}

frmTransaction::~frmTransaction() = default;

void frmTransaction::Form_Load() {
    try {
        ShowList();
    } catch (const db::Error& err) {
        guard_ = QStringLiteral("0");  // nothing was listed, so nothing can be printed
        vb::MsgBox(err.message(), vb::vbExclamation);
    }
}

void frmTransaction::ShowList() {
    db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("Radiology..spOB_RequestTransaction"), {DeptRevenueID}));
    if (rs.eof()) {
        guard_ = QStringLiteral("0");
        vb::MsgBox(QStringLiteral("No Patient Found."), vb::vbInformation, QStringLiteral("Message"));
        return;  // the list keeps what it showed
    }
    guard_.clear();
    grdList->bind(rs);
    static const std::pair<int, int> widths[] = {{0, 250}, {1, 1},    {2, 1000}, {3, 1000}, {4, 2500},
                                                 {5, 800}, {6, 2500}, {7, 1},    {8, 1000}};
    for (const auto& [col, twips] : widths) grdList->setColWidth(col, twips);
    const int rows = grdList->Rows() - grdList->FixedRows();
    paid_.assign(size_t(rows), false);
    printed_.assign(size_t(rows), false);
    for (int r = 0; r < rows; ++r) {
        const int row = r + grdList->FixedRows();
        paid_[size_t(r)] = isOrNumber(grdList->TextMatrix(row, colReference));
        printed_[size_t(r)] = grdList->TextMatrix(row, colPrinted) == QLatin1String("Y");
    }
    grdList->viewport()->update();
    grdList->verticalHeader()->viewport()->update();
}

int frmTransaction::MarkerOf(int row) const {
    const int r = row - 1;
    if (r < 0 || size_t(r) >= printed_.size()) return 0;
    return printed_[size_t(r)] ? 2 : 1;
}

QColor frmTransaction::CellBackColor(int row, int col) const {
    const int r = row - 1;
    if (col >= 1 && r >= 0 && size_t(r) < paid_.size() && paid_[size_t(r)]) return vb::color(kPaidRow);
    return QColor(Qt::white);
}

void frmTransaction::PrintRequestForm() {
    const int row = grdList->Row();
    const QString hospNum = grdList->TextMatrix(row, colHospNum);
    const QString reference = grdList->TextMatrix(row, colReference);
    if (guard_ == QLatin1String("0")) {
        vb::MsgBox(QStringLiteral("Can't Print Request Form. Please Select Patient."), vb::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    // The form is marked printed once it was shown, whether or not it went to a printer; a form
    // that could not be filled (its message already shown) leaves the rows unmarked.
    report::setLastDocument(nullptr);
    ShowReport(QStringLiteral("RADIOLOGY"), vb::AppPath() + QStringLiteral("\\Report\\RequestForm.rpt"),
               QStringLiteral("REQUESTFORM"), false,
               {DeptRevenueID, hospNum, reference, CurrentUser ? CurrentUser->employeename() : QString()});
    if (!report::lastDocument()) return;
    try {
        if (isOrNumber(reference)) {
            SQLConnection().execute(db::sql(QStringLiteral("Update Billing..tbcashAssessment  set Printed = 'Y'  where HospNum = ? "
                                                           "and Ornumber = ? and isnull(Printed,'') = '' "),
                                            {hospNum, reference}));
        } else {
            SQLConnection().execute(db::sql(QStringLiteral("Update Radiology..tbKRAVRequest  set Printed = 'Y'  where HospNum = ? "
                                                           "and Refnum = ? and isnull(Printed,'') = '' "),
                                            {hospNum, reference}));
        }
        ShowList();
    } catch (const db::Error& err) {
        vb::MsgBox(err.message(), vb::vbExclamation);
    }
}

void frmTransaction::ToolbarButton2_Click() { reject(); }

