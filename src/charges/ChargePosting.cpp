#include "charges/ChargePosting.h"


#include "common/Money.h"
#include "common/References.h"
#include "components/Ostravin.h"
#include "db/Connection.h"
#include "charges/ChargeLists.h"
#include "charges/ChargeSlipCounter.h"
#include "common/SectionCodes.h"
#include "vb/Runtime.h"

#include <QDateTime>

namespace charges {

ChargePosting::ChargePosting(db::Connection& connection, ChargeTarget target)
    : conn_(connection), target_(std::move(target)) {}

QString ChargePosting::saveUnderOneReference(const QString& givenReference,
                                             const std::function<void(const QString&)>& sendLines) {
    // A line refused (Refused) is the save's end; only a save another workstation got in the way of
    // (a busy store, a counter drawn meanwhile) starts over.
    return db::retrySave(conn_, [&] {
        // What the save takes over is read afresh under each attempt's transaction.
        pendingCash_.clear();
        cashNumbersRead_.clear();
        pendingWard_.reset();
        savedUnderOR_.reset();
        const QString reference = givenReference.isEmpty() ? ChargeSlipCounter(conn_).draw() : givenReference;
        sendLines(reference);
        return reference;
    });
}

QString ChargePosting::paidReference() const {
    return references::IsORNumber(target_.orNumber) ? target_.orNumber.trimmed() : QString();
}

QString ChargePosting::saveInPatientLines(const std::vector<ChargeItem>& lines, bool reportEveryLine) {
    return saveUnderOneReference(QString(), [&](const QString& reference) {
        for (const ChargeItem& l : lines) {
            if (!l.reportOnly) postLine(l, reference, l.location);
            if (reportEveryLine) reportToNurses(l);
        }
    });
}

QString ChargePosting::saveWardLines(const std::vector<ChargeItem>& lines) {
    // The request's rows are the database's: what they hold where a line's stock location stands
    // is not a location, and the stock card goes without one.
    const bool inPatient = target_.patient == ChargeTarget::Patient::In;
    return saveUnderOneReference(QString(), [&](const QString& reference) {
        for (const ChargeItem& l : lines) {
            // A ward request is charged by one workstation only: the one whose claim goes first.
            claimWardRequest(l);
            if (!l.reportOnly) postLine(l, reference, QString());
            // The report of the line serves the request it claimed.
            if (inPatient || l.kind == ChargeKind::Exam) reportToNurses(l);
        }
    });
}

QString ChargePosting::saveOutPatientLines(const std::vector<ChargeItem>& lines) {
    lookForAlikeNumbers(lines);
    return saveUnderOneReference(paidReference(), [&](const QString& reference) {
        if (!alikeCodes_.isEmpty()) alikeBefore_ = alikeOnCashList();
        for (const ChargeItem& l : lines) {
            if (l.kind == ChargeKind::Exam) takeOverExam(l, reference);
            postLine(l, reference, l.location);
        }
        refuseIfAnotherNumbersLineTaken(lines);
    });
}

QString ChargePosting::saveCashLines(const std::vector<ChargeItem>& lines) {
    lookForAlikeNumbers(lines);
    return saveUnderOneReference(paidReference(), [&](const QString& reference) {
        if (!alikeCodes_.isEmpty()) alikeBefore_ = alikeOnCashList();
        for (const ChargeItem& l : lines) {
            takeOverExam(l, reference);
            postCashRequest(l, reference);
        }
        refuseIfAnotherNumbersLineTaken(lines);
    });
}

void ChargePosting::takeOverExam(const ChargeItem& l, const QString& reference) {
    // A cash request's examination is taken over from its assessment or payment once, also when
    // two workstations save it at the same moment: the claim is part of the save.
    const bool paid = references::IsORNumber(target_.orNumber);
    if (paid) refuseIfAlreadySaved(l, reference);
    if (l.handedOver && !target_.takeOverNumber.isEmpty()) claimCashLine(l, target_.takeOverNumber);
    if (paid) markPaid(l);
}

void ChargePosting::postLine(const ChargeItem& l, const QString& reference, const QString& stockLocationID) {
    switch (l.kind) {
    case ChargeKind::Exam:
        if (target_.patient == ChargeTarget::Patient::In) postInPatientExam(l, reference);
        else postOutPatientExam(l, reference);
        break;
    case ChargeKind::DoctorFee: postDoctorFee(l, reference); break;
    case ChargeKind::Supply: postSupply(l, reference, stockLocationID); break;
    }
}

db::Statement PendingCashStatement() { return db::proc(QStringLiteral("RADIOLOGY..spRadio_CashList"), {QStringLiteral("4"), QString()}); }

db::Statement PendingCashLinesStatement(const QString& number) {
    return db::proc(QStringLiteral("RADIOLOGY..spMRI_ListOutExams"), {number.trimmed()});
}

db::Statement AssessmentLinesStatement(const QString& number, int department) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_ListOutExams"), {number.trimmed(), QString::number(department)});
}

