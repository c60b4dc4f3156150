/*
 * A read-only window that shows the last file number issued and lists file numbers in the way the
 * combo box chooses. The constructor builds the title band, the label, the combo and search box
 * above the list, and the Close button. Form_Load fills the combo and makes the first listing.
 * After that, picking a listing mode lists at once. A search mode instead waits for Enter in the
 * search box. Every listing passes both the mode index and the search text to
 * masters::FileNumberList.
 */
#include "masters/frmFileNumbers.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "masters/FileNumbers.h"
#include "masters/MasterWidgets.h"
#include "vb/Capitals.h"
#include "vb/ShowFocus.h"
#include "vb/WaitCursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

std::vector<ListColumn> fileNumberColumns() {
    return {{QString(), QString(), 200, false, QString()},
            {QStringLiteral("FileNum"), QString(), 1500, false, QString()},
            {QStringLiteral("HospNum"), QString(), 1500, false, QString()},
            {QStringLiteral("PatientName"), QString(), 5500, false, QString()}};
}

}  // namespace

frmFileNumbers::frmFileNumbers(QWidget* parent)
    : ListForm(QStringLiteral("frmFileNumbers"), QStringLiteral("File Numbers Used"), QStringLiteral("grdTable"),
               fileNumberColumns(), parent) {
    // A fixed-size dialog with only a title and a close button in its frame.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QLabel* title = setTitleBand({QStringLiteral("File Numbers Used"), 0x800000, 0xFFFFFF});
    QFont italic = title->font();
    italic.setItalic(true);
    title->setFont(italic);

    auto* above = new QWidget(this);
    lblLastNumber = new QLabel(above);
    lblLastNumber->setObjectName(QStringLiteral("lblLastNumber"));
    QFont bold = lblLastNumber->font();
    bold.setBold(true);
    lblLastNumber->setFont(bold);
    auto* frame = new QGroupBox(above);
    cmbDisplay = new QComboBox(frame);
    cmbDisplay->setObjectName(QStringLiteral("cmbDisplay"));
    txtSearch = new QLineEdit(frame);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto* f = new QGridLayout(frame);
    f->addWidget(new QLabel(QStringLiteral("Display Type:"), frame), 0, 0);
    f->addWidget(cmbDisplay, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Search:"), frame), 1, 0);
    f->addWidget(txtSearch, 1, 1);
    auto* a = new QGridLayout(above);
    a->setContentsMargins(0, 0, 0, 0);
    a->addWidget(new QLabel(QStringLiteral("Last Number Used:"), above), 0, 0);
    a->addWidget(lblLastNumber, 0, 1);
    a->addWidget(frame, 1, 0, 1, 2);
    // The panel is moved to the widget that holds the list before it is added above the list.
    above->setParent(grid()->parentWidget());
    addAboveList(above);

    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &frmFileNumbers::reject);
    // Only a choice the user makes emits activated, so the first listing is made in Form_Load.
    connectGuarded(cmbDisplay, &QComboBox::activated, &frmFileNumbers::cmbDisplay_Click);
    // The choice above the list comes before it.
    vb::chainTabStops({cmbDisplay, grid(), cmdClose});
    cmbDisplay->setFocus();
    vb::typeInCapitals(txtSearch);
    txtSearch->installEventFilter(this);
    resize(700, 480);
}

// The last number is read again on each load, so it is current whenever the window opens.
void frmFileNumbers::Form_Load() {
    lblLastNumber->setText(masters::LastFileNumber(SQLConnection()));
    // No signal of the combo fires while it is emptied and refilled; the direct call below then
    // acts for index 0.
    const QSignalBlocker quiet(cmbDisplay);
    cmbDisplay->clear();
    cmbDisplay->addItems({QStringLiteral("Recent Issuance"), QStringLiteral("Sorted by File Number"),
                          QStringLiteral("Search by File Number"), QStringLiteral("Search by Patient")});
    cmbDisplay->setCurrentIndex(0);
    cmbDisplay_Click();
}

void frmFileNumbers::cmbDisplay_Click() {
    // Indices 2 ("Search by File Number") and 3 ("Search by Patient") wait for typed text, so they
    // only enable and focus the box. Indices 0 and 1 list at once, and the disabled box keeps its
    // old text.
    const bool searching = cmbDisplay->currentIndex() >= 2;
    txtSearch->setEnabled(searching);
    if (searching) txtSearch->setFocus();
    else ListFileNumbers();
}

void frmFileNumbers::ListFileNumbers() {
    vb::WaitCursor wait;
    // The combo index is cast straight to FileNumberDisplay, so the order of the four items added
    // in Form_Load must match that type.
    showRows(SQLConnection().open(
        masters::FileNumberList(masters::FileNumberDisplay(cmbDisplay->currentIndex()), txtSearch->text())));
}

bool frmFileNumbers::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter in the search box make the listing, and the key still goes on to the
        // base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) guarded([this] { ListFileNumbers(); });
    }
    return ListForm::eventFilter(watched, event);
}
