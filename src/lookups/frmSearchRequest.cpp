#include "frmSearchRequest.h"

#include "TemplateFill.h"
#include "common/ColorScheme.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSearchRequest::frmSearchRequest(QWidget* parent)
    : GridPickList(QStringLiteral("frmSearchRequest"), QStringLiteral("Search Requests"), parent) {
    lblCaption = captionBand("lblCaption", QString(), 600);
    lblCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    grdTable->setRows(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addLayout(searchRow(cmdSearch));
    const QString help = QStringLiteral("Double-click on the patient you want to process.");
    layout->addWidget(listFrame(QStringLiteral("Request List"), help), 1);
    layout->addLayout(buttonRow());
    setFixedSize(vb::twips(11700), vb::twips(6390));

    watchKeys(txtSearch, grdTable, OnFocus::SelectAll);
    ColorScheme::Follow(*this, lblCaption, lblCaption);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { searchReportingErrors(); });
}

frmSearchRequest::~frmSearchRequest() = default;

void frmSearchRequest::loadList() {
    lblCaption->setText(formTitle_ + QStringLiteral("     "));
    startSearch({QStringLiteral("Last Name"), QStringLiteral("Slip #")}, criteria_);
}

void frmSearchRequest::runSearch() {
    // "@A" takes the search mode (1 last name, 2 slip number), then "@B" the trimmed text.
    const db::Recordset rs = openWaiting(fillSlots(query_, {{QStringLiteral("@A"), QString::number(cmbSearch->currentIndex() + 1)},
                                                            {QStringLiteral("@B"), txtSearch->text().trimmed()}}));
    // A search that finds nothing leaves the rows shown before.
    if (!rs.isEmpty()) grdTable->bind(rs);
    layoutGrid();
    cmdSelect->setEnabled(grdTable->Rows() > 1);
}

void frmSearchRequest::layoutGrid() {
    static const int widths[] = {200, 0, 1000, 1000, 1750, 1750, 1750, 0, 2000, 1500};
    static const char* const headers[] = {"", "", "Slip #", "Adm #", "Last Name", "First Name", "Middle Name", "Code",
                                          "Description", "Date"};
    grdTable->setCols(10);
    for (int c = 0; c < 10; ++c) {
        grdTable->setColWidth(c, widths[c]);
        if (c >= 2) grdTable->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
}
