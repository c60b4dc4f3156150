/*
 * Builds the controls shared by grid pick lists and wires them to PickList's pick and give-up;
 * subclasses lay them out with captionBand, searchRow, listFrame and buttonRow, and start each
 * showing with startSearch. PickList's key filter reaches this window through the three overrides,
 * and double-click, Select and Enter in the list all pass through selectCurrent, which picks only
 * while cmdSelect is enabled.
 */
#include "GridPickList.h"

#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

GridPickList::GridPickList(const QString& objectName, const QString& title, QWidget* parent) : PickList(objectName, parent) {
    setWindowTitle(title);
    auto make = [this](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    cmbSearch = make(new QComboBox(this), "cmbSearch");
    txtSearch = make(new QLineEdit(this), "txtSearch");
    grdTable = make(new vb::FlexGrid(this), "grdTable");
    cmdSelect = make(new QPushButton(QStringLiteral("&Select"), this), "cmdSelect");
    cmdClose = make(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    // Neither button becomes a default, so Enter is left to the key handlers instead of pressing
    // whichever button has the focus.
    cmdSelect->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    cmdSelect->setEnabled(false);

    // Each user edit is written back in upper case; setText does not emit textEdited, so the
    // write-back does not trigger itself again.
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) { upperCased(txtSearch, text); });
    connect(grdTable, &vb::FlexGrid::DblClick, this, [this] { selectCurrent(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { selectCurrent(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { giveUp(); });
}

QLabel* GridPickList::captionBand(const char* name, const QString& text, int minimumHeightTwips) {
    auto* band = new QLabel(text, this);
    band->setObjectName(QString::fromLatin1(name));
    band->setAutoFillBackground(true);
    QFont font = band->font();
    font.setBold(true);
    // Four points above the window's font, in bold; the minimum height is given in twips and
    // converted by vb::twips.
    font.setPointSizeF(font.pointSizeF() + 4);
    band->setFont(font);
    band->setMinimumHeight(vb::twips(minimumHeightTwips));
    return band;
}

QHBoxLayout* GridPickList::searchRow(QWidget* own) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Search"), this));
    row->addWidget(cmbSearch);
    row->addWidget(txtSearch, 1);
    row->addWidget(own);
    setTabOrder(txtSearch, own);
    return row;
}

QGroupBox* GridPickList::listFrame(const QString& title, const QString& help) {
    auto* frame = new QGroupBox(title, this);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(grdTable);
    if (!help.isEmpty()) inFrame->addWidget(new QLabel(help, this));
    return frame;
}

QHBoxLayout* GridPickList::buttonRow() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    return buttons;
}

void GridPickList::startSearch(const QStringList& kinds, const QString& text) {
    cmbSearch->clear();
    cmbSearch->addItems(kinds);
    cmbSearch->setCurrentIndex(0);
    txtSearch->setText(text);
    searchReportingErrors();
}

void GridPickList::searchReportingErrors() {
    guarded([this] { runSearch(); });
}

void GridPickList::showEvent(QShowEvent* e) {
    PickList::showEvent(e);
    // A zero timer defers this until the show has been processed, so the focus lands after the
    // window is up; a box the window hides is skipped.
    QTimer::singleShot(0, this, [this] {
        if (txtSearch->isVisible()) txtSearch->setFocus();
    });
}

void GridPickList::searchBoxEnter() { searchReportingErrors(); }

void GridPickList::moveIntoList() { grdTable->setFocus(); }

void GridPickList::listEnter() { selectCurrent(); }

void GridPickList::selectCurrent() {
    const int row = grdTable->Row();
    // Row 0, rows at or past Rows() and any row while Select is disabled are never picked; the
    // code is column 1, so row 3 hands back TextMatrix(3, 1).
    if (!cmdSelect->isEnabled() || row < 1 || row >= grdTable->Rows()) return;
    acceptPick(grdTable->TextMatrix(row, 1));
}
