#include "frmPatientList.h"

#include "assessment/KeyRules.h"
#include "assessment/clsAssessInfo.h"
#include "common/ColorScheme.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
std::function<void(QWidget*)>& walkInRegistration() {
    static std::function<void(QWidget*)> show;
    return show;
}
}  // namespace

void frmPatientList::setWalkInRegistration(std::function<void(QWidget*)> show) { walkInRegistration() = std::move(show); }

frmPatientList::frmPatientList(QWidget* parent) : vb::Form(parent) {
    setWindowTitle(QStringLiteral("Patient List ( IN-PATIENT )"));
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
    auto* listFrame = new QGroupBox(QStringLiteral("&2. Select patient then click OK button."), this);
    flexMSHList = new vb::FlexGrid(listFrame);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSHList->setFixedCols(0);
    (new QVBoxLayout(listFrame))->addWidget(flexMSHList);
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
    for (QPushButton* b : {cmdSearch, cmdAddWalkIn, cmdOK, cmdCancel}) b->setAutoDefault(false);

    assessment::KeyRules::install(txtSearch, assessment::KeyRules::UpperCase, [this] { PatientList(txtSearch->text(), listOption_); });
    txtSearch->installEventFilter(this);
    flexMSHList->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        if (chkAuto->isChecked()) PatientList(txtSearch->text(), listOption_);
    });
    connect(chkAuto, &QCheckBox::toggled, this, [this](bool on) { cmdSearch->setEnabled(!on); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { PatientList(txtSearch->text(), listOption_); });
    connect(flexMSHList, &vb::FlexGrid::DblClick, this, [this] { choose(); });
    connect(flexMSHList, &vb::FlexGrid::RowColChange, this, [this] {
        upCounter_ = 0;
        Emphasize(flexMSHList, true);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { choose(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { leave(); });
    connect(cmdAddWalkIn, &QPushButton::clicked, this, [this] {
        if (walkInRegistration()) walkInRegistration()(this);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkAuto);
    buttons->addStretch();
    for (QPushButton* b : {cmdAddWalkIn, cmdOK, cmdCancel}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(searchFrame);
    all->addWidget(listFrame, 1);
    all->addLayout(buttons);
}

void frmPatientList::Form_Load() {
    chkAuto->setChecked(true);
    drugId_.clear();
    if (searchString_.isEmpty()) PatientList(txtSearch->text(), listOption_);
    else if (txtSearch->text() == searchString_) PatientList(searchString_, listOption_);
    else txtSearch->setText(searchString_);
    cmdAddWalkIn->setEnabled(listOption_ == 1 && bool(walkInRegistration()));
    // The caption names the kind of patients listed, unless the caller gave one of its own.
    if (windowTitle().startsWith(QLatin1String("Patient List ("))) {
        const char* kind = listOption_ == 1 ? "WALK-IN" : listOption_ == 4 ? "OUT-PATIENT" : "IN-PATIENT";
        setWindowTitle(QStringLiteral("Patient List ( %1 )").arg(QLatin1String(kind)));
    }
}

void frmPatientList::PatientList(const QString& search, int option) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<db::Recordset> rows = AssessLookup().PatientList(option, 1, search);
    // No fixed column: the first column of the rows is the grid's first.
    flexMSHList->setRows(rows ? rows->recordCount() + 1 : 1);
    flexMSHList->setCols(rows ? std::max(7, rows->fieldCount()) : 7);
    flexMSHList->Clear();
    for (int r = 0; rows && r < rows->recordCount(); ++r)
        for (int c = 0; c < rows->fieldCount(); ++c)
            flexMSHList->setTextMatrix(r + 1, c, db::Recordset::toText(rows->cell(r, c)));
    const QStringList headers{QStringLiteral("Admission No."), QStringLiteral("Hospital No."), QStringLiteral("Last Name"),
                              QStringLiteral("First Name"), QStringLiteral("Middle Name")};
    for (int c = 0; c < headers.size() && c < flexMSHList->Cols(); ++c) {
        flexMSHList->setTextMatrix(0, c, headers[c]);
        flexMSHList->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    fitColumns();
    if (flexMSHList->Rows() > 1) {
        flexMSHList->setRow(1);
        flexMSHList->setCol(0);
    }
    Emphasize(flexMSHList, true);
    QGuiApplication::restoreOverrideCursor();
}

void frmPatientList::fitColumns() {
    // W is a sixth of the grid's width as it is shown, so that the columns fill it (before the
    // first showing the grid has no width of its own yet: the columns follow it when it gets one).
    const int w = (flexMSHList->viewport()->width() * 15 + 3) / 6;
    const int widths[] = {w, w, w + 100, w + 100, w + 100, w, w + 1000};
    for (int c = 0; c < 7 && c < flexMSHList->Cols(); ++c) flexMSHList->setColWidth(c, widths[c]);
}

void frmPatientList::Emphasize(vb::FlexGrid* grid, bool highlight) {
    if (grid->Rows() <= grid->FixedRows()) return;
    // The cell left behind loses its emphasis.
    if (emphasizedRow_ >= grid->FixedRows() && emphasizedRow_ < grid->Rows() && emphasizedCol_ < grid->Cols())
        grid->setCellBackColor(emphasizedRow_, emphasizedCol_, palette().color(QPalette::Base));
    const int row = grid->Row(), col = grid->Col();
    grid->setCellBackColor(row, col, palette().color(highlight ? QPalette::ToolTipBase : QPalette::Base));
    grid->setCellForeColor(row, col, palette().color(QPalette::Text));
    emphasizedRow_ = highlight ? row : -1;
    emphasizedCol_ = col;
}

void frmPatientList::choose() {
    const int row = flexMSHList->Row();
    // A list without a patient row offers nothing to choose.
    if (row < 1 || row >= flexMSHList->Rows()) return;
    isCancel_ = false;
    const QString first = flexMSHList->TextMatrix(row, 0);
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
    isCancel_ = true;
    drugId_.clear();
    vb::Form::reject();
}

void frmPatientList::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    vb::Form::keyPressEvent(e);
}

bool frmPatientList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == flexMSHList && event->type() == QEvent::Resize) fitColumns();
    if (watched == txtSearch && event->type() == QEvent::FocusIn) txtSearch->selectAll();
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && flexMSHList->isEnabled()) {
        flexMSHList->setFocus();
        return true;
    }
    if (watched == flexMSHList && event->type() == QEvent::FocusIn && flexMSHList->Row() == 1) upCounter_ = 1;
    if (watched == flexMSHList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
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
    return vb::Form::eventFilter(watched, event);
}
