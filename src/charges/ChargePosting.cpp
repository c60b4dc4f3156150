#include "charges/ChargePosting.h"

#include "common/Globals.h"
#include "common/Money.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "charges/ChargeSlipCounter.h"
#include "charges/NursingRequests.h"
#include "common/SectionCodes.h"

#include <QDateTime>

namespace requests {

ChargePosting::ChargePosting(db::Connection& connection, ChargeTarget target)
    : conn_(connection), target_(std::move(target)) {}

QString ChargePosting::saveUnderOneReference(const QString& givenReference,
                                             const std::function<void(const QString&)>& sendLines) {
    // A line refused is the save's end (tried again, it would be refused again): only a draw that
    // met another workstation's starts the save over.
    struct LineRefused {
        db::Error error;
    };
    try {
        return db::retrySave(conn_, [&] {
            const QString reference = givenReference.isEmpty() ? ChargeSlipCounter(conn_).draw() : givenReference;
            try {
                sendLines(reference);
            } catch (const db::Error& e) {
                throw LineRefused{e};
            }
            return reference;
        });
    } catch (const LineRefused& refused) {
        throw refused.error;
    }
}

void ChargePosting::postInPatientExam(const ChargeItem& l, const QString& reference) {
    const ChargeTarget& t = target_;
    QVariantList values{QStringLiteral("4"), t.patientNumber, l.code, l.exam, l.quantity.toText(), l.amount.toText(),
                        t.hospitalNumber, t.doctorID, t.room, t.user, reference};
    for (const QString& f : l.films) values << f;
    values << l.requestValue << t.doctorName << QString() << QString() << l.department
           << t.markupPercent.normalized().toText();
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_SaveInCharge"), values));
}

void ChargePosting::postOutPatientExam(const ChargeItem& l, const QString& reference) {
    const ChargeTarget& t = target_;
    QVariantList values{t.patientNumber, l.code, l.quantity.toText(), l.amount.toText(), t.hospitalNumber,
                        t.doctorID, t.user, reference, t.room};
    for (const QString& f : l.films) values << f;
    values << l.requestValue << t.doctorName << QStringLiteral("0") << l.department;
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_SaveOutCharge"), values));
}

void ChargePosting::markPaid(const ChargeItem& l) {
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_CashUpdate"), {target_.orNumber, l.code, target_.section}));
}

void ChargePosting::postCashRequest(const ChargeItem& l, const QString& reference) {
    const ChargeTarget& t = target_;
    QVariantList values{t.patientNumber, l.code, l.quantity.toText(), l.amount.toText(), t.hospitalNumber,
                        t.doctorID, t.user, reference, t.room};
    for (const QString& f : l.films) values << f;
    values << l.requestValue << l.department;
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spMRI_SaveCashRequest"), values));
}

void ChargePosting::refuseIfAlreadySaved(const ChargeItem& l, const QString& orNumber) {
    const db::Recordset saved = conn_.open(db::sql(
        QStringLiteral("SELECT RequestNum FROM RADIOLOGY..tbKRAVRequest WHERE RefNum = ? AND ExamID = ? AND RevenueID = ? "
                       "AND isnull(Status, '') <> 'C'"),
        {orNumber, l.code.trimmed(), target_.section}));
    if (saved.eof()) return;
    throw db::Error(QStringLiteral("The examination %1 (%2) was already saved under O.R. %3.")
                        .arg(l.exam.trimmed(), l.code.trimmed(), orNumber),
                    db::ErrorKind::ChangedByAnother);
}

void ChargePosting::claimCashLine(const ChargeItem& l, const QString& number) {
    const QString code = l.code.trimmed(), ref = number.trimmed();
    if (conn_.execute(db::sql(QStringLiteral("UPDATE BILLING..tbCashAssessment SET Status = 'T' "
                                             "WHERE (Ornumber = ? OR AssessNum = ?) AND ItemID = ? AND RevenueID = ? "
                                             "AND isnull(Status, '') NOT IN ('C', 'T')"),
                              {ref, ref, code, target_.section})) > 0)
        return;
    const db::Recordset onFile = conn_.open(db::sql(
        QStringLiteral("SELECT ItemID, Status FROM BILLING..tbCashAssessment WHERE (Ornumber = ? OR AssessNum = ?) "
                       "AND isnull(Status, '') <> 'C'"),
        {ref, ref}));
    if (onFile.eof()) return;
    for (int r = 0; r < onFile.recordCount(); ++r)
        if (onFile.cellText(r, 0).compare(code, Qt::CaseInsensitive) == 0)
            throw db::Error(QStringLiteral("The examination %1 (%2) of %3 was already taken over into requests, "
                                           "at another workstation or in an earlier save.")
                                .arg(l.exam.trimmed(), code, ref),
                            db::ErrorKind::ChangedByAnother);
    throw db::Error(QStringLiteral("The examination %1 (%2) is not on %3.").arg(l.exam.trimmed(), code, ref),
                    db::ErrorKind::ChangedByAnother);
}

void ChargePosting::postDoctorFee(const ChargeItem& l, const QString& reference) {
    const QString type = target_.patient == ChargeTarget::Patient::In ? QStringLiteral("I") : QStringLiteral("O");
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_DoctorCharge"),
                           {type, reference, target_.patientNumber, l.code, l.amount.toText(), target_.user}));
}

void ChargePosting::postSupply(const ChargeItem& l, const QString& reference, const QString& stockLocationID) {
    const ChargeTarget& t = target_;
    QString stockLocation;
    postStockCard(stockLocation, t.hospitalNumber, t.patientNumber, l.code, reference, l.quantity, l.amount, QString(),
                  stockLocationID, t.room);
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_SaveRequestOnly"),
                           {t.section, t.hospitalNumber, t.patientNumber, l.code, t.doctorID, l.quantity.toText(),
                            l.amount.toText(), t.room, reference, l.department, t.user}));
}

void ChargePosting::reportToNurses(const ChargeItem& l) {
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_InNurseUpdate"),
                           {target_.hospitalNumber, target_.patientNumber, l.code, target_.section}));
}

void ChargePosting::claimWardRequest(const ChargeItem& l) {
    if (l.requestValue.trimmed().isEmpty()) return;
    if (NursingRequests(conn_).Claim(l.requestValue, target_.user)) return;
    throw db::Error(QStringLiteral("The ward request %1 (%2) was taken over or revoked at another workstation meanwhile.")
                        .arg(l.requestValue.trimmed(), l.exam.trimmed()),
                    db::ErrorKind::ChangedByAnother);
}

void ChargePosting::postStockCard(QString& stockLocation, const QString& hospNum, const QString& idNum, const QString& itemCode,
                                  const QString& refNum, const Decimal& quantity, Money amount, const QString& dosage,
                                  const QString& locationID, const QString& roomID) {
    stockLocation = locationID == sections::kCentralSupplyLocation ? QStringLiteral("CS") : QStringLiteral("PH");
    if (!session().DrugInfo) throw db::Error(QStringLiteral("The drug component is not loaded: the stock card cannot be posted."));
    session().DrugInfo->Drug().AppendStockCard(hospNum, idNum, itemCode,
                                     QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm")), refNum,
                                     quantity, 0, amount, session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString(),
                                     QStringLiteral("PRN"), dosage, locationID, QString(), roomID, 0, stockLocation,
                                     stockLocation, QString(), {}, {}, {}, QStringLiteral("O"));
}

}  // namespace requests
