// Each store's save against the row it keeps the record in, column by column, on two
// workstations: a value changed at one and another changed at the other both stand unasked; one
// both changed is found and named (support/FieldTables.h). The columns to compare are the stored
// row's, each placed here by hand: a column the save comes to write is placed before it passes,
// and a value a store's table leaves out fails for that store.
#include "assessment/LabExams.h"
#include "cash/WalkInPatients.h"
#include "films/FilmRecords.h"
#include "masters/ExamMaster.h"
#include "masters/InterpretationMaster.h"
#include "results/formatted/ResultStore.h"
#include "results/free/FreeResultStore.h"
#include "support/FieldTables.h"
#include "support/Session.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FieldTables : public ::testing::Test {
protected:
    FieldTables() : session({}, hospital::Data::Demo), standIn(session.db.openArranging()) {}
    support::Session session;
    // The stand-in's own connection: reads the stored row and changes it as another workstation's
    // save leaves it, on either profile.
    std::unique_ptr<db::Connection> standIn;
};

using Columns = std::vector<std::pair<QString, QString>>;

// A plain text value: "<LABEL> <n>" in capitals, as the boxes take it.
QString plainValue(const QString& label, int n) {
    QString word;
    for (QChar ch : label.toUpper())
        if (ch.isLetter()) word += ch;
    return QStringLiteral("%1 %2").arg(word).arg(n);
}

TEST_F(FieldTables, WalkInUpdate) {
    const QDate today = support::Session::now().date();
    support::StoreOfFields<cash::WalkInRecord> store{
        cash::WalkInPatients::Fields(),
        [](db::Connection& c) { return cash::WalkInPatients(c).Load(QStringLiteral("W1001")).value_or(cash::WalkInRecord{}); },
        [](const cash::WalkInRecord& r) { return cash::WalkInPatients::Shown(r); },
        [today](db::Connection& c, const cash::WalkInRecord& entry, const db::ShownRecord& expected) {
            return cash::WalkInPatients(c).Update(entry, today, expected).write;
        },
        [](const QString& label, int n) {
            if (label == QLatin1String("Birth Date")) return QDate(1970, 1, 1).addDays(n * 41).toString(QStringLiteral("MM/dd/yyyy"));
            if (label == QLatin1String("Age")) return QString::number(20 + n);
            if (label == QLatin1String("Sex")) return n % 2 ? QStringLiteral("M") : QStringLiteral("F");
            if (label == QLatin1String("Civil Status")) return QString::number(n % 6);
            if (label == QLatin1String("Town / Province")) return QStringLiteral("600%1").arg(n % 6);
            return plainValue(label, n);
        },
        {QStringLiteral("PATIENT_DATA..tbCashPatient"),
         QStringLiteral("HospNum = 'W1001'"),
         {{"LastName", "Last Name"}, {"FirstName", "First Name"}, {"MiddleName", "Middle Name"}, {"BirthDate", "Birth Date"},
          {"Age", "Age"}, {"Sex", "Sex"}, {"CivilStatusId", "Civil Status"}, {"Address1", "House # / Street"},
          {"Address2", "Barangay"}, {"ZipCode", "Town / Province"}},
         {},
         // The number, its kind, and the town and province the save writes from the address code.
         {"HospNum", "IdNum", "Address3"},
         [](const QString& column, int n) {
             if (column == QLatin1String("BirthDate")) return QDate(1970, 1, 1).addDays(n * 37).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
             if (column == QLatin1String("Age")) return QString::number(30 + n);
             if (column == QLatin1String("Sex")) return n % 2 ? QStringLiteral("F") : QStringLiteral("M");
             if (column == QLatin1String("CivilStatusId")) return QString::number((n + 3) % 6);
             if (column == QLatin1String("ZipCode")) return QStringLiteral("600%1").arg((n + 3) % 6);
             return plainValue(column, n);
         }},
    };
    support::checkEveryField(store, session.conn(), *standIn);
}

