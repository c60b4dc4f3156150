/*
 * Queries the two log-book checks for an item, compares what they find now with what the user
 * already knew, and writes a request's rows in one transaction. save reads every row's checks
 * again and refuses the whole request by throwing Refused when any item gained a time since it was
 * put on. It then turns that refusal into a result listing the items, and TakenMeanwhileQuestion
 * words that list for the user.
 */
#include "NursingLogBook.h"

#include "db/Connection.h"

// Shared by every save: LoadServerDate overwrites it, and a read with no row leaves an invalid
// date.
QDateTime ServerDate;

namespace assessment {

namespace {

// The times of `now` that `known` does not hold, each counted as often as it stands.
QStringList timesBeyond(const QStringList& now, QStringList known) {
    QStringList extra;
    // `known` is a copy, so each match removes one occurrence: now {8:00, 8:00, 9:00} against
    // known {8:00} leaves {8:00, 9:00}.
    for (const QString& t : now)
        if (!known.removeOne(t)) extra << t;
    return extra;
}

// The two checks of an item: the procedure, and the column of the times it gives.
constexpr const char* kRequestedCheck = "STATION..Nurse_CheckExamStatus";
constexpr const char* kRequestedTime = "RequestDate";
constexpr const char* kProcessedCheck = "STATION..Nurse_CheckExam_Posted";
constexpr const char* kProcessedTime = "processdate";

}  // namespace

LogBookFindings LogBookFindings::beyond(const LogBookFindings& known) const {
    return {timesBeyond(requestedAt, known.requestedAt), timesBeyond(processedAt, known.processedAt)};
}

LogBookFindings LogBookFindings::with(const LogBookFindings& more) const {
    // This is a multiset union: this {a} with more {a, a, b} adds the extra {a, b}, giving {a, a,
    // b}.
    const LogBookFindings extra = more.beyond(*this);
    return {requestedAt + extra.requestedAt, processedAt + extra.processedAt};
}

db::Recordset NursingLogBook::check(const char* procedure, const QString& idNum, const QString& itemCode,
                                    const QString& department) const {
    // All three arguments are trimmed, so padded grid texts find the same rows.
    return conn_.open(db::proc(QString::fromLatin1(procedure), {idNum.trimmed(), itemCode.trimmed(), department.trimmed()}));
}

QStringList NursingLogBook::times(const char* procedure, const char* column, const QString& idNum, const QString& itemCode,
                                  const QString& department) const {
    QStringList found;
    for (db::Recordset rs = check(procedure, idNum, itemCode, department); !rs.eof(); rs.moveNext())
        found << rs.text(QString::fromLatin1(column)).trimmed();
    return found;
}

QStringList NursingLogBook::RequestedAt(const QString& idNum, const QString& itemCode, const QString& department) const {
    return times(kRequestedCheck, kRequestedTime, idNum, itemCode, department);
}

QStringList NursingLogBook::ProcessedAt(const QString& idNum, const QString& itemCode, const QString& department) const {
    return times(kProcessedCheck, kProcessedTime, idNum, itemCode, department);
}

LogBookFindings NursingLogBook::Findings(const QString& idNum, const QString& itemCode, const QString& department) const {
    return {RequestedAt(idNum, itemCode, department), ProcessedAt(idNum, itemCode, department)};
}

void NursingLogBook::LoadServerDate() const {
    const db::Recordset rs = conn_.open(db::sql(QStringLiteral("select GETDATE() AS Tdate")));
    ServerDate = rs.eof() ? QDateTime() : rs.dateTime("Tdate");
}

QVariantList LogBookLine::values(const QString& requestTime) const {
    // Value 9 is the save's time, placed between section and department. The two laboratory values
    // follow value 22 only when laboratory is set.
    QVariantList v{hospitalNumber, idNumber,    patientType, itemCode, amount,  quantity, frequency, section, requestTime,
                   department,     doctorCode,  blank,     encoder,  remarks, description, requestingSection, flag, itemMark,
                   specimen,       transplant,  dialysis,    zeroOrEmpty};
    if (laboratory) v << laboratory->doctorName << laboratory->hiddenColumn16;
    return v;
}

// With the AP marker, hh is a 12-hour clock: 14:05:09 is written 02:05:09 PM.
QString LogBookTime(const QDateTime& t) { return t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")); }

LogBookSaveResult NursingLogBook::save(const LogBookRequest& request) const {
    // Items taken meanwhile end the save for good: its transaction rolls back before anyone is told.
    std::vector<TakenMeanwhile> taken;
    try {
        return db::retrySave(conn_, [&] {
            // Every row's item is read again before any row is sent (a request may hold an item
            // twice: its own rows are no one else's taking).
            taken.clear();
            for (int i = 0; i < request.size(); ++i) {
                const LogBookLine& line = request.rows()[size_t(i)].line;
                const LogBookFindings now = Findings(line.idNumber, line.itemCode, line.department);
                // Only times beyond the row's known ones count, so a time the user was already
                // told of does not stop the save.
                const LogBookFindings meanwhile = now.beyond(request.rows()[size_t(i)].known);
                if (!meanwhile.isEmpty())
                    taken.push_back({i, line.itemCode.trimmed(), line.description.trimmed(), now, meanwhile});
            }
            if (!taken.empty())
                throw db::Error(QStringLiteral("Items of the request were requested or processed meanwhile."),
                                db::ErrorKind::Refused);
            // The clock is read once, only after every check has passed, so all rows of a save
            // carry one and the same time.
            LoadServerDate();
            const QString time = LogBookTime(ServerDate);
            for (const LogBookRequest::Row& row : request.rows())
                conn_.execute(db::proc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), row.line.values(time)));
            return LogBookSaveResult{request.size(), {}};
        });
    } catch (const db::Error& e) {
        // Any other failure, or a Refused one not raised by the check above, goes to the caller
        // unchanged.
        if (e.kind() != db::ErrorKind::Refused || taken.empty()) throw;
        return LogBookSaveResult{0, std::move(taken)};
    }
}

QString TakenMeanwhileQuestion(const std::vector<TakenMeanwhile>& taken) {
    QStringList lines;
    for (const TakenMeanwhile& t : taken) {
        // Each time gets one line, requested ones before processed ones, for example "X (C1) was
        // requested meanwhile, at 8:00.".
        const QString item = QStringLiteral("%1 (%2)").arg(t.description, t.code);
        for (const QString& at : t.meanwhile.requestedAt)
            lines << QStringLiteral("%1 was requested meanwhile, at %2.").arg(item, at);
        for (const QString& at : t.meanwhile.processedAt)
            lines << QStringLiteral("%1 was processed meanwhile, today at %2.").arg(item, at);
    }
    return QStringLiteral("Nothing was saved: since the items were put on this request, another request "
                          "(at another workstation or in another window) took:\n") +
           lines.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nThe items stay on the window. Do you want to send the request anyway, "
                          "requesting them again?");
}

}  // namespace assessment
