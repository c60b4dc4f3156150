/*
 * Lists a patient's previous formatted results in a grid and prints one again on double-click. The
 * constructor builds a frameless dialog with a grey title band, an X button, a hint, and an exit
 * label and image. Form_Load fills the grid from ResultStore::previousResults for the hospital
 * number given at construction. A double-click reads the request number from column 2 and the
 * format code from column 5, maps the code to a report with reportOfFormType, and calls
 * printResult. The exit label and image close the window through eventFilter.
 */
#include "frmPrevious.h"

#include "ResultReport.h"
#include "ResultStore.h"
#include "SheetFields.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// The previous results: the request number (column 2) and the format code (column 5) are what a
// double-click reads; the row header and the format code are not shown.
std::vector<ListColumn> previousColumns() {
    // Six columns. The width of 1 hides column 0 and the format code in column 5, and
    // grdList_DblClick needs all six.
    return {{QString(), QString(), 1},
            {QString(), QString(), 1500},
            {QStringLiteral("RequestNum"), QString(), 1500},
            {QString(), QString(), 1500},
            {QString(), QString(), 3000},
            {QStringLiteral("FormType"), QString(), 1}};
}

}  // namespace

frmPrevious::frmPrevious(const QString& previousResultHospNum, QWidget* parent)
    : ListForm(QStringLiteral("frmPrevious"), QString(), QStringLiteral("grdList"), previousColumns(), parent),
      PreviousResultHospNum(previousResultHospNum) {
    // Registers the result report before any double-click can print.
    results::registerResultReport();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    vb::sizeTwips(this, 8895, 5220);
    setTitleBand({QString(), 0x00808080, 0xFFFFFF, 360});
    ToolbarButton1 = addBandButton(QStringLiteral("ToolbarButton1"), QStringLiteral("X"), QIcon(), [this] { close(); });
    setFrame(1, 0x00808080);
    setListFrame(QString());
    QLabel* hint = lblHint = setHint(QStringLiteral("lblHint"), QStringLiteral("Double-click on the PROCEDURE you want to process."), 0x00800000);
    hint->setFont(results::sheetFont(QStringLiteral("Arial"), 9, true));
    imgExit = new QLabel(this);
    imgExit->setObjectName(QStringLiteral("imgExit"));
    addToButtonRow(imgExit);
    lblExit = new QLabel(QStringLiteral("eXit"), this);
    lblExit->setObjectName(QStringLiteral("lblExit"));
    lblExit->setFont(results::sheetFont(QStringLiteral("Tahoma"), 9.75, true));
    vb::setForeColor(lblExit, vb::color(0x00800000));
    addToButtonRow(lblExit);
    for (QLabel* l : {lblExit, imgExit}) {
        l->setCursor(Qt::PointingHandCursor);
        // The filter lets clicks on the two labels reach eventFilter.
        l->installEventFilter(this);
    }
    ColorScheme::Follow(*this, ToolbarButton1->parentWidget(), nullptr);
    // The grid pointer is taken from ListForm before onChoose binds the double-click.
    grdList = grid();
    onChoose(&frmPrevious::grdList_DblClick);
}

void frmPrevious::Form_Load() { Get_PreviousResult(); }

void frmPrevious::Get_PreviousResult() {
    // Resets the grid to two rows and clears it before the new rows are shown, so no rows from an
    // earlier load remain.
    grdList->setRows(2);
    grdList->Clear();
    // An empty answer is bound too: the list then shows its headings over no rows.
    showRows(results::ResultStore(SQLConnection()).previousResults(PreviousResultHospNum));
}

void frmPrevious::grdList_DblClick() {
    const int row = grdList->Row();
    // Does nothing for a header row, a row out of range, or a grid with fewer than six columns.
    if (row < grdList->FixedRows() || row >= grdList->Rows() || grdList->Cols() < 6) return;
    const QString requestNum = grdList->TextMatrix(row, 2);
    const QString report = results::reportOfFormType(grdList->TextMatrix(row, 5));
    // An empty request number, or a format code with no report (an empty name), prints nothing.
    if (requestNum.isEmpty() || report.isEmpty()) return;
    results::printResult(report, requestNum);
}

bool frmPrevious::eventFilter(QObject* watched, QEvent* e) {
    // Acts on button release, and returning true keeps the click from going further.
    if ((watched == lblExit || watched == imgExit) && e->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    // Every other object or event is passed to ListForm.
    return ListForm::eventFilter(watched, e);
}
