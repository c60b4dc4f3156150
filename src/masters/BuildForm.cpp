/*
 * Builds the window the master screens share: a title band, an Options column (New, Edit, Refresh,
 * Close) and two tabs, the list (a search box over a grid) and the entry (section boxes, the
 * subclass's own grid of boxes, then Save and Cancel). A subclass supplies listRows, clearEntry,
 * editCurrentRow and saveEntry, and the buttons call them. New and Edit fill the entry and turn to
 * tab 1; Save and Cancel empty it and go back to tab 0 with the list run again. The section box is
 * watched by a LeavingCheck, which is marked checked each time the entry is filled or emptied by
 * code. The code box must be set through makeCodeBox or setCodeBox before New or Cancel runs, as
 * both use it without a null check.
 */
#include "masters/BuildForm.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "masters/MasterWidgets.h"
#include "vb/Capitals.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/LeavingCheck.h"
#include "vb/ListForm.h"
#include "vb/ShowFocus.h"
#include "vb/TitleBand.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace masters {

BuildForm::BuildForm(const QString& objectName, const QString& caption, const QString& bandTitle, const QString& listTabTitle,
                     QWidget* parent)
    : vb::Form(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The masters' band is navy, its title in bold italics.
    auto* band = new vb::TitleBand(this, bandTitle);
    band->setColors(0x800000, 0xFFFFFF);
    lblTitle = band->title();
    QFont italic = lblTitle->font();
    italic.setItalic(true);
    lblTitle->setFont(italic);

    cmdNew = NamedButton(this, "cmdNew", QStringLiteral("&New"));
    cmdEdit = NamedButton(this, "cmdEdit", QStringLiteral("&Edit"));
    cmdRefresh = NamedButton(this, "cmdRefresh", QStringLiteral("&Refresh"));
    cmdClose = NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    cmdSave = NamedButton(this, "cmdSave", QStringLiteral("&Save"));
    // Alt+N is New's; Cancel answers Alt+L.
    cmdCancel = NamedButton(this, "cmdCancel", QStringLiteral("Cance&l"));
    // Every button's click reaches its handler through connectGuarded, as the filter and lambdas
    // below run their work through guarded.
    connectGuarded(cmdNew, &QPushButton::clicked, &BuildForm::cmdNew_Click);
    connectGuarded(cmdEdit, &QPushButton::clicked, &BuildForm::cmdEdit_Click);
    connectGuarded(cmdRefresh, &QPushButton::clicked, &BuildForm::cmdRefresh_Click);
    connectGuarded(cmdClose, &QPushButton::clicked, &BuildForm::cmdClose_Click);
    connectGuarded(cmdSave, &QPushButton::clicked, &BuildForm::cmdSave_Click);
    connectGuarded(cmdCancel, &QPushButton::clicked, &BuildForm::cmdCancel_Click);

    // The stretch keeps New, Edit and Refresh at the top of the column and Close at its foot.
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* o = new QVBoxLayout(options);
    o->addWidget(cmdNew);
    o->addWidget(cmdEdit);
    o->addWidget(cmdRefresh);
    o->addStretch();
    o->addWidget(cmdClose);

    // The list is tab 0 and the entry tab 1; every setCurrentIndex call in this class relies on
    // that order.
    tabBuild = new QTabWidget(this);
    tabBuild->setObjectName(QStringLiteral("tabBuild"));
    listTab_ = new QWidget(tabBuild);
    entryTab_ = new QWidget(tabBuild);
    tabBuild->addTab(listTab_, listTabTitle);
    tabBuild->addTab(entryTab_, QStringLiteral("Add / Edit"));

    txtSearch = new QLineEdit(listTab_);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    grdTable = new vb::FlexGrid(listTab_);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    // Kept so that a subclass can add its own widgets below the grid through listColumn().
    listColumn_ = new QVBoxLayout(listTab_);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), listTab_));
    search->addWidget(txtSearch, 1);
    listColumn_->addLayout(search);
    listColumn_->addWidget(grdTable, 1);

    txtSectionID = NamedBox(entryTab_, "txtSectionID");
    txtSection = NamedBox(entryTab_, "txtSection", true);
    cmdSection = NamedButton(entryTab_, "cmdSection", QStringLiteral("..."));
    connectGuarded(cmdSection, &QPushButton::clicked, &BuildForm::cmdSection_Click);
    // The filter below answers Enter in this box with the section lookup.
    txtSectionID->installEventFilter(this);
    // A section code typed and left (Tab, a click elsewhere, a button's access key) is looked up
    // as Enter looks it up, so that its name shows; a code erased takes its name with it.
    sectionCheck_ = new vb::LeavingCheck(
        txtSectionID,
        [this] {
            // The check returns true in each case, whether the lookup picks a section or not.
            guarded([this] {
                // A blank or all-space code clears the name without opening the sections listing.
                if (txtSectionID->text().trimmed().isEmpty())
                    txtSection->clear();
                else
                    lookUpSection(txtSectionID->text());
            });
            return true;
        },
        vb::LeavingCheck::When::Edited);
    // The button is the mouse's road to what Enter in the box does: a click on it is no leaving of
    // the box, and Tab passes it by, so that what is typed in the next box never presses it.
    sectionCheck_->addListButton(cmdSection);

    // Top to bottom: the subclass's grid, a stretch, then the Save and Cancel row at the foot of
    // the tab.
    auto* entry = new QVBoxLayout(entryTab_);
    entryGrid_ = new QGridLayout;
    entry->addLayout(entryGrid_);
    entry->addStretch();
    entry->addLayout(ButtonRow({cmdSave, cmdCancel}));

    auto* body = new QHBoxLayout;
    body->addWidget(options);
    body->addWidget(tabBuild, 1);
    auto* layout = new QVBoxLayout(this);
    // The band goes in through its title label's parent widget, above the buttons and tabs.
    layout->addWidget(lblTitle->parentWidget());
    layout->addLayout(body);
    resize(760, 520);

    // Typed letters go in as capitals, and the list follows what is typed; the window's own
    // changes of the text do not run it.
    vb::typeInCapitals(txtSearch);
    connect(txtSearch, &QLineEdit::textEdited, this, [this] { guarded([this] { listEntries(); }); });
    txtSearch->installEventFilter(this);
    grdTable->installEventFilter(this);
    // A double-click on a row does what Edit does.
    connectGuarded(grdTable, &vb::FlexGrid::DblClick, &BuildForm::cmdEdit_Click);
}

