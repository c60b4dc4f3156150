/*
 * Each check runs at most one query on the held connection and reads only whether a row came back
 * or one column of it; isPersonalAccount just compares its two texts.
 */
#include "charges/PatientChecks.h"

#include "common/StoredProcs.h"
#include "db/Connection.h"
#include "vb/Runtime.h"

namespace charges {

namespace {

// The date part of a date text as "mm/dd/yyyy" (a billing date may carry its time).
QString dayOf(const QString& text) {
    // Only the first ten characters of the trimmed text are parsed, so a trailing time is dropped;
    // text that is not a valid date is compared trimmed, as it is.
    const QDate d = vb::CDate(text.trimmed().left(10));
    return d.isValid() ? vb::Format(d, QStringLiteral("mm/dd/yyyy")) : text.trimmed();
}

}  // namespace

bool PatientChecks::accountClosedToday(const QString& billingDate) const {
    // A blank billing date never counts as closed today.
    return !billingDate.trimmed().isEmpty() && dayOf(billingDate) == StoredProcs(conn_).GetServerDateText();
}

bool PatientChecks::isPersonalAccount(const QString& hospitalNumber, const QString& accountNumber) const { return hospitalNumber == accountNumber; }

PatientChecks::Credit PatientChecks::admissionCredit(const QString& admissionNumber) const {
    db::Recordset rs = conn_.open(
        db::sql(QStringLiteral("Select OkeyOB from Patient_Data..tbPatient2 where Idnum = ?"), {admissionNumber.trimmed()}));
    if (rs.eof()) return Credit::NotOnFile;
    // A null mark counts as Allowed; only a non-null false makes the admission cash-basis.
    if (!rs.isNull(QStringLiteral("OkeyOB")) && !rs.boolean(QStringLiteral("OkeyOB"))) return Credit::CashBasisOnly;
    return Credit::Allowed;
}

bool PatientChecks::isRegistrationActive(const QString& opdNumber) const {
    db::Recordset rs = conn_.open(
        db::sql(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"), {opdNumber.trimmed()}));
    if (rs.eof()) return false;
    // Any status other than "R", after trimming, counts as active.
    return rs.text(QStringLiteral("OPDStatus")).trimmed() != QLatin1String("R");
}

bool PatientChecks::isHMO(const QString& opdNumber) const {
    db::Recordset rs = conn_.open(db::proc(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {opdNumber.trimmed()}));
    // The account counts as HMO when the procedure returns any row.
    return !rs.eof();
}

bool PatientChecks::isPirennaAdmission(const QString& admissionNumber) const {
    db::Recordset rs = conn_.open(
        db::sql(QStringLiteral("select AdmissionTypeID from PATIENT_DATA..tbPatient2 where IdNum = ?"), {admissionNumber}));
    return !rs.eof() && rs.text(QStringLiteral("AdmissionTypeID")) == QLatin1String("PZ");
}

}  // namespace charges
