#include "results/roads/frmResultMaster.h"

#include "results/roads/ResultRegister.h"
#include "common/ColorScheme.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmResultMaster::frmResultMaster(QWidget* parent)
    : GridPickList(QStringLiteral("frmResultMaster"), QStringLiteral("Result Inquiry"), parent) {
    lblTitle = new QLabel(QStringLiteral("Result Master File    "), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitle->setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    font.setItalic(true);
    lblTitle->setFont(font);
    lblTitle->setMinimumHeight(vb::twips(400));

    // Before the first search the list shows its empty layout.
    static const char* const headings[] = {"  ", "Code ", "Last Name ", "First Name ", "Middle Name ", "File Num"};
    grdTable->setRows(2);
    grdTable->setCols(6);
    for (int c = 0; c < 6; ++c) grdTable->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    grdTable->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* searchFrame = new QGroupBox(this);
    auto* searchLayout = new QHBoxLayout(searchFrame);
    searchLayout->addWidget(new QLabel(QStringLiteral("Search"), this));
    searchLayout->addWidget(cmbSearch);
    searchLayout->addWidget(txtSearch, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(searchFrame);
    layout->addWidget(listFrame(QStringLiteral("Patient List")), 1);
    layout->addLayout(buttonRow());
    setFixedSize(vb::twips(7830), vb::twips(7335));

    watchKeys(txtSearch, grdTable, OnFocus::KeepSelection);
    ColorScheme::Follow(*this, lblTitle, lblTitle);
    // The name goes with the pick: Select, a double-click or Enter on a row.
    connect(this, &QDialog::accepted, this, [this] {
        const int row = grdTable->Row();
        const QString name = grdTable->TextMatrix(row, 2) + QStringLiteral(", ") + grdTable->TextMatrix(row, 3) +
                             QLatin1Char(' ') + grdTable->TextMatrix(row, 4);
        qsizetype end = name.size();
        while (end > 0 && name[end - 1].isSpace()) --end;
        recordName_ = name.left(end);
    });
}

frmResultMaster::~frmResultMaster() = default;

void frmResultMaster::loadList() {
    // No search runs on loading: the list shows its empty layout until the first search.
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Adm #"), QStringLiteral("Last Name")});
    cmbSearch->setCurrentIndex(1);
    cmdSelect->setEnabled(true);
    setColumnWidths();
}

void frmResultMaster::runSearch() {
    const auto mode = cmbSearch->currentIndex() == 0 ? results::PatientSearchMode::AdmissionNumber
                                                     : results::PatientSearchMode::LastName;
    const db::Recordset rs = [&] {
        const vb::WaitCursor wait;
        return results::ResultPatients(mode, txtSearch->text().trimmed());
    }();
    // A search that finds nothing leaves the list and Select as they were.
    if (rs.isEmpty()) return;
    grdTable->setUpdatesEnabled(false);
    grdTable->bind(rs);
    grdTable->setUpdatesEnabled(true);
    cmdSelect->setEnabled(true);
    setColumnWidths();
}

void frmResultMaster::moveIntoList() {
    grdTable->setRow(1);
    grdTable->setFocus();
}

void frmResultMaster::setColumnWidths() {
    static const int widths[] = {200, 1000, 2000, 2000, 2000};
    for (int c = 0; c < 5; ++c) grdTable->setColWidth(c, widths[c]);
}