bool IsAdmissionNumber(const QString& patientNumber) { return vb::IsNumeric(patientNumber.trimmed()); }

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

namespace {

QString takingKey(const QString& number, const QString& code) {
    return number.trimmed().toUpper() + QLatin1Char('\x1f') + code.trimmed().toUpper();
}

}  // namespace

void ChargePosting::refuseIfAlreadySaved(const ChargeItem& l, const QString& orNumber) {
    // The codes standing under the O.R. when this save began (the slip's lines by position: request
    // number, code, ...).
    if (!savedUnderOR_) {
        savedUnderOR_.emplace();
        for (db::Recordset rs = ChargeSlipLines(orNumber); !rs.eof(); rs.moveNext())
            if (rs.fieldCount() > 1) savedUnderOR_->insert(takingKey(orNumber, rs.text(1)));
    }
    if (!savedUnderOR_->contains(takingKey(orNumber, l.code))) return;
    throw db::Error(QStringLiteral("The examination %1 (%2) was already saved under O.R. %3.")
                        .arg(l.exam.trimmed(), l.code.trimmed(), orNumber),
                    db::ErrorKind::Refused);
}

db::Recordset ChargePosting::ChargeSlipLines(const QString& reference) {
    return conn_.open(db::proc(QStringLiteral("RADIOLOGY..spKRAV_LoadChargeSlip"), {target_.section, reference}));
}

void ChargePosting::claimCashLine(const ChargeItem& l, const QString& number) {
    // The lines still pending under the save's O.R. or assessment number, read once under the
    // save's transaction through the statement whose lines the window was filled with (its road's
    // procedure and values); each line of this save takes one of them.
    if (const QString read = number.trimmed().toUpper(); !cashNumbersRead_.contains(read)) {
        cashNumbersRead_.insert(read);
        for (db::Recordset rs = conn_.open(takeOverLines()); !rs.eof(); rs.moveNext())
            ++pendingCash_[takingKey(number, rs.text(QStringLiteral("Code")))];
    }
    const QString key = takingKey(number, l.code);
    const auto it = pendingCash_.find(key);
    if (it != pendingCash_.end() && it.value() > 0) {
        --it.value();
        return;
    }
    throw db::Error(QStringLiteral("The examination %1 (%2) of %3 was already taken over into requests, "
                                   "at another workstation or in an earlier save (or it is no longer pending).")
                        .arg(l.exam.trimmed(), l.code.trimmed(), number.trimmed()),
                    db::ErrorKind::Refused);
}

db::Statement ChargePosting::takeOverLines() const {
    return target_.takeOverLines.text().isEmpty() ? PendingCashLinesStatement(target_.takeOverNumber) : target_.takeOverLines;
}

void ChargePosting::lookForAlikeNumbers(const std::vector<ChargeItem>& lines) {
    alikeNames_.clear();
    alikeCodes_.clear();
    alikeBefore_.clear();
    const QString own = target_.takeOverNumber.trimmed().toUpper();
    if (own.isEmpty() || references::IsORNumber(target_.orNumber)) return;  // an O.R. names its line
    QSet<QString> codes;
    for (const ChargeItem& l : lines)
        if (l.handedOver) codes.insert(l.code.trimmed().toUpper());
    if (codes.isEmpty()) return;
    // The cash list by its places: number, patient name, item code.
    struct Item {
        QString number, name, code;
    };
    std::vector<Item> items;
    for (db::Recordset rs = conn_.open(PendingCashStatement()); !rs.eof(); rs.moveNext())
        if (rs.fieldCount() > 2)
            items.push_back({rs.text(0).trimmed().toUpper(), rs.text(1).trimmed().toUpper(), rs.text(2).trimmed().toUpper()});
    QSet<QString> names;
    for (const Item& i : items)
        if (i.number == own) names.insert(i.name);
    for (const Item& i : items)
        if (i.number != own && names.contains(i.name) && codes.contains(i.code)) {
            alikeNames_.insert(i.name);
            alikeCodes_.insert(i.code);
        }
}

QHash<QString, int> ChargePosting::alikeOnCashList() {
    const QString own = target_.takeOverNumber.trimmed().toUpper();
    QHash<QString, int> listed;
    for (db::Recordset rs = conn_.open(PendingCashStatement()); !rs.eof(); rs.moveNext()) {
        if (rs.fieldCount() <= 2) continue;
        const QString number = rs.text(0).trimmed().toUpper(), code = rs.text(2).trimmed().toUpper();
        if (number != own && alikeNames_.contains(rs.text(1).trimmed().toUpper()) && alikeCodes_.contains(code))
            ++listed[takingKey(number, code)];
    }
    return listed;
}

