/*
 * Reads the laboratory's exam data and a patient's transplant and dialysis status over one
 * connection, and copies a chosen exam into an order line. The status reaches the remarks dialog
 * as labelled texts through kOtherInfoFields. SaveOtherInfo writes it back only through
 * db::writeBackAsShown, rereading it with the same statement that fed the dialog and merging the
 * dialog's changes into what is stored now.
 */
#include "LabExams.h"

#include "assessment/DeptRequest.h"
#include "assessment/OrderGrid.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "db/Connection.h"
#include "db/Recordset.h"

namespace assessment {

bool TakeLabExam(OrderGrid& grid, int row, QLineEdit& box, bool confined, const QString& roomClass, int codeCol,
                 int amountCol, int unitCol) {
    // A failed or cancelled search returns before any cell or the box is written.
    if (!session().CodeSearch->SearchListing(box.text().trimmed(), Morvane::ListLabExams)) return false;
    const Morvane::clsLABExamRecord exam = session().CodeSearch->LABExamRecord();
    box.setText(exam.ResultCode);
    grid.setCell(row, codeCol, exam.ResultCode);
    grid.setCell(row, codeCol + 1, exam.LabExam);
    const Money rates[] = {exam.RateA, exam.RateB, exam.RateC, exam.RateD, exam.RateE, exam.RateF};
    const QString room = roomClass.trimmed();
    // Rate index: a patient who is not confined takes rate A (0). A confined patient in room class
    // "C" takes index 2, RateC. An empty, lower-case or longer class gives -1.
    const int rateIndex = !confined ? 0 : room.size() == 1 ? int(QStringLiteral("ABCDEF").indexOf(room)) : -1;
    // With -1 no amount or unit price is written, so those cells keep whatever they held.
    if (rateIndex >= 0) {
        grid.setCell(row, amountCol, PlainNumber(rates[rateIndex]));
        grid.setCell(row, unitCol, PlainNumber(rates[rateIndex]));
    }
    return true;
}

double LabExams::GetLabExamMaxQty(const QString& examCode) const {
    const db::Recordset rs = conn_.open(
        db::sql(QStringLiteral("select case when isnull(Isprocedure, 0) = 1 and isnull(Openquantity, 0) = 1 "
                               "then isnull(MaxQty, 1) else 1 end as MaxQty from BUILD_FILE..tbCoLabExam where LabexamID = ?"),
                {examCode.trimmed()}));
    // A missing exam gives 1, as the statement itself does for anything but an open-quantity
    // procedure.
    return rs.eof() ? 1 : rs.number("MaxQty");
}

LabStatRule LabExams::ReadLabStatRule(const QString& examCode) const {
    // The clock is the database server's, never the workstation's.
    const db::Recordset rs = conn_.open(
        db::sql(QStringLiteral("select isnull(Stat, '') as Stat, getdate() as ServerNow from BUILD_FILE..tbcoLabExam "
                               "where LabexamID = ?"),
                {examCode.trimmed()}));
    LabStatRule rule;
    if (rs.eof()) return rule;
    rule.found = true;
    rule.stat = rs.text("Stat").trimmed();
    const QDateTime now = rs.dateTime("ServerNow");
    // Qt counts Monday 1 to Sunday 7. The shift makes Sunday 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1
    // = 7, the numbering statByClock expects.
    rule.dayOfWeek = now.date().dayOfWeek() % 7 + 1;
    // The comparison is strict: a clock at exactly 17:00:00 is not after five.
    rule.after5 = now.time() > QTime(17, 0, 0);
    return rule;
}

std::vector<Specimen> LabExams::LabExamSpecimens(const QString& examCode) const {
    db::Recordset rs = conn_.open(db::proc(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {examCode.trimmed()}));
    std::vector<Specimen> out;
    // Specimens keep the order the procedure returns them in; no rows give an empty list.
    for (; !rs.eof(); rs.moveNext()) out.push_back({rs.text("Code"), rs.text("Description")});
    return out;
}

QString PatientOtherInfo::transplantText() const {
    const QString t = transplantId.trimmed();
    if (t == QLatin1String("0")) return QStringLiteral("Non-Transplant");
    if (t == QLatin1String("1")) return QStringLiteral("Transplant");
    return {};
}

QString PatientOtherInfo::dialysisText() const {
    const QString d = dialysisId.trimmed();
    if (d == QLatin1String("0")) return QStringLiteral("None");
    if (d == QLatin1String("1")) return QStringLiteral("Pre-Dialysis");
    if (d == QLatin1String("2")) return QStringLiteral("Post-Dialysis");
    return {};
}

db::Recordset LabExams::openOtherInfo(const QString& idNum) const {
    return conn_.open(
        db::sql(QStringLiteral("select transplantID, dialysisID from PATIENT_DATA..tbPatient2 where idnum = ?"), {idNum.trimmed()}));
}

PatientOtherInfo LabExams::otherInfoOf(const db::Recordset& rs) {
    PatientOtherInfo info;
    if (rs.eof()) return info;
    // A blank column keeps the default "0". A filled one is kept untrimmed, and the text functions
    // trim it when they read it.
    if (!rs.text("transplantID").trimmed().isEmpty()) info.transplantId = rs.text("transplantID");
    if (!rs.text("dialysisID").trimmed().isEmpty()) info.dialysisId = rs.text("dialysisID");
    return info;
}

namespace {

// A value as the user knows it: by its text; one without a text as it is stored. Put back, a
// known text is its code again.
template <QString (PatientOtherInfo::*Text)() const, QString PatientOtherInfo::*Id>
db::ShownField<PatientOtherInfo> statusField(const char* label) {
    return {label,
            [](const PatientOtherInfo& i) {
                const QString text = (i.*Text)();
                // A code with no text is shown as its trimmed code, so dialysis "7" shows as "7".
                return text.isEmpty() ? (i.*Id).trimmed() : text;
            },
            [](PatientOtherInfo& i, const QString& t) {
                i.*Id = t;
                // The entry is first taken as the code, then replaced by the code whose text
                // matches. "Pre-Dialysis" becomes "1" and "7" stays "7". Codes without a text,
                // such as transplant "2", never match.
                for (int code = 0; code <= 2; ++code) {
                    PatientOtherInfo known;
                    known.*Id = QString::number(code);
                    if (!(known.*Text)().isEmpty() && (known.*Text)() == t) i.*Id = known.*Id;
                }
            }};
}

const db::ShownField<PatientOtherInfo> kOtherInfoFields[] = {
    statusField<&PatientOtherInfo::transplantText, &PatientOtherInfo::transplantId>("Transplant"),
    statusField<&PatientOtherInfo::dialysisText, &PatientOtherInfo::dialysisId>("Dialysis"),
};

}  // namespace

std::span<const db::ShownField<PatientOtherInfo>> LabExams::OtherInfoFields() { return kOtherInfoFields; }

db::ShownRecord LabExams::Shown(const PatientOtherInfo& info) { return db::shownOf(kOtherInfoFields, info); }

PatientOtherInfo LabExams::ReadPatientOtherInfo(const QString& idNum, db::ShownRecord* shown) const {
    const db::Recordset rs = openOtherInfo(idNum);
    const PatientOtherInfo info = otherInfoOf(rs);
    // With no patient row the shown record is empty rather than the default texts, while the
    // returned info still holds "0" and "0".
    if (shown) *shown = rs.eof() ? db::ShownRecord() : Shown(info);
    return info;
}

void LabExams::UpdateNurseOtherInfo(const QString& idNum, const QString& transplantId, const QString& dialysisId) const {
    conn_.execute(db::proc(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"), {idNum, transplantId, dialysisId, QStringLiteral("I")}));
}

db::ShownRecord LabExams::ShownOtherInfo(const QString& idNum) const {
    db::ShownRecord shown;
    ReadPatientOtherInfo(idNum, &shown);
    return shown;
}

db::WriteBack LabExams::SaveOtherInfo(const QString& idNum, const PatientOtherInfo& info, const db::ShownRecord& shown) const {
    PatientOtherInfo now;
    return db::writeBackAsShown(
        conn_, shown,
        [&] {
            db::ShownRecord read;
            now = ReadPatientOtherInfo(idNum, &read);
            return read;
        },
        [&] {
            // A value the dialog left alone is written as it stands: another workstation's change there stays.
            const PatientOtherInfo merged = db::mergedOf(kOtherInfoFields, shown, info, now);
            UpdateNurseOtherInfo(idNum, merged.transplantId, merged.dialysisId);
            return true;
        });
}

}  // namespace assessment