TEST_F(FieldTables, ExaminationMaster) {
    support::StoreOfFields<masters::ExamEntry> store{
        masters::ExamMaster::Fields(),
        [](db::Connection& c) { return masters::ExamMaster(c).load(QStringLiteral("WC002")).value_or(masters::ExamEntry{}); },
        [](const masters::ExamEntry& e) { return masters::ExamMaster::Shown(e); },
        [](db::Connection& c, const masters::ExamEntry& entry, const db::ShownRecord& expected) {
            return masters::ExamMaster(c).save(entry, expected);
        },
        [](const QString& label, int n) {
            if (label.startsWith(QLatin1String("Rate "))) return QString::number(1000 + 25 * n);
            if (label == QLatin1String("Exam Status")) return n % 2 ? QStringLiteral("I") : QStringLiteral("A");
            if (label == QLatin1String("Classification")) return QString(QLatin1Char("ABC"[n % 3]));
            if (label == QLatin1String("Exam Group")) return QStringLiteral("0%1").arg(1 + n % 3);
            return plainValue(label, n);
        },
        {QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
         QStringLiteral("OtherRevenueID = 'WC002'"),
         {{"OtherRevenue", "Exam Name"}, {"SectionID", "Section"}, {"RateA", "Rate A"}, {"RateB", "Rate B"}, {"RateC", "Rate C"},
          {"RateD", "Rate D"}, {"RateE", "Rate E"}, {"Status", "Exam Status"}, {"Classification", "Classification"},
          {"ReportGroup", "Exam Group"}},
         {},
         // The code, the department, and what the examination master never shows nor sends.
         {"OtherRevenueID", "RevenueID", "Fixrate", "RateF", "Rateg", "RateH"},
         [](const QString& column, int n) {
             if (column.startsWith(QLatin1String("Rate"))) return QString::number(2000 + 10 * n);
             if (column == QLatin1String("Status")) return n % 2 ? QStringLiteral("A") : QStringLiteral("I");
             if (column == QLatin1String("Classification")) return QString(QLatin1Char("CAB"[n % 3]));
             if (column == QLatin1String("ReportGroup")) return QStringLiteral("0%1").arg(1 + (n + 1) % 3);
             return plainValue(column, n);
         }},
    };
    support::checkEveryField(store, session.conn(), *standIn);
}

TEST_F(FieldTables, InterpretationMaster) {
    support::StoreOfFields<masters::StoredInterpretation> store{
        masters::InterpretationMaster::Fields(),
        [](db::Connection& c) { return masters::InterpretationMaster(c).read(QStringLiteral("0002")); },
        [](const masters::StoredInterpretation& s) { return masters::InterpretationMaster::Shown(s); },
        [](db::Connection& c, const masters::StoredInterpretation& s, const db::ShownRecord& expected) {
            return masters::InterpretationMaster(c).save({QStringLiteral("0002"), s.Description, s.SectionID, s.Interpretation}, expected);
        },
        plainValue,
        {QStringLiteral("RADIOLOGY..tbOBInterpretation"),
         QStringLiteral("Code = '0002'"),
         {{"Description", "Description"}, {"SectionID", "Section"}, {"Interpretation", "Interpretation"}},
         {},
         {"Code", "RevenueID"},
         plainValue},
    };
    support::checkEveryField(store, session.conn(), *standIn);
}

