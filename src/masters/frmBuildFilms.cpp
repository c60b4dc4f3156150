/*
 * A borderless dialog with code, description and amount boxes above a grid of the department's
 * films. Form_Load disables Save and fills the grid from the department's films table. Enter moves
 * from code to description to amount to Save. Leaving the code box for another box checks the code
 * against the table. Save checks the film with FilmsMaster::Problem, then adds it; the add refuses
 * a code taken in the meantime, and a successful add closes the window.
 */
#include "masters/frmBuildFilms.h"

#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "masters/FilmsMaster.h"
#include "masters/MasterWidgets.h"
#include "vb/Capitals.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/ShowFocus.h"
#include "vb/TitleBand.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown when the code is found taken, both on leaving the code box and when the add refuses the
// film.
const QString kCodeTaken = QStringLiteral("Code already exist.");

}  // namespace

frmBuildFilms::frmBuildFilms(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmBuildFilms"));
    setWindowTitle(QStringLiteral("Films"));
    // The style sheet selects this class by name, so the black border is drawn around the window
    // and not around its child widgets.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("frmBuildFilms { border: 1px solid black; }"));

    auto* band = new vb::TitleBand(this, QStringLiteral("Films"), QStringLiteral("picBand"));
    band->setPicture(QStyle::SP_FileDialogDetailedView);
    lblTitle = band->title();
    // Each activation colours the window, its band and its title by the colour scheme.
    ColorScheme::Follow(*this, band, lblTitle);

    txtCode = masters::NamedBox(this, "txtCode");
    txtDescription = masters::NamedBox(this, "txtDescription");
    txtAmount = masters::NamedBox(this, "txtAmount");
    // The filter drives the Enter navigation and the code check on focus-out in eventFilter.
    for (QLineEdit* b : {txtCode, txtDescription, txtAmount}) b->installEventFilter(this);
    vb::typeInCapitals(txtCode);
    vb::typeInCapitals(txtDescription);
    // Save is enabled only while the amount box holds text, so a film without an amount cannot be
    // sent.
    connect(txtAmount, &QLineEdit::textChanged, this, [this](const QString& t) { cmdSave->setEnabled(!t.isEmpty()); });

    grdFilms = new vb::FlexGrid(this);
    grdFilms->setObjectName(QStringLiteral("grdFilms"));
    cmdSave = masters::NamedButton(this, "cmdSave", QStringLiteral("Save"));
    cmdClose = masters::NamedButton(this, "cmdClose", QStringLiteral("Close"));
    connectGuarded(cmdSave, &QPushButton::clicked, &frmBuildFilms::cmdSave_Click);
    connectGuarded(cmdClose, &QPushButton::clicked, &frmBuildFilms::cmdClose_Click);
    // Save is watched as well, so Enter on a focused Save clicks it.
    cmdSave->installEventFilter(this);

    auto* entry = new QGroupBox(QStringLiteral("Data Entry"), this);
    auto* e = new QGridLayout(entry);
    e->addWidget(new QLabel(QStringLiteral("Code"), entry), 0, 0);
    e->addWidget(txtCode, 0, 1);
    e->addWidget(new QLabel(QStringLiteral("Description"), entry), 1, 0);
    e->addWidget(txtDescription, 1, 1);
    e->addWidget(new QLabel(QStringLiteral("Amount"), entry), 2, 0);
    e->addWidget(txtAmount, 2, 1);
    auto* list = new QGroupBox(QStringLiteral("List of Films"), this);
    (new QVBoxLayout(list))->addWidget(grdFilms);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(entry);
    layout->addWidget(list);
    layout->addLayout(masters::ButtonRow({cmdSave, cmdClose}));
    resize(460, 420);

    vb::chainTabStops({txtCode, txtDescription, txtAmount, grdFilms, cmdSave, cmdClose});
    followColorScheme(band, lblTitle);
}

void frmBuildFilms::Form_Load() {
    cmdSave->setEnabled(false);
    guarded([this] { listFilms(); });
}

// A FilmsMaster is built for each listing from the session's department name, so the table listed
// is the one for the department current at that moment.
void frmBuildFilms::listFilms() {
    masters::ShowFilms(grdFilms, masters::FilmsMaster(SQLConnection(), session().DepartmentName).list(), QStringLiteral("Amount"),
                       Qt::AlignLeft | Qt::AlignVCenter);
}

void frmBuildFilms::refuseCode() {
    vb::MsgBox(kCodeTaken, vb::vbInformation, QStringLiteral("Message"));
    // Only the code is cleared: the description and amount typed stay for the next code.
    txtCode->clear();
}

void frmBuildFilms::checkCode() {
    if (masters::FilmsMaster(SQLConnection(), session().DepartmentName).codeExists(txtCode->text())) refuseCode();
}

bool frmBuildFilms::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter moves focus down the entry boxes and, on an enabled Save, clicks it. Returning
        // true swallows the key. Other widgets go to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtCode) txtDescription->setFocus();
            else if (watched == txtDescription) txtAmount->setFocus();
            else if (watched == txtAmount) cmdSave->setFocus();
            else if (watched == cmdSave && cmdSave->isEnabled()) cmdSave->click();
            else return vb::Form::eventFilter(watched, event);
            return true;
        }
    }
    if (watched == txtCode && event->type() == QEvent::FocusOut) {
        // A code already on the list is refused as soon as the user leaves it for another box.
        QWidget* next = QApplication::focusWidget();
        // Only a move to description, amount or grid runs the check. A move to Save or Close, or
        // out of the window, skips it, and the add then checks the code again.
        if (next == txtDescription || next == txtAmount || next == grdFilms) guarded([this] { checkCode(); });
    }
    return vb::Form::eventFilter(watched, event);
}

void frmBuildFilms::cmdSave_Click() {
    // The film is taken exactly as typed; the add trims blanks around the code itself.
    const masters::Film film{txtCode->text(), txtDescription->text(), txtAmount->text()};
    const QString problem = masters::FilmsMaster::Problem(film);
    if (!problem.isEmpty()) {
        vb::MsgBox(problem, vb::vbExclamation);
        return;
    }
    // The code is checked again as it is written: one typed after the last check is refused too.
    if (!masters::FilmsMaster(SQLConnection(), session().DepartmentName).add(film)) {
        // The window stays open with the code box cleared and focused, so another code can be
        // typed over the same description and amount.
        refuseCode();
        txtCode->setFocus();
        return;
    }
    vb::MsgBox(QStringLiteral("The entry has been saved."), vb::vbInformation);
    // accept closes the window after a single film has been added.
    accept();
}

void frmBuildFilms::cmdClose_Click() { reject(); }
