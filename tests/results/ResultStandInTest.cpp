// The embedded stand-in's result procedures, as the sheets call them.
#include "SheetFixture.h"
#include "db/Error.h"
#include "results/formatted/ResultStore.h"

using namespace results_test;

namespace {

class ResultStandIn : public SheetTest {
protected:
    void fileNumUpdate(const QString& revenue, const QString& fileNum, const QString& hospNum) {
        arranger->execute(db::proc("RADIOLOGY..spRadio_FileNumUpdate",
                                   {revenue, fileNum, hospNum, "MALONZO", "ERLINDA", "CRUZ"}));
    }
    // A store call with this many boxes, each holding its index.
    db::Statement storeCall(int boxes, const QString& request = kRequest) {
        results::ResultEntry e;
        e.requestNum = request;
        e.hospNum = kHospNum;
        e.examDate = e.today = e.resultDate = QDateTime(QDate(2024, 11, 3), QTime(9, 0));
        for (int i = 0; i < boxes; ++i) e.boxes << QString::number(i);
        return results::ResultStore::storeCall("RADIOLOGY..spOB_SaveResultWomens_OB", e);
    }
};

TEST_F(ResultStandIn, FileNumberUpdateRecordsANewNumberAndNeverTakesAnotherPatientsNumber) {
    // The control number is drawn by the result store call that follows (see ResultSavingTest).
    struct Case {
        const char* revenue;
        const char* fileNum;
        const char* expectControl;
        const char* expectOwner;
    } const cases[] = {
        {"WC", "10031", "41", "000200111"},  // her own number
        {"WC", "10077", "7", "000200999"},   // another patient's number stays hers
        {"WC", " 55555 ", "0", "000200111"}, // a new number is hers, no result filed under it yet (blanks cut)
        {"", "66666", "0", "000200111"},     // an empty revenue is the section's own series
        {"XM", "20444", "2", "000200111"},   // the mammography series
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileNum);
        fileNumUpdate(c.revenue, c.fileNum, kHospNum);
        const QString revenue = QString(c.revenue).isEmpty() ? "WC" : c.revenue;
        EXPECT_EQ(scalar("select ControlNum from RADIOLOGY..tbRadioFileNum where RevenueID = ? and FileNum = ?",
                         {revenue, QString(c.fileNum).trimmed()}), c.expectControl);
        EXPECT_EQ(scalar("select HospNum from RADIOLOGY..tbRadioFileNum where RevenueID = ? and FileNum = ?",
                         {revenue, QString(c.fileNum).trimmed()}), c.expectOwner);
    }
    const QString before = scalar("select count(*) from RADIOLOGY..tbRadioFileNum");
    fileNumUpdate("WC", "  ", kHospNum);  // no file number: nothing recorded
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbRadioFileNum"), before);
}

TEST_F(ResultStandIn, TheStoreTakesUpTo48BoxesAndASaveReplacesTheResultWhole) {
    arranger->execute(storeCall(48));
    EXPECT_EQ(scalar("select Result47 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "47");
    arranger->execute(storeCall(27));
    EXPECT_EQ(scalar("select Result26 from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "26");
    EXPECT_EQ(scalar("select ifnull(Result27, 'null') from RADIOLOGY..tbOBResult where RequestNum = '5001'"), "null");
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbOBResult"), "1");
    EXPECT_THROW(arranger->execute(storeCall(49)), db::Error);
    EXPECT_THROW(arranger->execute(storeCall(27, "")), db::Error);  // no request number
}

TEST_F(ResultStandIn, TheReloadGivesBoxesByPositionThenTheNamedColumns) {
    arranger->execute(storeCall(27));
    const db::Recordset rs = arranger->open(db::proc("RADIOLOGY..spOB_GetResultWomen_OB", {kRequest}));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(1), "0");
    EXPECT_EQ(rs.text(27), "26");
    EXPECT_TRUE(rs.isNull(28));
    for (const char* name : {"Interpretation", "SONOLOGISTID", "SONOLOGIST", "Remarks"})
        EXPECT_TRUE(rs.hasField(name)) << name;
    // The obstetric store's result is not the gynaecologic store's.
    EXPECT_TRUE(arranger->open(db::proc("RADIOLOGY..spOB_CheckIfWithResult", {kRequest, "T"})).isEmpty());
    EXPECT_FALSE(arranger->open(db::proc("RADIOLOGY..spOB_CheckIfWithResult", {kRequest, "O"})).isEmpty());
    EXPECT_TRUE(arranger->open(db::proc("RADIOLOGY..spOB_GetResultWomen", {kRequest})).isEmpty());
}

TEST_F(ResultStandIn, TheAuditLogKeepsWhoDidWhat) {
    arranger->execute(db::proc("BUILD_FILE..spBuild_LogUserUpdate", {"E1021", "", "SAVE RESULT; HOSPNUM:1; IDNUM:2"}));
    EXPECT_EQ(scalar("select EmployeeID || '|' || Department || '|' || Activity from BUILD_FILE..tbLogUser"),
              "E1021||SAVE RESULT; HOSPNUM:1; IDNUM:2");
    EXPECT_FALSE(scalar("select LogDate from BUILD_FILE..tbLogUser").isEmpty());
}

}  // namespace
