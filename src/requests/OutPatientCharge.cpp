#include "requests/OutPatientCharge.h"

#include "common/Globals.h"
#include "common/StoredProcs.h"
#include "components/Ferrago.h"
#include "db/Connection.h"
#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"

#include <QLineEdit>
#include <QRadioButton>

namespace requests {

namespace {

// The date part of a date text as "mm/dd/yyyy" (a billing date may carry its time).
QString dayOf(const QString& text) {
    const QDate d = vb::CDate(text.trimmed().left(10));
    return d.isValid() ? vb::Format(d, QStringLiteral("mm/dd/yyyy")) : text.trimmed();
}

}  // namespace

bool IsRegistrationActive(const QString& opdNumber) {
    db::Recordset rs = SQLConnection().open(
        db::sql(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"), {opdNumber.trimmed()}));
    if (rs.eof()) return false;
    return rs.text(QStringLiteral("OPDStatus")).trimmed() != QLatin1String("R");
}

void RunOutPatientChargeCheck(QWidget* parent) {
    try {
        if (!PatientSearch->PatientListing(QString(), Ferrago::ListOutpatients, true)) return;
        const Ferrago::OutpatientRecord p = PatientSearch->Outpatient();
        if (!p.BillingDate.trimmed().isEmpty() && dayOf(p.BillingDate) == GetServerDateText()) {
            vb::MsgBox(QStringLiteral("Cannot post charges because the patient's account has already been closed. \n") +
                           QStringLiteral("Please contact BILLING DEPARTMENT for further instructions."),
                       vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Closed Bill"));
            return;
        }
        if (p.HospitalNumber == p.AccountNum) {
            vb::MsgBox(QStringLiteral("Patient`s with Personal Account is Not Allowed.\n") +
                           QStringLiteral("Please Use Cash Assessment Entry Option for this Patient."),
                       vb::vbOKOnly | vb::vbInformation, QStringLiteral("Message"));
            return;
        }
        if (!IsRegistrationActive(p.IdNumber)) {
            vb::MsgBox(QStringLiteral("Registration for the selected patient is revoked."), vb::vbOKOnly | vb::vbInformation,
                       QStringLiteral("Message"));
            return;
        }
        frmOutPatient w(parent);
        w.txtHospNo->setText(p.HospitalNumber);
        w.txtOPDNo->setText(p.IdNumber);
        w.txtSname->setText(p.LastName);
        w.txtFname->setText(p.FirstName);
        w.txtMname->setText(p.MiddleName);
        w.txtRoomNo->setText(QStringLiteral("OPD"));
        w.txtBirth->setText(p.BirthDate);
        w.txtAge->setText(p.Age);
        if (p.Sex == QLatin1String("M")) w.optSex[0]->setChecked(true);
        else w.optSex[1]->setChecked(true);
        bool ok = false;
        const int civil = p.CivilStatus.trimmed().toInt(&ok);
        if (p.CivilStatus.isEmpty()) w.optCivil[1]->setChecked(true);
        else if (ok && civil >= 0 && civil <= 5) w.optCivil[civil]->setChecked(true);
        w.txtHouse->setText(p.HouseStreet);
        w.txtBarangay->setText(p.Barangay);
        w.txtTown->setText(p.Town + QStringLiteral(", ") + p.Province);
        w.setAccount(p.Company);
        w.setCompanyClassID(p.CompanyClassID);
        w.txtDoctorID->clear();
        w.txtDoctor->clear();
        db::Recordset counter = SQLConnection().open(db::sql(QStringLiteral("select CSLip from Radiology..tbKRAVOPD ")));
        if (!counter.eof()) w.lblChargeslip->setText(counter.text(QStringLiteral("CSlip")));
        vb::showModal(&w);
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbOKOnly | vb::vbCritical);
    }
}

void RunInPatientEntry(QWidget* parent) {
    try {
        frmInPatient w(parent);
        vb::showModal(&w);
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbOKOnly | vb::vbCritical);
    }
}

}  // namespace requests
