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
    return saveTakingOver(lines, [&](const ChargeItem& l, const QString& reference) {
        if (l.kind == ChargeKind::Exam) takeOverExam(l, reference);
        postLine(l, reference, l.location);
    });
}

QString ChargePosting::saveCashLines(const std::vector<ChargeItem>& lines) {
    return saveTakingOver(lines, [&](const ChargeItem& l, const QString& reference) {
        takeOverExam(l, reference);
        postCashRequest(l, reference);
    });
}

QString ChargePosting::saveTakingOver(const std::vector<ChargeItem>& lines,
                                      const std::function<void(const ChargeItem&, const QString&)>& sendLine) {
    if (!alikeLookedFor_) lookForAlikeNumbers(lines);
    alikeLookedFor_ = false;
    // A save in a caller's transaction is one attempt of the caller's: what it rolls back is not
    // this save's to look at.
    const bool ownTransaction = conn_.transactionDepth() == 0;
    for (int round = 1;; ++round) {
        alikeLeft_.reset();
        try {
            return saveUnderOneReference(paidReference(), [&](const QString& reference) {
                for (const ChargeItem& l : lines) sendLine(l, reference);
                refuseIfAnotherNumbersLineLeft(lines);
            });
        } catch (const db::Error&) {
            if (!alikeLeft_ || !ownTransaction) throw;
            // Undone, the other number's line is back on its list when this save took it; one
            // still gone was taken or revoked at another workstation, and the save starts over
            // from what its list gives now.
            const AlikeLineLeft left = *alikeLeft_;
            const QHash<QString, int> now = alikeLinesOf(left.number);
            if (now.value(left.code) > left.after) throw db::Error(takeFirstMessage(lines, left), db::ErrorKind::Refused);
            if (round == kAlikeRounds) throw;
            for (AlikeNumber& a : alike_)
                if (a.number == left.number) a.before = now;
        }
    }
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
    alikeLookedFor_ = true;
    alike_.clear();
    alikeCodes_.clear();
    const QString own = target_.takeOverNumber.trimmed().toUpper();
    if (own.isEmpty() || references::IsORNumber(target_.orNumber)) return;  // an O.R. names its line
    QSet<QString> codes;
    for (const ChargeItem& l : lines)
        if (l.handedOver) codes.insert(l.code.trimmed().toUpper());
    if (codes.isEmpty()) return;
    // The cash list by its places: number, patient name, item code, as the list the number was
    // chosen from read it, else read now. The name is all it gives of the patient: it only chooses
    // the numbers to watch.
    std::vector<CashListItem> items;
    if (target_.cashListRead) {
        items = *target_.cashListRead;
    } else {
        for (db::Recordset rs = conn_.open(PendingCashStatement()); !rs.eof(); rs.moveNext())
            if (rs.fieldCount() > 2) items.push_back({rs.text(0), rs.text(1), rs.text(2)});
    }
    const auto upper = [](const QString& t) { return t.trimmed().toUpper(); };
    QSet<QString> names, numbers;
    for (const CashListItem& i : items)
        if (upper(i.number) == own) names.insert(upper(i.name));
    for (const CashListItem& i : items)
        if (upper(i.number) != own && names.contains(upper(i.name)) && codes.contains(upper(i.code))) numbers.insert(upper(i.number));
    QStringList sorted(numbers.cbegin(), numbers.cend());
    sorted.sort();
    // Each number's lines as its road's list gives them now, the list the save reads its own through.
    for (const QString& number : std::as_const(sorted)) {
        AlikeNumber a{number, alikeLinesOf(number)};
        bool watched = false;
        for (auto it = a.before.cbegin(); it != a.before.cend(); ++it)
            if (codes.contains(it.key()) && it.value() > 0) {
                alikeCodes_.insert(it.key());
                watched = true;
            }
        if (watched) alike_.push_back(std::move(a));
    }
}

QHash<QString, int> ChargePosting::alikeLinesOf(const QString& number) {
    const db::Statement own = takeOverLines();
    QVariantList values = own.values();
    if (!values.isEmpty()) values[0] = number;
    QHash<QString, int> lines;
    for (db::Recordset rs = conn_.open(db::Statement(own.kind(), own.text(), values)); !rs.eof(); rs.moveNext())
        ++lines[rs.text(QStringLiteral("Code")).trimmed().toUpper()];
    return lines;
}

void ChargePosting::refuseIfAnotherNumbersLineLeft(const std::vector<ChargeItem>& lines) {
    if (alikeCodes_.isEmpty()) return;
    const QString number = target_.takeOverNumber.trimmed();
    // This number's lines still listed now that its lines were sent: each line it sent left the
    // list (pendingCash_ holds what the number's lines come to once this save's are taken), or the
    // list keeps taken lines, or a line of another number was taken in its place.
    QHash<QString, int> ownAfter;
    bool ownRead = false;
    std::vector<std::optional<QHash<QString, int>>> after(alike_.size());
    for (const QString& code : std::as_const(alikeCodes_)) {
        bool claimed = false;
        for (const ChargeItem& l : lines) claimed = claimed || (l.handedOver && l.code.trimmed().toUpper() == code);
        if (!claimed) continue;
        if (!ownRead) {
            for (db::Recordset rs = conn_.open(takeOverLines()); !rs.eof(); rs.moveNext())
                ++ownAfter[rs.text(QStringLiteral("Code")).trimmed().toUpper()];
            ownRead = true;
        }
        if (ownAfter.value(code) <= pendingCash_.value(takingKey(number, code))) continue;
        // Its own stayed: did another number's line of the examination leave its list meanwhile?
        for (size_t k = 0; k < alike_.size(); ++k) {
            const int before = alike_[k].before.value(code);
            if (before == 0) continue;
            if (!after[k]) after[k] = alikeLinesOf(alike_[k].number);
            const int now = after[k]->value(code);
            if (now >= before) continue;
            alikeLeft_ = AlikeLineLeft{alike_[k].number, code, now};
            throw db::Error(QStringLiteral("The examination %1 of %2 was not saved: during this save the line of it under %3 left "
                                           "the list, while %2's stayed listed. Save again.")
                                .arg(examOf(lines, code), number, alike_[k].number),
                            db::ErrorKind::Refused);
        }
    }
}

QString ChargePosting::examOf(const std::vector<ChargeItem>& lines, const QString& code) {
    for (const ChargeItem& l : lines)
        if (l.code.trimmed().toUpper() == code) return l.exam.trimmed() + QStringLiteral(" (") + l.code.trimmed() + QLatin1Char(')');
    return code;
}

QString ChargePosting::takeFirstMessage(const std::vector<ChargeItem>& lines, const AlikeLineLeft& left) const {
    const QString number = target_.takeOverNumber.trimmed();
    return QStringLiteral("The examination %1 of %2 cannot be taken over before %3: in this save the line of it under %3 left the "
                         "list, while %2's stayed listed, and came back when the save was undone. Take %3 over first, then %2.")
        .arg(examOf(lines, left.code), number, left.number);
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
