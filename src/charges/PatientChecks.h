#pragma once
// The checks a patient passes before charges are posted to the account: a bill closed today, the
// cash-basis mark of an admission, a personal account, a revoked registration, an HMO account.
#include <QString>

namespace db { class Connection; }

namespace charges {

class PatientChecks {
public:
    explicit PatientChecks(db::Connection& connection) : conn_(connection) {}

    // True when the account's billing date (a date text that may carry its time) is the server's
    // today: the bill was closed and takes no more charges.
    bool accountClosedToday(const QString& billingDate) const;
    // True when the out-patient's account is the patient's own (hospital number = account number).
    bool isPersonalAccount(const QString& hospitalNumber, const QString& accountNumber) const;

    // What the admission's cash-basis mark allows.
    enum class Credit { Allowed, CashBasisOnly, NotOnFile };
    Credit admissionCredit(const QString& admissionNumber) const;

    // True when the registration exists and is not revoked (OPDStatus "R").
    bool isRegistrationActive(const QString& opdNumber) const;
    // True when the registration is charged to an HMO.
    bool isHMO(const QString& opdNumber) const;
    // True when the admission's type is "PZ".
    bool isPirennaAdmission(const QString& admissionNumber) const;

private:
    db::Connection& conn_;
};

}  // namespace charges