// Save and Cancel always come last, so {txtSectionID, txtName} gives the Tab order txtSectionID,
// txtName, Save, Cancel.
void BuildForm::setEntryOrder(std::initializer_list<QWidget*> controls) {
    QList<QWidget*> stops(controls);
    stops << cmdSave << cmdCancel;
    vb::chainTabStops(stops);
}

// The box made here becomes the code box, replacing any set before; a later setCodeBox replaces it
// in turn.
QLineEdit* BuildForm::makeCodeBox(const char* name) {
    auto* box = new QLineEdit(entryTab_);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("background: palette(tooltip-base);"));
    codeBox_ = box;
    return box;
}

// The search text is emptied first, so the list is run with "" and shown on its tab.
void BuildForm::Form_Load() {
    txtSearch->clear();
    guarded([this] { listEntries(); });
    tabBuild->setCurrentIndex(0);
}

// The grid's updates stay off while it is bound and its columns are sized, so it is drawn once at
// the end.
void BuildForm::listEntries() {
    const db::Recordset rows = listRows(txtSearch->text());
    grdTable->setUpdatesEnabled(false);
    grdTable->bind(rows);
    grdTable->setColWidth(0, 200);
    // The code and the description at least 1000 and 5500 twips, every column under a readable
    // heading and as wide as what it holds.
    QStringList names;
    // The recordset's field names are passed along so that layColumns can give each column its
    // heading by position.
    for (int f = 0; f < rows.fieldCount(); ++f) names << rows.fieldName(f);
    ListForm::layColumns(grdTable, {{QString(), QString(), 200}, {QString(), QString(), 1000}, {QString(), QString(), 5500}},
                         ListForm::Binding::ByPosition, names);
    grdTable->setUpdatesEnabled(true);
}