TEST_F(FieldTables, LabRemarksPatientStatus) {
    const QString admission = QStringLiteral("2410141");
    support::StoreOfFields<assessment::PatientOtherInfo> store{
        assessment::LabExams::OtherInfoFields(),
        [admission](db::Connection& c) { return assessment::LabExams(c).ReadPatientOtherInfo(admission); },
        [](const assessment::PatientOtherInfo& i) { return assessment::LabExams::Shown(i); },
        [admission](db::Connection& c, const assessment::PatientOtherInfo& entry, const db::ShownRecord& expected) {
            return assessment::LabExams(c).SaveOtherInfo(admission, entry, expected);
        },
        [](const QString& label, int n) {
            if (label == QLatin1String("Transplant")) return n % 2 ? QStringLiteral("Transplant") : QStringLiteral("Non-Transplant");
            const char* const dialysis[] = {"None", "Pre-Dialysis", "Post-Dialysis"};
            return QString::fromLatin1(dialysis[n % 3]);
        },
        {QStringLiteral("PATIENT_DATA..tbPatient2"),
         QStringLiteral("IdNum = '2410141'"),
         {{"TransplantID", "Transplant"}, {"DialysisID", "Dialysis"}},
         {},
         // The admission's own particulars.
         {"IdNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "RoomID", "AttendingDrID", "AccountNum", "AdmissionTypeID",
          "OkeyOB", "OkeyLab", "OkeyPH", "AskCashbasis"},
         [](const QString& column, int n) { return QString::number(n % (column == QLatin1String("TransplantID") ? 2 : 3)); },
         // The statuses' codes: "0" non-transplant, "1" transplant; "0" none, "1" pre-dialysis, "2" post-dialysis.
         [](const QString&, const QString& typed) {
             const char* const codes[][2] = {{"Non-Transplant", "0"}, {"Transplant", "1"}, {"None", "0"}, {"Pre-Dialysis", "1"}, {"Post-Dialysis", "2"}};
             for (const auto& [text, code] : codes)
                 if (typed == QLatin1String(text)) return QString::fromLatin1(code);
             return QStringLiteral("(no code for %1)").arg(typed);
         }},
    };
    support::checkEveryField(store, session.conn(), *standIn);
}

// A value of a free-typed result's field that its boxes take.
QString freeResultValue(const QString& label, int n) {
    if (label == QLatin1String("Result Date")) return QDate(2024, 10, 1).addDays(n).toString(QStringLiteral("MM/dd/yyyy"));
    if (label.endsWith(QLatin1String("Physician")) || label.endsWith(QLatin1String("Radiologist"))) return QStringLiteral("D0%1").arg(300 + n);
    return plainValue(label, n);
}

// A value of a free-typed result's column as its save stores it.
QString storedFreeResultValue(const QString& column, int n) {
    if (column == QLatin1String("ResultDate")) return QDate(2024, 11, 1).addDays(n).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    if (column == QLatin1String("DoctorID") || column.endsWith(QLatin1String("RadCode"))) return QStringLiteral("D0%1").arg(500 + n);
    return plainValue(column, n);
}

TEST_F(FieldTables, FreeTypedEntry) {
    support::StoreOfFields<results::FreeResult> store{
        results::FreeResultStore::Fields(),
        [](db::Connection& c) { return results::FreeResultStore(c).Read(QStringLiteral("1002")).value_or(results::FreeResult{}); },
        [](const results::FreeResult& r) { return results::FreeResultStore::Shown(r); },
        [](db::Connection& c, const results::FreeResult& entry, const db::ShownRecord& expected) {
            // The request's own particulars, as the entry window has them.
            results::FreeResult r = entry;
            r.HospNum = QStringLiteral("000104513");
            r.IDNum = QStringLiteral("OPD2410-0451");
            r.ExamCode = QStringLiteral("WC005");
            r.TransDate = QStringLiteral("10/16/2024");
            r.RoomID = QStringLiteral("OPD");
            return results::FreeResultStore(c).Save(r, expected).write;
        },
        freeResultValue,
        {QStringLiteral("RADIOLOGY..tbKRAVResult"),
         QStringLiteral("RequestNum = '1002'"),
         {{"Interpretation", "Interpretation"}, {"Remarks", "Remarks"}, {"ResultDate", "Result Date"}, {"DoctorID", "Ref. Physician"},
          {"RadCode", "Radiologist"}, {"CoRadCode", "Co-Radiologist"}, {"Examination", "Test Taken"}, {"FileNum", "File No."}},
         {},
         // The request's particulars, the control number drawn from the file number, the stamps.
         {"RequestNum", "HospNum", "IDNum", "ExamCode", "TransDate", "RoomID", "ControlNum", "EncoderID", "EncodedDate", "VerifyByID",
          "VerifyDate"},
         storedFreeResultValue},
    };
    support::checkEveryField(store, session.conn(), *standIn);
}

