/*
 * Shows a patient picker: a search box above a grid filled from clsAssessInfo's patient list for
 * the chosen list option, with OK, Exit and an optional walk-in registration. While Auto search is
 * checked every edit searches; otherwise the button or the key rule on the box does. Choosing a
 * row sets the hospital and admission numbers and accepts; leaving by Exit, Escape or the close
 * box marks the list cancelled. An event filter lays the columns out again on resize, moves focus
 * between box and grid with the arrow keys, and chooses on Enter, while the current cell stays
 * highlighted.
 */
#include "frmPatientList.h"

#include "assessment/KeyRules.h"
#include "assessment/clsAssessInfo.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A function-local static shared by every list window; it stays empty until setWalkInRegistration
// stores a function, and while it is empty the Add Walkin button is off and its click does
// nothing.
std::function<void(QWidget*)>& walkInRegistration() {
    static std::function<void(QWidget*)> show;
    return show;
}
}  // namespace

void frmPatientList::setWalkInRegistration(std::function<void(QWidget*)> show) { walkInRegistration() = std::move(show); }

frmPatientList::frmPatientList(QWidget* parent)
    : ListForm(QStringLiteral("frmPatientList"), QStringLiteral("Patient List ( IN-PATIENT )"), QStringLiteral("flexMSHList"), {}, parent) {
    ColorScheme::Follow(*this, nullptr, nullptr);
    auto* searchFrame = new QGroupBox(QStringLiteral("&1. Type first few letters of first name."), this);
    txtSearch = new QLineEdit(searchFrame);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMaxLength(20);
    cmdSearch = new QPushButton(QStringLiteral("..."), searchFrame);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Find Name"));
    auto* searchRow = new QHBoxLayout(searchFrame);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    addAboveList(searchFrame);
    setListFrame(QStringLiteral("&2. Select patient then click OK button."));
    flexMSHList = grid();
    flexMSHList->setSelectionBehavior(QAbstractItemView::SelectItems);
    flexMSHList->setFixedCols(0);
    chkAuto = new QCheckBox(QStringLiteral("&Auto search"), this);
    chkAuto->setObjectName(QStringLiteral("chkAuto"));
    cmdAddWalkIn = new QPushButton(QStringLiteral("Add Walkin"), this);
    cmdAddWalkIn->setObjectName(QStringLiteral("cmdAddWalkIn"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Ok"));
    cmdCancel = new QPushButton(QStringLiteral("E&xit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    // None of the buttons is auto-default, so Enter in the search box does not press OK or Exit.
    for (QPushButton* b : {cmdSearch, cmdAddWalkIn, cmdOK, cmdCancel}) b->setAutoDefault(false);

    assessment::KeyRules::install(txtSearch, assessment::KeyRules::UpperCase, [this] { PatientList(txtSearch->text(), listOption_); });
    txtSearch->installEventFilter(this);
    flexMSHList->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        if (chkAuto->isChecked()) PatientList(txtSearch->text(), listOption_);
    });
    // With Auto search on, the button is disabled, since every edit already searches.
    connect(chkAuto, &QCheckBox::toggled, this, [this](bool on) { cmdSearch->setEnabled(!on); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { PatientList(txtSearch->text(), listOption_); });
    connect(flexMSHList, &vb::FlexGrid::DblClick, this, [this] { choose(); });
    // Moving to another cell disarms the double Up back to the search box and carries the
    // highlight to the new cell.
    connect(flexMSHList, &vb::FlexGrid::RowColChange, this, [this] {
        upCounter_ = 0;
        Emphasize(flexMSHList, true);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { choose(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { leave(); });
    connect(cmdAddWalkIn, &QPushButton::clicked, this, [this] {
        if (walkInRegistration()) walkInRegistration()(this);
    });

    addToButtonRowStart(chkAuto);
    for (QPushButton* b : {cmdAddWalkIn, cmdOK, cmdCancel}) addToButtonRow(b);
}

void frmPatientList::Form_Load() {
    // Auto search is checked first so that any setText below runs the search through textChanged.
    chkAuto->setChecked(true);
    drugId_.clear();
    // Three cases: with no preset, the box's own text is listed; a preset equal to the box's text
    // would raise no textChanged, so it is listed directly; any other preset goes into the box,
    // and that edit lists it.
    if (searchString_.isEmpty()) PatientList(txtSearch->text(), listOption_);
    else if (txtSearch->text() == searchString_) PatientList(searchString_, listOption_);
    else txtSearch->setText(searchString_);
    // Add Walkin is offered only for option 1 lists and only when a registration function is set.
    cmdAddWalkIn->setEnabled(listOption_ == 1 && bool(walkInRegistration()));
    // The caption names the kind of patients listed, unless the caller gave one of its own.
    if (windowTitle().startsWith(QLatin1String("Patient List ("))) {
        // Option 1 names walk-ins, 4 out-patients, and any other value in-patients.
        const char* kind = listOption_ == 1 ? "WALK-IN" : listOption_ == 4 ? "OUT-PATIENT" : "IN-PATIENT";
        setWindowTitle(QStringLiteral("Patient List ( %1 )").arg(QLatin1String(kind)));
    }
}

void frmPatientList::PatientList(const QString& search, int option) {
    // The hourglass goes also when the list cannot be read.
    vb::WaitCursor busy;
    std::optional<db::Recordset> rows = clsAssessInfo(SQLConnection()).PatientList(option, 1, search);
    // No fixed column: the first column of the rows is the grid's first.
    flexMSHList->setRows(rows ? rows->recordCount() + 1 : 1);
    flexMSHList->setCols(rows ? std::max(7, rows->fieldCount()) : 7);
    flexMSHList->Clear();
    // An empty list keeps the headings of the rows listed before.
    if (rows) {
        // Field names are replaced only when a recordset came back, so the layout binds to the
        // names of the last successful read.
        returned_.clear();
        for (int c = 0; c < rows->fieldCount(); ++c) returned_ << rows->fieldName(c);
    }
    for (int r = 0; rows && r < rows->recordCount(); ++r)
        for (int c = 0; c < rows->fieldCount(); ++c)
            flexMSHList->setTextMatrix(r + 1, c, db::Recordset::toText(rows->cell(r, c)));
    layoutColumns();
    // With at least one patient row, the cursor goes to the first patient's first cell and the
    // highlight follows it.
    if (flexMSHList->Rows() > 1) {
        flexMSHList->setRow(1);
        flexMSHList->setCol(0);
    }
    Emphasize(flexMSHList, true);
}

void frmPatientList::layoutColumns() {
    // W is a sixth of the grid's width as it is shown, so that the columns fill it (before the
    // first showing the grid has no width of its own yet: the columns follow it when it gets one);
    // a column whose values need more room is wider, and the list scrolls sideways.
    const int w = (flexMSHList->viewport()->width() * 15 + 3) / 6;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Worked: a viewport 600 pixels wide gives w = (600 × 15 + 3) / 6 = 1500, so the names get
    // 1600 each and the admission date 2500.
    const std::vector<ListColumn> columns = {
        {QStringLiteral("IDNum"), QStringLiteral("Admission No."), w, false, QString(), left},
        {QStringLiteral("HospNum"), QStringLiteral("Hospital No."), w, false, QString(), left},
        {QStringLiteral("LastName"), QStringLiteral("Last Name"), w + 100, false, QString(), left},
        {QStringLiteral("FirstName"), QStringLiteral("First Name"), w + 100, false, QString(), left},
        {QStringLiteral("MiddleName"), QStringLiteral("Middle Name"), w + 100, false, QString(), left},
        {QStringLiteral("ZipCode"), QStringLiteral("Zip Code"), w},
        {QStringLiteral("AdmDate"), QStringLiteral("Admission Date"), w + 1000},
    };
    // Columns are matched to the grid by position, with the returned field names given alongside.
    layColumns(flexMSHList, columns, Binding::ByPosition, returned_);
}

void frmPatientList::Emphasize(vb::FlexGrid* grid, bool highlight) {
    // A grid with no data rows is left as it is, and so is the remembered cell; the old cell is
    // cleared only while it still lies inside the grid, since a refill may have shrunk it.
    if (grid->Rows() <= grid->FixedRows()) return;
    // The cell left behind loses its emphasis.
    if (emphasizedRow_ >= grid->FixedRows() && emphasizedRow_ < grid->Rows() && emphasizedCol_ < grid->Cols())
        grid->setCellBackColor(emphasizedRow_, emphasizedCol_, palette().color(QPalette::Base));
    const int row = grid->Row(), col = grid->Col();
    grid->setCellBackColor(row, col, palette().color(highlight ? QPalette::ToolTipBase : QPalette::Base));
    grid->setCellForeColor(row, col, palette().color(QPalette::Text));
    // Unhighlighting forgets the row, so the next call has nothing to restore.
    emphasizedRow_ = highlight ? row : -1;
    emphasizedCol_ = col;
}

void frmPatientList::choose() {
    const int row = flexMSHList->Row();
    // A list without a patient row offers nothing to choose.
    if (row < 1 || row >= flexMSHList->Rows()) return;
    // Reaching here means a patient row; a heading or out-of-range row returns above without
    // accepting and leaves isCancel_ as it was.
    isCancel_ = false;
    const QString first = flexMSHList->TextMatrix(row, 0);
    // For a row marked with CashIdMarker in its first column, the hospital number serves as the
    // admission number too; otherwise the first column is the admission number.
    if (first == QLatin1String(CashIdMarker)) {
        hospNumber_ = idNumber_ = flexMSHList->TextMatrix(row, 1);
    } else {
        hospNumber_ = flexMSHList->TextMatrix(row, 1);
        idNumber_ = first;
    }
    accept();
}

void frmPatientList::leave() { reject(); }

// Exit, Escape and the window's own close box alike: the list was left without a choice.
void frmPatientList::reject() {
    // The cancel flag is set and the drug ID cleared before the base reject closes the window.
    isCancel_ = true;
    drugId_.clear();
    ListForm::reject();
}

void frmPatientList::keyPressEvent(QKeyEvent* e) {
    // Escape goes through leave, so it ends just as Exit does.
    if (e->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    ListForm::keyPressEvent(e);
}

bool frmPatientList::eventFilter(QObject* watched, QEvent* event) {
    // A resize of the grid lays the columns out again from the new width.
    if (watched == flexMSHList && event->type() == QEvent::Resize) layoutColumns();
    if (watched == txtSearch && event->type() == QEvent::FocusIn) txtSearch->selectAll();
    // When the grid is enabled, Down in the search box moves to the grid, and the key is consumed.
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && flexMSHList->isEnabled()) {
        flexMSHList->setFocus();
        return true;
    }
    // Entering the grid on row 1 arms the counter, so a single Up or Page Up there goes back to
    // the search box.
    if (watched == flexMSHList && event->type() == QEvent::FocusIn && flexMSHList->Row() == 1) upCounter_ = 1;
    if (watched == flexMSHList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        // On row 1, the first Up or Page Up arms the counter and the second goes to the search
        // box; in both cases the key is consumed.
        if ((key == Qt::Key_Up || key == Qt::Key_PageUp) && flexMSHList->Row() == 1) {
            if (upCounter_ == 1) {
                upCounter_ = 0;
                txtSearch->setFocus();
            } else {
                upCounter_ = 1;
            }
            return true;
        }
    }
    // All other events go on to ListForm's filter, among them the resize and focus events handled
    // above, which are not consumed.
    return ListForm::eventFilter(watched, event);
}
