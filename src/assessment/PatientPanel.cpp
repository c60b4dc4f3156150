/*
 * Builds the patient-type radio buttons and a form of five boxes, of which only the name box takes
 * typing. Enter there runs the owner's callback through guarded. find searches by the typed name
 * among outpatients or inpatients, whichever button is checked, and copies the found numbers, name
 * and room into the boxes; age and sex are not filled by it. clear and chooseNoType reset the
 * boxes and the type choice separately.
 */
#include "PatientPanel.h"

#include "assessment/DeptRequest.h"
#include "assessment/KeyRules.h"
#include "common/Globals.h"
#include "vb/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace assessment {
namespace {
QLineEdit* box(QWidget* parent, const char* name, bool locked) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    // A locked box is read-only, so it shows only what find writes.
    b->setReadOnly(locked);
    return b;
}
}  // namespace

PatientPanel::PatientPanel(QWidget* owner, const QString& infoTitle, std::function<void()> onEnter, bool upperCase) {
    typeFrame = new QGroupBox(QStringLiteral("Patient Type"), owner);
    optOPD = new QRadioButton(QStringLiteral("&OPD Patients"), typeFrame);
    optOPD->setObjectName(QStringLiteral("optType(1)"));
    optConfined = new QRadioButton(QStringLiteral("&Confined Patients"), typeFrame);
    optConfined->setObjectName(QStringLiteral("optType(2)"));
    auto* types = new QVBoxLayout(typeFrame);
    types->addWidget(optOPD);
    types->addWidget(optConfined);

    infoFrame = new QGroupBox(infoTitle, owner);
    txtPname = box(infoFrame, "txtPname", false);
    txtPname->setMaxLength(30);
    txtHospNum = box(infoFrame, "txtHospNum", true);
    txtIdNum = box(infoFrame, "txtIdNum", true);
    txtAgeSex = box(infoFrame, "txtAgeSex", true);
    txtRoomNo = box(infoFrame, "txtRoomNo", true);
    form = new QFormLayout(infoFrame);
    form->addRow(QStringLiteral("Patient Name "), txtPname);
    form->addRow(QStringLiteral("Hosp. No. "), txtHospNum);
    form->addRow(QStringLiteral("Adm. No. "), txtIdNum);
    form->addRow(QStringLiteral("Age/ Sex"), txtAgeSex);
    form->addRow(QStringLiteral("Room No. "), txtRoomNo);
    // The callback is moved into the key handler, and the panel keeps no copy of it.
    KeyRules::install(txtPname, upperCase ? KeyRules::UpperCase : KeyRules::AsTyped, [onEnter = std::move(onEnter)] { guarded(onEnter); });
}

PatientSearchResult PatientPanel::find(RequestDepartment department) {
    PatientSearchResult found;
    const DeptPatientSearch search(SQLConnection());
    // A search is built on SQLConnection() on each call.
    if (optOPD->isChecked()) found = search.SearchOutpatient(txtPname->text(), department);
    else if (optConfined->isChecked()) found = search.SearchInpatient(txtPname->text(), department);
    else vb::MsgBox(QStringLiteral("Please select Patient Classification."), vb::vbInformation, QStringLiteral("Message"));
    // Only a filled result touches the boxes, and it replaces the typed name with the found one.
    if (found.filled) {
        txtHospNum->setText(found.patient.hospNum);
        txtIdNum->setText(found.patient.idNum);
        txtPname->setText(found.patient.name);
        txtRoomNo->setText(found.patient.roomNo);
    }
    return found;
}

void PatientPanel::clear() {
    // The type buttons are left as they are.
    for (QLineEdit* b : {txtPname, txtHospNum, txtIdNum, txtAgeSex, txtRoomNo}) b->clear();
}

void PatientPanel::chooseNoType() {
    for (QRadioButton* o : {optOPD, optConfined}) {
        // An auto-exclusive group will not let its checked button be unchecked, so exclusivity is
        // lifted around setChecked(false). This leaves neither type chosen, and find then asks for
        // a classification.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

}  // namespace assessment