TEST_F(FieldTables, FreeTypedRetrieval) {
    support::StoreOfFields<results::FreeResultCorrection> store{
        results::FreeResultStore::CorrectionFields(),
        [](db::Connection& c) {
            return results::FreeResultStore(c).ReadCorrection(QStringLiteral("1002")).value_or(results::FreeResultCorrection{});
        },
        [](const results::FreeResultCorrection& r) { return results::FreeResultStore::Shown(r); },
        [](db::Connection& c, const results::FreeResultCorrection& entry, const db::ShownRecord& expected) {
            results::FreeResultCorrection r = entry;
            r.HospNum = QStringLiteral("000104513");  // the patient's, as the window shows it
            return results::FreeResultStore(c).SaveCorrection(r, expected).write;
        },
        freeResultValue,
        {QStringLiteral("RADIOLOGY..tbKRAVResult"),
         QStringLiteral("RequestNum = '1002'"),
         {{"Interpretation", "Interpretation"}, {"Remarks", "Remarks"}, {"ResultDate", "Result Date"}, {"DoctorID", "Ref. Physician"},
          {"RadCode", "Radiologist"}, {"CoRadCode", "Co-Radiologist"}, {"FileNum", "File No."}},
         {},
         // As the entry's, and the test taken, which the retrieval neither shows nor writes.
         {"RequestNum", "HospNum", "IDNum", "ExamCode", "TransDate", "RoomID", "ControlNum", "EncoderID", "EncodedDate", "VerifyByID",
          "VerifyDate", "Examination"},
         storedFreeResultValue},
    };
    support::checkEveryField(store, session.conn(), *standIn);
}

// The obstetric result of request 1001 as a sheet saves it, with the record's values.
results::ResultEntry obstetricEntry(const results::SavedResult& r, const db::ShownRecord& expected) {
    results::ResultEntry e;
    e.storeValue1 = QStringLiteral("WC");
    e.hospNum = QStringLiteral("000104512");
    e.idNum = QStringLiteral("2410115");
    e.requestNum = QStringLiteral("1001");
    e.examCode = QStringLiteral("WC001");
    e.today = support::Session::now();
    e.examDate = r.examDate.isValid() ? r.examDate : e.today;
    e.resultDate = r.resultDate.isValid() ? r.resultDate : e.today;
    e.sonologistId = r.sonologistId;
    e.sonologist = r.sonologist;
    e.coSonologistId = r.coSonologistId;
    e.coSonologist = r.coSonologist;
    e.interpretation = r.interpretation;
    e.remarks = r.remarks;
    e.employeeCode = QStringLiteral("E1021");
    e.formType = QStringLiteral("2");
    e.boxes = r.boxes;
    e.loaded = expected;
    // What the database does not give back (a server's co-sonologist and dates) is written as
    // entered, as the sheet does once the user says so (tests/results: DateSavedMeanwhile).
    e.notGivenBackAccepted = true;
    return e;
}

// The columns of a formatted result that its table of fields does not write: the request's
// particulars, the stamps, and the boxes (written by their places, and compared so by the sheets'
// own cases).
QStringList resultNotFromTable() {
    QStringList columns{"StoreKind", "RequestNum", "DepartmentID", "HospNum", "IDNum", "ExamCode", "DoctorID",
                        "DateEntered", "DateUpdated", "Reserved1", "UserID", "Reserved2", "BoxCount", "SavedAt"};
    for (int i = 0; i < 48; ++i) columns << QStringLiteral("Result%1").arg(i);
    return columns;
}