void ChargePosting::refuseIfAnotherNumbersLineTaken(const std::vector<ChargeItem>& lines) {
    if (alikeCodes_.isEmpty()) return;
    const QString number = target_.takeOverNumber.trimmed();
    // This number's lines still listed now that its lines were sent.
    QHash<QString, int> ownAfter;
    for (db::Recordset rs = conn_.open(takeOverLines()); !rs.eof(); rs.moveNext())
        ++ownAfter[takingKey(number, rs.text(QStringLiteral("Code")))];
    const QHash<QString, int> alikeAfter = alikeOnCashList();
    for (const QString& code : std::as_const(alikeCodes_)) {
        // pendingCash_ holds what the number's lines come to once this save's are taken: a list
        // holding more still holds a line of this save's.
        const QString own = takingKey(number, code);
        if (ownAfter.value(own) <= pendingCash_.value(own)) continue;
        bool claimed = false;
        for (const ChargeItem& l : lines) claimed = claimed || (l.handedOver && l.code.trimmed().toUpper() == code);
        if (!claimed) continue;
        QStringList left;
        for (auto it = alikeBefore_.cbegin(); it != alikeBefore_.cend(); ++it)
            if (it.key().section(QLatin1Char('\x1f'), 1) == code && alikeAfter.value(it.key()) < it.value())
                left << it.key().section(QLatin1Char('\x1f'), 0, 0);
        if (left.isEmpty()) continue;
        left.sort();
        QString exam = code;
        for (const ChargeItem& l : lines)
            if (l.code.trimmed().toUpper() == code) exam = l.exam.trimmed() + QStringLiteral(" (") + l.code.trimmed() + QLatin1Char(')');
        const QString other = left.join(QStringLiteral(", "));
        throw db::Error(QStringLiteral("The examination %1 of %2 cannot be taken over before %3: the database took the "
                                       "patient's line of %3 in its place (it takes a line by patient and examination, not by "
                                       "assessment) and left %2's pending. Take %3 over first, then %2.")
                            .arg(exam, number, other),
                        db::ErrorKind::Refused);
    }
}

void ChargePosting::postDoctorFee(const ChargeItem& l, const QString& reference) {
    const QString type = target_.patient == ChargeTarget::Patient::In ? QStringLiteral("I") : QStringLiteral("O");
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_DoctorCharge"),
                           {type, reference, target_.patientNumber, l.code, l.amount.toText(), target_.user}));
}

void ChargePosting::postSupply(const ChargeItem& l, const QString& reference, const QString& stockLocationID) {
    const ChargeTarget& t = target_;
    QString stockLocation;
    postStockCard(conn_, t.user, stockLocation, t.hospitalNumber, t.patientNumber, l.code, reference, l.quantity, l.amount, QString(),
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
    // The patient's pending request lines when the save's first claim is made, read once under
    // the save's transaction and before any line of it is reported to the nurses, counted by
    // examination: the report of a line serves one of the patient's pending requests of its
    // examination (whichever the database takes), so each line takes one of that examination's.
    // The line's request value is the database's own and is only handed on.
    if (!pendingWard_) {
        pendingWard_.emplace();
        for (db::Recordset rs = ChargeLists(conn_).nursingRequestLines(target_.patientNumber); !rs.eof(); rs.moveNext())
            if (rs.fieldCount() > kNursingCodeField) ++(*pendingWard_)[rs.text(kNursingCodeField).trimmed().toUpper()];
    }
    const auto it = pendingWard_->find(l.code.trimmed().toUpper());
    if (it != pendingWard_->end() && it.value() > 0) {
        --it.value();
        return;
    }
    throw db::Error(QStringLiteral("The ward request for %1 (%2) was taken over or revoked at another workstation meanwhile.")
                        .arg(l.exam.trimmed(), l.code.trimmed()),
                    db::ErrorKind::Refused);
}

void ChargePosting::postStockCard(db::Connection& connection, const QString& user, QString& stockLocation, const QString& hospNum,
                                  const QString& idNum, const QString& itemCode, const QString& refNum, const Decimal& quantity,
                                  Money amount, const QString& dosage, const QString& locationID, const QString& roomID) {
    stockLocation = locationID == sections::kCentralSupplyLocation ? QStringLiteral("CS") : QStringLiteral("PH");
    Ostravin::AppendStockCard(connection, hospNum, idNum, itemCode, vb::Now().toString(QStringLiteral("MM/dd/yyyy HH:mm")), refNum,
                              quantity, 0, amount, user, QStringLiteral("PRN"), dosage, locationID, QString(), roomID, 0,
                              stockLocation, stockLocation, QString(), {}, {}, {}, QStringLiteral("O"));
}

}  // namespace charges
