/*
 * Opens the request entry windows from the main window. The out-patient path picks a patient from
 * the patient search. It refuses a bill closed today, a personal account or a revoked
 * registration, each with its own message. Otherwise it fills the out-patient entry with the
 * patient, account, company class and next slip counter, and shows it modally. The
 * personal-account refusal can also open the cash patient entry that the shell registered.
 */
#include "requests/OutPatientCharge.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "db/Connection.h"
#include "charges/CashHandOver.h"
#include "charges/PatientChecks.h"
#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "vb/Dialogs.h"
#include "vb/Form.h"
#include "vb/Runtime.h"

#include <QLineEdit>
#include <QRadioButton>

namespace requests {

namespace {

std::function<void(QWidget*)>& cashPatientEntry() {
    // The callback is held in a function-local static and stays empty until setCashPatientEntry is
    // called; until then the refusal opens nothing.
    static std::function<void(QWidget*)> open;
    return open;
}

}  // namespace

void setCashPatientEntry(std::function<void(QWidget*)> open) { cashPatientEntry() = std::move(open); }

void RunInPatientCashRequest(QWidget* parent, const charges::CashHandOver& handOver) {
    frmOutPatient w(parent);
    if (!handOver.caption.isEmpty()) w.lblRequestCaption->setText(handOver.caption);
    w.setPatient(handOver.patient);
    // Without a number, the lines and cash list are left out and setNursingRequest is not called.
    if (!handOver.number.isEmpty()) {
        w.setCashLines(handOver.number, handOver.lines, handOver.linesRead);
        w.setCashListRead(handOver.cashListRead);
        w.setNursingRequest(false);
    }
    vb::showModal(&w);
}

void RunOutPatientChargeCheck(QWidget* parent) {
    vb::guarded([parent] {
        // A false result from the listing ends the path with no message.
        if (!session().PatientSearch->PatientListing(QString(), Ferrago::ListOutpatients, true)) return;
        const Ferrago::OutpatientRecord p = session().PatientSearch->Outpatient();
        const charges::PatientChecks checks(SQLConnection());
        if (checks.accountClosedToday(p.BillingDate)) {
            vb::MsgBox(QStringLiteral("Cannot post charges because the patient's account has already been closed. \n") +
                           QStringLiteral("Please contact BILLING DEPARTMENT for further instructions."),
                       vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Closed Bill"));
            return;
        }
        if (checks.isPersonalAccount(p.HospitalNumber, p.AccountNum)) {
            vb::MsgBox(QStringLiteral("Patient`s with Personal Account is Not Allowed.\n") +
                           QStringLiteral("Please Use Cash Assessment Entry Option for this Patient."),
                       vb::vbOKOnly | vb::vbInformation, QStringLiteral("Message"));
            // The entry the message names opens, when this build has it.
            if (cashPatientEntry()) cashPatientEntry()(parent);
            return;
        }
        if (!checks.isRegistrationActive(p.IdNumber)) {
            vb::MsgBox(QStringLiteral("Registration for the selected patient is revoked."), vb::vbOKOnly | vb::vbInformation,
                       QStringLiteral("Message"));
            return;
        }
        frmOutPatient w(parent);
        // The room is set to OPD, and an empty civil status is read as single, before the details
        // reach the window.
        charges::PatientDetails details = charges::patientDetailsOf(p);
        details.room = QStringLiteral("OPD");
        details.emptyCivilIsSingle = true;
        w.setPatient(details);  // no requesting doctor yet
        w.setAccount(p.Company);
        w.setCompanyClassID(p.CompanyClassID);
        w.readNextSlipCounter();
        vb::showModal(&w);
    });
}

// Unlike the out-patient path, no patient is picked or checked before this window opens.
void RunInPatientEntry(QWidget* parent) {
    vb::guarded([parent] {
        frmInPatient w(parent);
        vb::showModal(&w);
    });
}

}  // namespace requests