TEST_F(FieldTables, FormattedResult) {
    // Stored before both open it.
    {
        results::SavedResult first;
        for (int i = 0; i < 27; ++i) first.boxes << QString();
        first.boxes[0] = QStringLiteral("CEPHALIC");
        first.sonologistId = QStringLiteral("D0107");
        ASSERT_EQ(results::ResultStore(session.conn()).save(results::obstetricStore(), obstetricEntry(first, {})).kind,
                  results::SaveOutcome::Saved);
    }
    support::StoreOfFields<results::SavedResult> store{
        results::ResultStore::Fields(),
        [](db::Connection& c) {
            return results::ResultStore(c).reload(results::obstetricStore(), QStringLiteral("1001"), 27).value_or(results::SavedResult{});
        },
        [](const results::SavedResult& r) { return results::ResultStore::shown(r); },
        [](db::Connection& c, const results::SavedResult& entry, const db::ShownRecord& expected) {
            return results::ResultStore(c).save(results::obstetricStore(), obstetricEntry(entry, expected)).write;
        },
        [](const QString& label, int n) {
            if (label.endsWith(QLatin1String("Date"))) return QDate(2024, 9, 1).addDays(n).toString(QStringLiteral("MM/dd/yyyy"));
            if (label.endsWith(QLatin1String("Sonologist"))) return QStringLiteral("D%1 SONOLOGIST %1").arg(200 + n);
            return plainValue(label, n);
        },
        {QStringLiteral("RADIOLOGY..tbOBResult"),
         QStringLiteral("StoreKind = 'O' and RequestNum = '1001'"),
         {{"Interpretation", "Interpretation"}, {"Remarks", "Remarks"}, {"SonologistID", "Sonologist"}, {"Sonologist", "Sonologist"},
          {"CoSonologistID", "Co-Sonologist"}, {"CoSonologist", "Co-Sonologist"}, {"ExamDate", "Exam Date"}, {"ResultDate", "Result Date"}},
         // The server's saved result gives back neither the co-sonologist nor the dates (the sheet
         // names them before it writes them over another workstation's).
         support::serverShaped() ? QStringList{"CoSonologistID", "CoSonologist", "ExamDate", "ResultDate"} : QStringList{},
         resultNotFromTable(),
         [](const QString& column, int n) {
             if (column.endsWith(QLatin1String("Date"))) return QDate(2024, 8, 1).addDays(n).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
             if (column.endsWith(QLatin1String("SonologistID"))) return QStringLiteral("D%1").arg(400 + n);
             return plainValue(column, n);
         },
         // A sonologist is typed as her code and name: the code goes to the ID column, the name to the other.
         [](const QString& column, const QString& typed) {
             if (column.endsWith(QLatin1String("SonologistID"))) return typed.section(QLatin1Char(' '), 0, 0);
             if (column.endsWith(QLatin1String("Sonologist"))) return typed.section(QLatin1Char(' '), 1);
             return typed;
         },
         // A doctor is compared by the code: his name spelt otherwise is the same doctor.
         {"Sonologist", "CoSonologist"}},
    };
    support::checkEveryField(store, session.conn(), *standIn);
}

// The films used of request 1001, by size.
TEST_F(FieldTables, FilmsUsed) {
    using films::FilmRecords;
    using films::LoadedCounts;
    support::StoreOfFields<LoadedCounts> store{
        FilmRecords::Fields(),
        [](db::Connection& c) { return films::ReadFilmCounts(FilmRecords(c).load(films::FilmRecord::Used, QStringLiteral("1001")).Counts); },
        [](const LoadedCounts& counts) { return db::shownOf(FilmRecords::Fields(), counts); },
        [](db::Connection& c, const LoadedCounts& entry, const db::ShownRecord& expected) {
            films::FilmCounts counts{};
            for (size_t i = 0; i < counts.size(); ++i) counts[i] = entry[i].value_or(0);
            return FilmRecords(c).post(films::FilmRecord::Used, QStringLiteral("1001"), entry, counts, expected);
        },
        [](const QString&, int n) { return QString::number(n % 40); },
        {QStringLiteral("RADIOLOGY..tbKRAVRequest"),
         QStringLiteral("RequestNum = 1001"),
         {{"Film1", "8x10"}, {"Film2", "10x12"}, {"Film3", "11x14"}, {"Film4", "14x14"}, {"Film5", "14x17"}, {"Film6", "15x30"}, {"Film7", "17x24"}},
         {},
         // The request's line itself.
         {"RequestNum", "RefNum", "HospNum", "IDNum", "RevenueID", "Department", "SectionID", "ItemType", "ExamID", "Description",
          "Quantity", "Price", "Amount", "DoctorID", "DoctorName", "RoomID", "RequestValue", "LocationID", "FormType", "Printed",
          "TransDate", "Status", "UserID", "CancelDate", "CancelledBy", "PatientType", "Markup"},
         [](const QString&, int n) { return QString::number(50 + n % 40); }},
    };
    support::checkEveryField(store, session.conn(), *standIn);
}

}  // namespace