// Enter in the section box runs the lookup, Down in the search box moves to the grid, Up on the
// grid's first data row moves back, and Enter in the grid edits; each of these keys is consumed,
// and anything else goes to the base class.
bool BuildForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtSectionID && enter) {
            guarded([this] { lookUpSection(txtSectionID->text()); });
            // Marked even when no section was picked, so leaving the box afterwards does not open
            // the listing a second time.
            sectionCheck_->markChecked();
            return true;
        }
        if (watched == txtSearch && key == Qt::Key_Down) {
            // Row 0 is the heading, so a row is chosen only when there is at least one data row,
            // and then the top one in view.
            if (grdTable->Rows() > 1) grdTable->setRow(grdTable->TopRow());
            grdTable->setFocus();
            return true;
        }
        if (watched == grdTable && key == Qt::Key_Up && grdTable->Row() == 1) {
            txtSearch->setFocus();
            return true;
        }
        if (watched == grdTable && enter) {
            guarded([this] { cmdEdit_Click(); });
            return true;
        }
    }
    return vb::Form::eventFilter(watched, event);
}

// The section box is marked checked after being emptied, so leaving it empty does not count as an
// edit; "NEW" in the code box marks the entry as a new record.
void BuildForm::cmdNew_Click() {
    clearEntry();
    sectionCheck_->markChecked();
    tabBuild->setCurrentIndex(1);
    codeBox_->setText(QStringLiteral("NEW"));
    if (firstEntryBox_) firstEntryBox_->setFocus();
}

void BuildForm::cmdEdit_Click() {
    // A grid of the heading row alone has nothing to edit. When the row shows nothing, the list is
    // run again and the list tab stays in view.
    if (grdTable->Rows() < 2) return;
    if (!editCurrentRow()) {
        listEntries();
        return;
    }
    sectionCheck_->markChecked();
    tabBuild->setCurrentIndex(1);
    if (firstEntryBox_) firstEntryBox_->setFocus();
}

void BuildForm::cmdRefresh_Click() { listEntries(); }

// Codes match after trimming, so "X1 " finds a cell holding "X1". On a match that edits, the entry
// is left showing; a match that does not edit ends the search as no match does.
void BuildForm::showStored(const QString& code) {
    listEntries();
    for (int row = 1; row < grdTable->Rows(); ++row) {
        if (grdTable->TextMatrix(row, 1).trimmed() != code.trimmed()) continue;
        grdTable->setRow(row);
        if (editCurrentRow()) {
            sectionCheck_->markChecked();
            return;
        }
        break;
    }
    // Gone from the list: the list shows what stands.
    clearEntry();
    tabBuild->setCurrentIndex(0);
}

void BuildForm::lookUpSection(const QString& criteria) {
    // A cancelled or empty listing returns false, and the boxes are left as they were.
    if (!session().PatientSearch->SearchListing(criteria, Ferrago::ListSections, true)) return;
    txtSectionID->setText(session().PatientSearch->Section().SectionID);
    txtSection->setText(session().PatientSearch->Section().SectionName);
    // The text just set by code is not an edit of the user's, so leaving the box does not look it
    // up again.
    sectionCheck_->markChecked();
}

// An empty criterion opens the listing with no text typed.
void BuildForm::cmdSection_Click() { lookUpSection(QString()); }

void BuildForm::cmdClose_Click() { reject(); }

// The entry is emptied and marked checked before the list tab shows, and the list is run again so
// that a saved change is in it.
void BuildForm::backToList() {
    clearEntry();
    sectionCheck_->markChecked();
    tabBuild->setCurrentIndex(0);
    listEntries();
}

void BuildForm::cmdSave_Click() {
    // Save's access key pressed in the section box: the code typed there is looked up first.
    sectionCheck_->runIfInBox();
    // When saveEntry returns false the window stays on the entry, and nothing more is shown here.
    if (!saveEntry()) return;
    vb::MsgBox(QStringLiteral("The entry has been saved."), vb::vbInformation);
    backToList();
}

void BuildForm::cmdCancel_Click() {
    // An empty code box means no entry is open, so Cancel goes back without asking; answering No
    // keeps the entry.
    if (!codeBox_->text().isEmpty() &&
        vb::MsgBox(QStringLiteral("Current entry will not be saved! Do you want to continue?"), vb::vbQuestion | vb::vbYesNo) ==
            vb::vbNo)
        return;
    backToList();
}

}  // namespace masters
