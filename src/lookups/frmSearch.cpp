#include "frmSearch.h"

#include "common/Globals.h"
#include "SharedLookups.h"
#include "vb/Capitals.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmSearch::frmSearch(QWidget* parent)
    : ListForm(QStringLiteral("frmSearch"), QString(), QStringLiteral("grdDispWindow"),
               {{QString(), QString(), 200}, {QString(), QString(), 4150}, {QString(), QString(), 1500}}, parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto make = [this](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    grdDispWindow = grid();
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectItems);
    lblHospital = make(new QLabel(this), "lblHospital");
    lblSTitle = make(new QLabel(this), "lblSTitle");
    lblTitle = make(new QLabel(this), "lblTitle");
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() + 3);
    lblTitle->setFont(big);
    QFont small = lblSTitle->font();
    small.setBold(true);
    lblSTitle->setFont(small);
    lblHospital->setFont(small);
    for (QLabel* l : {lblHospital, lblSTitle, lblTitle}) addAboveList(l);

    txtSearchStr = make(new QLineEdit(this), "txtSearchStr");
    chkAutoSearch = make(new QCheckBox(QStringLiteral("AutoSearch"), this), "chkAutoSearch");
    chkAutoSearch->setChecked(true);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), this));
    searchRow->addWidget(txtSearchStr, 1);
    searchRow->addWidget(chkAutoSearch);
    addAboveList(searchRow);
    setListFrame(QStringLiteral("Records List"), QStringLiteral("Help Tip: type to search, Down to go to the list, Enter to select."));

    lblTotal = make(new QLabel(QStringLiteral("0"), this), "lblTotal");
    addToButtonRowStart(lblTotal);
    addToButtonRowStart(new QLabel(QStringLiteral("Total Records:"), this));
    cmdSelect = addButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select"), &frmSearch::selectCurrent);
    cmdSelect->setEnabled(false);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), &frmSearch::giveUp);
    onChoose(&frmSearch::selectCurrent);
    setFixedSize(vb::twips(8400), vb::twips(6870));

    watchSearchBox(
        txtSearchStr, [this] { searchBoxEnter(); }, [this] { moveIntoList(); }, OnFocus::SelectAll);
    // Only the user's own edits re-run the list; a description written by a row move does not.
    vb::typeInCapitals(txtSearchStr);
    connect(txtSearchStr, &QLineEdit::textEdited, this, &frmSearch::onSearchEdited);
    connect(grdDispWindow, &vb::FlexGrid::RowColChange, this, &frmSearch::onRowColChange);
}

frmSearch::~frmSearch() = default;

void frmSearch::showEvent(QShowEvent* e) {
    ListForm::showEvent(e);
    QTimer::singleShot(0, this, [this] {
        // Laid out now: the row opened on can be brought to the top of the list.
        if (openedOnRow_ >= 1) grdDispWindow->setTopRow(openedOnRow_);
        txtSearchStr->setFocus();
        txtSearchStr->selectAll();
    });
}

void frmSearch::Form_Load() {
    startPicking();
    lblHospital->setText(session().HospitalName);
    setWindowTitle(caption_);
    lblSTitle->setText(caption_);
    lblTitle->setText(caption_);
    guarded([this] {
        runList(criteria_);
        openedOnRow_ = chooseOpenOnRow();
    });
    // The search box stays empty after loading; it is not filled from the criteria.
    txtSearchStr->clear();
}

void frmSearch::runList(const QString& criteria) {
    // The criteria travel as a bound value in place of the "##" slot, never spliced in.
    const db::Recordset rs = openWaiting(query_.withCriteria(criteria));
    const QSignalBlocker block(grdDispWindow);  // binding is no row move of the user
    showRows(rs);
    const int rows = rs.recordCount();
    for (int c = 1; c < grdDispWindow->Cols(); ++c) {
        grdDispWindow->setRow(0);
        grdDispWindow->setCol(c);
        grdDispWindow->setCellFontBold(true);
    }
    grdDispWindow->setRow(rows > 0 ? 1 : 0);
    grdDispWindow->setCol(1);
    lastRow_ = grdDispWindow->Row();
    cmdSelect->setEnabled(rows > 0);
    lblTotal->setText(QString::number(rows));
}

int frmSearch::chooseOpenOnRow() {
    const QString code = openOnCode_.trimmed();
    if (code.isEmpty()) return -1;
    for (int r = 1; r < grdDispWindow->Rows(); ++r) {
        if (grdDispWindow->TextMatrix(r, 2).trimmed().compare(code, Qt::CaseInsensitive) != 0) continue;
        const QSignalBlocker block(grdDispWindow);  // the program's choice is no row move of the user
        grdDispWindow->setRow(r);
        grdDispWindow->setTopRow(r);
        lastRow_ = r;
        return r;
    }
    return -1;
}

void frmSearch::onSearchEdited(const QString& text) {
    // The whole box is the new criteria.
    openedOnRow_ = -1;
    guarded([&] { runList(text); });
}

void frmSearch::onRowColChange() {
    const int row = grdDispWindow->Row();
    if (row == lastRow_) return;
    lastRow_ = row;
    openedOnRow_ = -1;
    if (row >= 1 && row < grdDispWindow->Rows()) txtSearchStr->setText(grdDispWindow->TextMatrix(row, 1));
}

// The row the list opened on stays the one Enter takes until the user moves or types, also where it
// stands too near the end to be scrolled to the top.
void frmSearch::goToTopRow() { grdDispWindow->setRow(openedOnRow_ >= 1 ? openedOnRow_ : std::max(1, grdDispWindow->TopRow())); }

void frmSearch::searchBoxEnter() {
    if (!cmdSelect->isEnabled()) return;
    goToTopRow();
    selectCurrent();
}

void frmSearch::moveIntoList() {
    if (cmdSelect->isEnabled()) goToTopRow();
    grdDispWindow->setFocus();
}

void frmSearch::selectCurrent() {
    const int row = grdDispWindow->Row();
    if (!cmdSelect->isEnabled() || row < 1 || row >= grdDispWindow->Rows()) return;
    acceptPick(grdDispWindow->TextMatrix(row, 2));
}
