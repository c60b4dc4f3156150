/*
 * A search list of patients with results. The constructor builds the title band, the search row,
 * the list frame and the buttons. Form_Load sets the two search kinds with Last Name chosen, and
 * each search runs runSearch through ResultPatients. Accepting the dialog stores the current row's
 * name for RecordName, while Valid and ResultCode come from the base class.
 */
#include "results/roads/frmResultMaster.h"

#include "common/Globals.h"
#include "common/ColorScheme.h"
#include "results/roads/ResultRegister.h"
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

namespace {

// The patients with results: the hospital number (the pick), the names and the file number.
std::vector<ListColumn> resultPatientColumns() {
    // Column 0 is a 200-twip row-header column, and File Num is given no width here.
    return {{QString(), QString(), 200},
            {QStringLiteral("Code"), QStringLiteral("Code"), 1000},
            {QStringLiteral("Last Name"), QStringLiteral("Last Name"), 2000},
            {QStringLiteral("First Name"), QStringLiteral("First Name"), 2000},
            {QStringLiteral("Middle Name"), QStringLiteral("Middle Name"), 2000},
            {QStringLiteral("File Num"), QStringLiteral("File No.")}};
}

}  // namespace

frmResultMaster::frmResultMaster(QWidget* parent)
    : SearchListForm(QStringLiteral("frmResultMaster"), QStringLiteral("Result Inquiry"), QStringLiteral("grdTable"),
                     resultPatientColumns(), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    makeSearchBoxes();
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
    addAboveList(lblTitle);

    // Before the first search the list shows its empty layout.
    setDesignHeadings({QStringLiteral("Code "), QStringLiteral("Last Name "), QStringLiteral("First Name "),
                       QStringLiteral("Middle Name "), QStringLiteral("File Num")});

    auto* searchFrame = new QGroupBox(this);
    searchFrame->setLayout(searchRow(cmbSearch, txtSearch));
    addAboveList(searchFrame);
    setListFrame(QStringLiteral("Patient List"));
    addSelectAndClose();
    setFixedSize(vb::twips(7830), vb::twips(7335));

    searchAsTyped([this] { downToFirstRow(); });
    ColorScheme::Follow(*this, lblTitle, lblTitle);
    // The name goes with the pick: Select, a double-click or Enter on a row.
    connect(this, &QDialog::accepted, this, [this] {
        // Columns 2 to 4 hold the last, first and middle names. For example, "Last", "First" and
        // an empty middle name give "Last, First " before the trim loop cuts the trailing blank.
        const int row = grdTable->Row();
        const QString name = grdTable->TextMatrix(row, 2) + QStringLiteral(", ") + grdTable->TextMatrix(row, 3) +
                             QLatin1Char(' ') + grdTable->TextMatrix(row, 4);
        // Only trailing whitespace is cut, so an empty last name still leaves the leading ", ".
        qsizetype end = name.size();
        while (end > 0 && name[end - 1].isSpace()) --end;
        recordName_ = name.left(end);
    });
}

frmResultMaster::~frmResultMaster() = default;

void frmResultMaster::Form_Load() {
    startPicking();
    // No search runs on loading: the list shows its empty layout until the first search.
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Adm #"), QStringLiteral("Last Name")});
    // Index 1 is Last Name, so searches go by last name until Adm # is chosen.
    cmbSearch->setCurrentIndex(1);
    cmdSelect->setEnabled(true);
    // Only columns 0 to 4 take their widths from columns(); the sixth column, File Num, keeps the
    // width it already had.
    for (int c = 0; c < 5; ++c) grdTable->setColWidth(c, columns()[size_t(c)].twips);
}

void frmResultMaster::runSearch() {
    // Index 0 is Adm #, and any other index searches by last name.
    const auto mode = cmbSearch->currentIndex() == 0 ? results::PatientSearchMode::AdmissionNumber
                                                     : results::PatientSearchMode::LastName;
    const db::Recordset rs = [&] {
        // The wait pointer lives only for the query, so it is gone before the rows are drawn.
        const vb::WaitCursor wait;
        return results::ResultRegister(SQLConnection()).ResultPatients(mode, txtSearch->text().trimmed());
    }();
    // A search that finds nothing leaves the list and Select as they were.
    if (rs.isEmpty()) return;
    // Repainting is off while the rows are filled, so the grid redraws once at the end.
    grdTable->setUpdatesEnabled(false);
    showRows(rs);
    grdTable->setUpdatesEnabled(true);
    cmdSelect->setEnabled(true);
}
