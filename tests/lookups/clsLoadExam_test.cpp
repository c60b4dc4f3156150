// The examination record and the fixed-rate test.
#include "LookupFixture.h"
#include "lookups/clsLoadExam.h"

namespace {

// Each test starts from the base lookup fixture plus the four examination rows seeded below.
class LoadExamTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // The four rows each serve one case: WC001 is fully filled and joins to a section and a
        // report group, WC009 leaves every optional column Null, WC007 has Fixrate 'N', and WC011
        // has a lower-case 'n'.
        exec("insert into BUILD_FILE.tbCoSection (SectionID, SectionName) values ('OBU', 'OBSTETRIC ULTRASOUND');\n"
             "insert into RADIOLOGY.tbRadioReportGroup (RevenueID, ReportGroup, ReportGroupName) values ('WC', '01', 'OBSTETRIC SCANS');\n"
             "insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, SectionID, ReportGroup, Classification, "
             "Fixrate, RateA, RateB, RateC, RateD, RateE, Status) values "
             "('WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'WC', 'OBU', '01', 'A', 'Y', 1200, 1350.5, 1500, 1650, 1800, 'A'), "
             "('WC009', 'DOPPLER VELOCIMETRY', 'WC', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A'), "
             "('WC007', 'HYSTEROSONOGRAPHY', 'WC', NULL, NULL, NULL, 'N', 4500, 0, 0, 0, 0, 'A'), "
             "('WC011', 'LOWER CASE MARK', 'WC', NULL, NULL, NULL, 'n', 1, 0, 0, 0, 0, 'A')");
    }
};

TEST_F(LoadExamTest, AFoundExaminationFillsTheRecord) {
    clsLoadExam exam(*conn);
    exam.LoadExam(QStringLiteral("WC001"));
    ASSERT_TRUE(exam.Found());
    EXPECT_EQ(exam.ExamID(), "WC001");
    EXPECT_EQ(exam.Exam(), "PELVIC ULTRASOUND (OBSTETRIC)");
    EXPECT_DOUBLE_EQ(exam.RateA(), 1200);
    EXPECT_DOUBLE_EQ(exam.RateB(), 1350.5);
    EXPECT_DOUBLE_EQ(exam.RateE(), 1800);
    EXPECT_EQ(exam.Status(), "A");
    // The master window edits these through the lookup; they come from the same row.
    EXPECT_EQ(exam.SectionID(), "OBU");
    EXPECT_EQ(exam.Section(), "OBSTETRIC ULTRASOUND");
    EXPECT_EQ(exam.ReportGroup(), "01");
    EXPECT_EQ(exam.ReportGroupName(), "OBSTETRIC SCANS");
    EXPECT_EQ(exam.Classification(), "A");
    // back() is the last statement sent, so the load itself is one stored procedure call carrying
    // the code as a quoted value.
    EXPECT_EQ(db.sent().back(), "RADIOLOGY..spMRI_LoadExamEntry 'WC001'");
}

TEST_F(LoadExamTest, NullRatesReadZero) {
    clsLoadExam exam(*conn);
    exam.LoadExam(QStringLiteral("WC009"));
    ASSERT_TRUE(exam.Found());
    // Null rate columns come back as 0 rather than failing the load.
    EXPECT_DOUBLE_EQ(exam.RateA(), 0);
    EXPECT_DOUBLE_EQ(exam.RateE(), 0);
    // A Null section reads as an empty string.
    EXPECT_EQ(exam.SectionID(), "");
}

TEST_F(LoadExamTest, AnUnknownCodeClearsFoundAndKeepsThePreviousExamination) {
    clsLoadExam exam(*conn);
    exam.LoadExam(QStringLiteral("WC001"));
    // This miss comes right after a hit, so the test can see what a failed load leaves behind.
    exam.LoadExam(QStringLiteral("NOPE"));
    EXPECT_FALSE(exam.Found());
    // Only Found changes on a miss; every field still holds WC001, so callers must check Found
    // before reading them.
    EXPECT_EQ(exam.ExamID(), "WC001");
    EXPECT_EQ(exam.Exam(), "PELVIC ULTRASOUND (OBSTETRIC)");
    EXPECT_DOUBLE_EQ(exam.RateA(), 1200);
    EXPECT_EQ(exam.Status(), "A");
}

TEST_F(LoadExamTest, TheFixedRateTestOpensThePriceOnlyForAnN) {
    clsLoadExam exam(*conn);
    const std::vector<std::pair<QString, bool>> cases = {
        {"WC001", true},   // "Y"
        {"WC009", true},   // Null
        {"WC007", false},  // "N"
        {"WC011", true},   // only an upper-case N opens the price
        {"NOPE", true},    // no row
    };
    // Traced: WC001 'Y' gives true, WC009 Null gives '' and true, WC007 'N' gives false, WC011 'n'
    // gives true, and NOPE has no row, which gives true.
    for (const auto& [code, fixed] : cases) EXPECT_EQ(exam.ISExamFixRate(QStringLiteral("WC"), code), fixed) << code.toStdString();
    // front() is the query for the first case, WC001; Fixrate passes through isnull, so a Null
    // rate compares as ''.
    EXPECT_EQ(db.sent().front(),
              "select isnull(Fixrate,'') [FixRate] from Build_File..tbcootherrevenue where OtherRevenueID = 'WC001'");
}

TEST_F(LoadExamTest, AnotherDepartmentsItemCountsAsFixedWithoutAQuery) {
    clsLoadExam exam(*conn);
    // With OX as the department, the answer is true even for WC007, whose own rate is open.
    EXPECT_TRUE(exam.ISExamFixRate(QStringLiteral("OX"), QStringLiteral("WC007")));
    // Nothing is sent for this answer; the database is not asked at all.
    EXPECT_TRUE(db.sent().empty());
}

TEST_F(LoadExamTest, AnInstanceRunsOnTheConnectionItWasMadeOn) {
    auto other = db.openAnother();
    std::vector<QString> seen;
    // The observer records every statement rendered on the second connection, apart from the
    // fixture's own log.
    other->setObserver([&](const db::Statement& s) { seen.push_back(s.render()); });
    clsLoadExam exam(*other);
    exam.LoadExam(QStringLiteral("WC001"));
    EXPECT_TRUE(exam.Found());
    // Exactly one statement went to the connection the instance was built on, and none reached the
    // fixture's log.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(db.sent().empty());
}

}  // namespace
