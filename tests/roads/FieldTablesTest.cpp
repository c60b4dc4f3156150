// Each store's table of a record's fields, field by field, on two workstations: a value changed
// at one and another changed at the other both stand unasked; one both changed is found and named
// (support/FieldTables.h). A field added to a store's table is checked here with no other edit.
#include "assessment/LabExams.h"
#include "cash/WalkInPatients.h"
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
    FieldTables() : session({}, hospital::Data::Demo), theirs(session.db.openAnother()) {}
    support::Session session;
    std::unique_ptr<db::Connection> theirs;
};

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
    };
    support::checkEveryField(store, session.conn(), *theirs);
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
    };
    support::checkEveryField(store, session.conn(), *theirs);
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
    };
    support::checkEveryField(store, session.conn(), *theirs);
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
    };
    support::checkEveryField(store, session.conn(), *theirs);
}

// A value of a free-typed result's field that its boxes take.
QString freeResultValue(const QString& label, int n) {
    if (label == QLatin1String("Result Date")) return QDate(2024, 10, 1).addDays(n).toString(QStringLiteral("MM/dd/yyyy"));
    if (label.endsWith(QLatin1String("Physician")) || label.endsWith(QLatin1String("Radiologist"))) return QStringLiteral("D0%1").arg(300 + n);
    return plainValue(label, n);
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
    };
    support::checkEveryField(store, session.conn(), *theirs);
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
    };
    support::checkEveryField(store, session.conn(), *theirs);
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
    return e;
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
    };
    support::checkEveryField(store, session.conn(), *theirs);
}

}  // namespace
