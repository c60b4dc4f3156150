/*
 * A dialog that opens on the stored default radiologist and lets the user replace that radiologist
 * with a doctor picked from the doctor listing. Only the last-name box can be typed in; the code,
 * first and middle names come from the stored record or from the doctor picked. shownLastName_
 * ties the boxes to a code: Save looks the doctor up again whenever the last name differs from it.
 * Saving goes through asShown::save against shown_, the stored record as the window read it.
 */
#include "masters/frmDefaultRadio.h"

#include "common/AsShown.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/Morvane.h"
#include "masters/DefaultRadiologist.h"
#include "masters/MasterWidgets.h"
#include "vb/Capitals.h"
#include "vb/Dialogs.h"
#include "vb/ShowFocus.h"
#include "vb/TitleBand.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDefaultRadio::frmDefaultRadio(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmDefaultRadio"));
    setWindowTitle(QStringLiteral("Default Radiologist"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("frmDefaultRadio { border: 2px solid grey; }"));

    auto* band = new vb::TitleBand(this, QStringLiteral("Default Radiologist"));
    // The code, first and middle name boxes are read-only and are set only by showStored or
    // lookUpDoctor.
    txtCode = masters::NamedBox(this, "txtCode", true);
    txtSname = masters::NamedBox(this, "txtSname");
    txtFname = masters::NamedBox(this, "txtFname", true);
    txtMname = masters::NamedBox(this, "txtMname", true);
    cmdOk = masters::NamedButton(this, "cmdOk", QStringLiteral("&Save"));
    cmdClose = masters::NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    connectGuarded(cmdOk, &QPushButton::clicked, &frmDefaultRadio::cmdOk_Click);
    connectGuarded(cmdClose, &QPushButton::clicked, &frmDefaultRadio::cmdClose_Click);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Doctors Code"), txtCode);
    form->addRow(QStringLiteral("Last Name"), txtSname);
    form->addRow(QStringLiteral("First Name"), txtFname);
    form->addRow(QStringLiteral("Middle Name"), txtMname);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addLayout(form);
    layout->addLayout(masters::ButtonRow({cmdOk, cmdClose}));

    // The tab chain starts at the last name and reaches the read-only boxes only after Close.
    vb::chainTabStops({txtSname, txtFname, cmdOk, cmdClose, txtCode, txtMname});
    txtSname->installEventFilter(this);
    vb::typeInCapitals(txtSname);
}

void frmDefaultRadio::Form_Load() {
    // The stored radiologist is put in the boxes before focus goes to the last name.
    showStored();
    txtSname->setFocus();
}

void frmDefaultRadio::showStored() {
    masters::Radiologist shown;
    // One store object gives both shown_ and the radiologist. The boxes are filled after the
    // guarded block, from shown as it stands then; shown starts as a default Radiologist.
    guarded([&] {
        masters::DefaultRadiologist store(SQLConnection());
        shown_ = store.Shown();
        shown = store.read();
    });
    txtCode->setText(shown.Code);
    txtSname->setText(shown.LastName);
    txtFname->setText(shown.FirstName);
    txtMname->setText(shown.MiddleName);
    // This marks the boxes as matching the stored code, so an unchanged name saves without a
    // lookup.
    shownLastName_ = shown.LastName;
}

bool frmDefaultRadio::lookUpDoctor() {
    // When the listing gives no pick, the boxes and shownLastName_ keep what they held.
    if (!session().CodeSearch->SearchListing(txtSname->text(), Morvane::ListDoctors)) return false;
    const auto& doctor = session().CodeSearch->DoctorRecord();
    txtCode->setText(doctor.ResultCode);
    txtSname->setText(doctor.LastName);
    txtFname->setText(doctor.FirstName);
    txtMname->setText(doctor.MiddleName);
    shownLastName_ = doctor.LastName;
    return true;
}

bool frmDefaultRadio::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSname && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter moves focus to the first-name box. The focus-out that follows then runs the lookup
        // below.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtFname->setFocus();
            return true;
        }
    }
    if (watched == txtSname && event->type() == QEvent::FocusOut) {
        // The lookup runs when the focus goes on to another box, not to Save or Close (nor when
        // the window goes).
        QWidget* next = QApplication::focusWidget();
        const bool toBox = next == txtFname || next == txtCode || next == txtMname;
        // An empty last name is not looked up; Save then finds it differs from the shown name and
        // asks for a pick.
        if (toBox && !txtSname->text().isEmpty()) guarded([this] { lookUpDoctor(); });
    }
    return vb::Form::eventFilter(watched, event);
}

void frmDefaultRadio::cmdOk_Click() {
    // A last name typed over the doctor shown is saved only as the doctor it finds, never under
    // the code of the one shown before.
    if (txtSname->text() != shownLastName_ && !lookUpDoctor()) {
        vb::MsgBox(QStringLiteral("Please choose the radiologist from the list of doctors."), vb::vbExclamation);
        txtSname->setFocus();
        return;
    }
    const masters::Radiologist chosen{txtCode->text(), txtSname->text(), txtFname->text(), txtMname->text()};
    const QString problem = masters::DefaultRadiologist::Problem(chosen);
    if (!problem.isEmpty()) {
        vb::MsgBox(problem, vb::vbExclamation);
        txtSname->setFocus();
        return;
    }
    // A radiologist chosen at another workstation after this window opened is not replaced unasked.
    if (!asShown::save(QStringLiteral("The default radiologist"), shown_,
                       [&](const db::ShownRecord& expected) {
                           return masters::DefaultRadiologist(SQLConnection()).save(chosen, session().DepartmentName, expected);
                       },
                       [&](const db::ShownRecord&) { showStored(); })
             .written())
        return;
    vb::MsgBox(QStringLiteral("The default radiologist has been saved."), vb::vbInformation);
    accept();
}

void frmDefaultRadio::cmdClose_Click() { reject(); }
