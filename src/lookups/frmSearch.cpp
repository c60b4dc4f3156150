#include "frmSearch.h"

#include "common/Globals.h"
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

frmSearch::frmSearch(QWidget* parent) : PickList(QStringLiteral("frmSearch"), parent) {
    auto make = [this](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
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

    txtSearchStr = make(new QLineEdit(this), "txtSearchStr");
    chkAutoSearch = make(new QCheckBox(QStringLiteral("AutoSearch"), this), "chkAutoSearch");
    chkAutoSearch->setChecked(true);
    grdDispWindow = make(new vb::FlexGrid(this), "grdDispWindow");
    lblTotal = make(new QLabel(QStringLiteral("0"), this), "lblTotal");
    cmdSelect = make(new QPushButton(QStringLiteral("&Select"), this), "cmdSelect");
    cmdCancel = make(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdSelect->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdSelect->setEnabled(false);

    auto* frame = new QGroupBox(QStringLiteral("Records List"), this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), this));
    searchRow->addWidget(txtSearchStr, 1);
    searchRow->addWidget(chkAutoSearch);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addLayout(searchRow);
    inFrame->addWidget(grdDispWindow, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(QStringLiteral("Total Records:"), this));
    totalRow->addWidget(lblTotal);
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Help Tip: type to search, Down to go to the list, Enter to select."), this));
    inFrame->addLayout(totalRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHospital);
    layout->addWidget(lblSTitle);
    layout->addWidget(lblTitle);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    setFixedSize(vb::twips(8400), vb::twips(6870));

    watchKeys(txtSearchStr, grdDispWindow, OnFocus::SelectAll);
    // Only the user's own edits re-run the list; a description written by a row move does not.
    connect(txtSearchStr, &QLineEdit::textEdited, this, &frmSearch::onSearchEdited);
    connect(grdDispWindow, &vb::FlexGrid::RowColChange, this, &frmSearch::onRowColChange);
    connect(grdDispWindow, &vb::FlexGrid::DblClick, this, &frmSearch::selectCurrent);
    connect(cmdSelect, &QPushButton::clicked, this, &frmSearch::selectCurrent);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { giveUp(); });
}

frmSearch::~frmSearch() = default;

void frmSearch::showEvent(QShowEvent* e) {
    PickList::showEvent(e);
    QTimer::singleShot(0, this, [this] {
        txtSearchStr->setFocus();
        txtSearchStr->selectAll();
    });
}

void frmSearch::loadList() {
    lblHospital->setText(HospitalName);
    setWindowTitle(caption_);
    lblSTitle->setText(caption_);
    lblTitle->setText(caption_);
    guarded([this] { runList(criteria_); });
    // The search box stays empty after loading; it is not filled from the criteria.
    txtSearchStr->clear();
}

void frmSearch::runList(const QString& criteria) {
    // The criteria travel as a bound value in place of the "##" slot, never spliced in.
    const db::Recordset rs = openWaiting(query_.withCriteria(criteria));
    const QSignalBlocker block(grdDispWindow);  // binding is no row move of the user
    grdDispWindow->bind(rs);
    const int rows = rs.recordCount();
    for (int c = 1; c < grdDispWindow->Cols(); ++c) {
        grdDispWindow->setRow(0);
        grdDispWindow->setCol(c);
        grdDispWindow->setCellFontBold(true);
    }
    grdDispWindow->setColWidth(0, 200);
    grdDispWindow->setColWidth(1, 4150);
    grdDispWindow->setColWidth(2, 1500);
    grdDispWindow->setRow(rows > 0 ? 1 : 0);
    grdDispWindow->setCol(1);
    lastRow_ = grdDispWindow->Row();
    cmdSelect->setEnabled(rows > 0);
    lblTotal->setText(QString::number(rows));
}

void frmSearch::onSearchEdited(const QString& text) {
    // The whole box is the new criteria.
    const QString upper = upperCased(txtSearchStr, text);
    guarded([&] { runList(upper); });
}

void frmSearch::onRowColChange() {
    const int row = grdDispWindow->Row();
    if (row == lastRow_) return;
    lastRow_ = row;
    if (row >= 1 && row < grdDispWindow->Rows()) txtSearchStr->setText(grdDispWindow->TextMatrix(row, 1));
}

void frmSearch::goToTopRow() { grdDispWindow->setRow(std::max(1, grdDispWindow->TopRow())); }

void frmSearch::searchBoxEnter() {
    if (!cmdSelect->isEnabled()) return;
    goToTopRow();
    selectCurrent();
}

void frmSearch::moveIntoList() {
    if (cmdSelect->isEnabled()) goToTopRow();
    grdDispWindow->setFocus();
}

void frmSearch::listEnter() { selectCurrent(); }

void frmSearch::selectCurrent() {
    const int row = grdDispWindow->Row();
    if (!cmdSelect->isEnabled() || row < 1 || row >= grdDispWindow->Rows()) return;
    acceptPick(grdDispWindow->TextMatrix(row, 2));
}
