/*
 * A dialog listing radiology requests for the user to pick one. The caller provides the title, the
 * first search text and a statement with "@A" and "@B" slots. Form_Load shows the title, offers
 * two search kinds, puts in the text and runs the first search. Each search, started from the
 * Search button or as the user types, fills the slots with the kind and the trimmed text, then
 * binds the rows. Select is enabled only while the grid holds a row below its header.
 */
#include "frmSearchRequest.h"

#include "common/ColorScheme.h"
#include "SharedLookups.h"
#include "TemplateFill.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The request list: the row header, the request number (the pick), then what a clerk knows the
// request by.
std::vector<ListColumn> searchRequestColumns() {
    // RequestNum and Code are bound at width zero, so their values are in the grid but not shown.
    return {{QString(), QString(), 200},
            {QStringLiteral("RequestNum"), QString(), 0},
            {QStringLiteral("RefNum"), QStringLiteral("Slip #"), 1000},
            {QStringLiteral("IDNum"), QStringLiteral("Adm #"), 1000},
            {QStringLiteral("LastName"), QStringLiteral("Last Name"), 1750},
            {QStringLiteral("FirstName"), QStringLiteral("First Name"), 1750},
            {QStringLiteral("MiddleName"), QStringLiteral("Middle Name"), 1750},
            {QStringLiteral("Code"), QStringLiteral("Code"), 0},
            {QStringLiteral("Description"), QStringLiteral("Description"), 2000},
            {QStringLiteral("Date"), QStringLiteral("Date"), 1500}};
}

}  // namespace

frmSearchRequest::frmSearchRequest(QWidget* parent)
    : SearchListForm(QStringLiteral("frmSearchRequest"), QStringLiteral("Search Requests"), QStringLiteral("grdTable"),
                     searchRequestColumns(), parent, Binding::TableOnly) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    makeSearchBoxes();
    grdTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    lblCaption = addCaptionBand(QStringLiteral("lblCaption"), QString(), 600);
    lblCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // Without this, the Search button could become the default button when focused and take Enter
    // from the list.
    cmdSearch->setAutoDefault(false);
    addAboveList(searchRow(cmbSearch, txtSearch, cmdSearch));
    // Header only before the first search, so the Rows() > 1 test leaves Select off until rows
    // arrive.
    grdTable->setRows(1);
    setListFrame(QStringLiteral("Request List"), QStringLiteral("Double-click on the patient you want to process."));
    addSelectAndClose();
    setFixedSize(vb::twips(11700), vb::twips(6390));

    // No callback is passed; focusing the box selects its whole text so typing replaces it.
    searchAsTyped({}, OnFocus::SelectAll);
    ColorScheme::Follow(*this, lblCaption, lblCaption);
    connectGuarded(cmdSearch, &QPushButton::clicked, &frmSearchRequest::runSearch);
}

frmSearchRequest::~frmSearchRequest() = default;

void frmSearchRequest::Form_Load() {
    startPicking();
    // The trailing spaces keep the right-aligned title off the band's edge.
    lblCaption->setText(formTitle_ + QStringLiteral("     "));
    cmbSearch->clear();
    // The order sets "@A": index 0 sends 1 (last name), index 1 sends 2 (slip number).
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Slip #")});
    cmbSearch->setCurrentIndex(0);
    txtSearch->setText(criteria_);
    guarded([this] { runSearch(); });
}

void frmSearchRequest::runSearch() {
    // "@A" takes the search mode (1 last name, 2 slip number), then "@B" the trimmed text.
    const db::Recordset rs = openWaiting(fillSlots(query_, {{QStringLiteral("@A"), QString::number(cmbSearch->currentIndex() + 1)},
                                                            {QStringLiteral("@B"), txtSearch->text().trimmed()}}));
    // A search that finds nothing leaves the rows shown before.
    if (!rs.isEmpty()) showRows(rs);
    // Since an empty result keeps the earlier rows, Select follows whatever the grid still shows,
    // not the last search alone.
    cmdSelect->setEnabled(grdTable->Rows() > 1);
}
