/*
 * Searches the section's patients with requests by admission number or last name, and lets one row
 * be chosen. The chosen row's name and request number are kept for the caller to read. Enter in
 * the search box runs the search, and Down moves into the grid. Loading clears the earlier choice,
 * sets the search to last name and keeps Select off until a search finds rows. A search with no
 * rows leaves the list and Select as they were.
 */
#include "films/frmRequestMaster.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "db/Connection.h"
#include "films/FilmRecords.h"
#include "vb/Capitals.h"
#include "vb/WaitCursor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// takeRow reads these by place: the name pieces at 2 to 4 and the request number at 5.
std::vector<ListColumn> patientColumns() {
    return {{QString(), QString(), 200, false, QString()},
            {QStringLiteral("HospNum"), QStringLiteral("Code"), 1000, false, QString()},
            {QStringLiteral("LastName"), QStringLiteral("Last Name"), 2000, false, QString()},
            {QStringLiteral("FirstName"), QStringLiteral("First Name"), 2000, false, QString()},
            {QStringLiteral("MiddleName"), QStringLiteral("Middle Name"), 2000, false, QString()},
            {QStringLiteral("RequestNum"), QStringLiteral("Request Number"), 1200, false, QString()}};
}

}  // namespace

frmRequestMaster::frmRequestMaster(QWidget* parent)
    : RequestPickList(QStringLiteral("frmRequestMaster"), QStringLiteral("Request Inquiry"),
                      QStringLiteral("Request Master File    "), patientColumns(), parent) {
    auto* search = new QGroupBox(this);
    cmbSearch = new QComboBox(search);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    // Index 0 is the admission number and index 1 the last name; the index itself goes to the
    // query.
    cmbSearch->addItems({QStringLiteral("Adm #"), QStringLiteral("Last Name")});
    txtSearch = new QLineEdit(search);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto* row = new QHBoxLayout(search);
    row->addWidget(new QLabel(QStringLiteral("Search"), search));
    row->addWidget(cmbSearch);
    row->addWidget(txtSearch, 1);
    addAboveList(search);

    // The search text is typed in capitals, and this window's filter sees its keys first.
    vb::typeInCapitals(txtSearch);
    txtSearch->installEventFilter(this);
}

void frmRequestMaster::Form_Load() {
    RequestPickList::Form_Load();
    recordName_.clear();
    requestCode_.clear();
    cmbSearch->setCurrentIndex(1);
    // Nothing to choose until a search has found patients.
    cmdSelect->setEnabled(false);
    // The focus is set once the event loop runs, after the window has been shown.
    QTimer::singleShot(0, this, [this] { txtSearch->setFocus(); });
}

void frmRequestMaster::ListRequestPatients() {
    db::Recordset rows;
    {
        // The wait cursor lasts only while the query runs, ending with its block.
        vb::WaitCursor wait;
        rows = SQLConnection().open(films::RequestMasterQuery(cmbSearch->currentIndex(), txtSearch->text()));
    }
    // A search that finds nothing leaves the list as it was.
    if (rows.isEmpty()) return;
    // Updates are off while the rows are filled, so the grid repaints once at the end.
    grid()->setUpdatesEnabled(false);
    showRows(rows);
    grid()->setUpdatesEnabled(true);
    cmdSelect->setEnabled(true);
}

QString frmRequestMaster::takeRow(int row) {
    const auto text = [this, row](int col) { return grid()->TextMatrix(row, col); };
    // Pieces "DOE", "JOHN" and an empty middle name give "DOE, JOHN ", and the loop trims this to
    // "DOE, JOHN".
    QString name = text(2) + QStringLiteral(", ") + text(3) + QLatin1Char(' ') + text(4);
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    recordName_ = name;
    requestCode_ = text(5).trimmed();
    return RequestPickList::takeRow(row);
}

bool frmRequestMaster::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The search runs guarded, and the key is consumed so it goes no further.
            guarded([this] { ListRequestPatients(); });
            return true;
        }
        if (key == Qt::Key_Down) {
            // Row 1 is selected only when the grid has more than one row; otherwise only the focus
            // moves.
            if (grid()->Rows() > 1) grid()->setRow(1);
            grid()->setFocus();
            return true;
        }
    }
    return RequestPickList::eventFilter(watched, event);
}
