// Film counts of a request as the stand-in keeps them: whole numbers only, posted for requests
// that exist, read back with the request.
#include "FilmSession.h"

#include "db/Error.h"
#include "films/FilmRecords.h"

using filmtest::FilmSession;
using films::FilmRecord;
using films::FilmRecords;

// One row of the reading table: the text as typed and the count ReadFilmCount must give for it,
// where a negative expected value means the text must be refused.
struct CountCase {
    const char* typed;
    int expected;  // -1: no count
};

// Lets gtest name a failing case by its typed text in quotes, so the empty text shows as ""
// instead of nothing.
inline void PrintTo(const CountCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class FilmCountReading : public ::testing::TestWithParam<CountCase> {};

// Accepted texts must give exactly the expected count and refused ones an empty optional; the
// ASSERT stops the case before an empty optional is dereferenced.
TEST_P(FilmCountReading, AcceptsWholeNumbersOnly) {
    const auto read = films::ReadFilmCount(QString::fromLatin1(GetParam().typed));
    if (GetParam().expected < 0) EXPECT_FALSE(read.has_value()) << GetParam().typed;
    else {
        ASSERT_TRUE(read.has_value()) << GetParam().typed;
        EXPECT_EQ(*read, GetParam().expected);
    }
}

// Traced through the cases: the empty text reads as 0, spaces around the digits are trimmed (" 7 "
// gives 7), 32767 is still taken while 32768 is refused, and any sign, decimal point, inner space
// or trailing letter makes the whole text refused.
INSTANTIATE_TEST_SUITE_P(Cases, FilmCountReading,
                         ::testing::Values(CountCase{"", 0}, CountCase{"0", 0}, CountCase{"12", 12}, CountCase{" 7 ", 7},
                                           CountCase{"32767", 32767}, CountCase{"32768", -1}, CountCase{"99999", -1},
                                           CountCase{"abc", -1}, CountCase{"12abc", -1}, CountCase{"1 2", -1},
                                           CountCase{"-3", -1}, CountCase{"2.5", -1}, CountCase{"+4", -1}));

// A count is written as the text passed to the procedure: a space stands where the plus sign would
// be, so 12 gives " 12" and -3 keeps its minus; the ' 2',' 0' arguments in the next test are this
// form.
TEST(FilmCountValue, IsWrittenAsTheSignedNumberText) {
    EXPECT_EQ(films::FilmCountValue(0), " 0");
    EXPECT_EQ(films::FilmCountValue(12), " 12");
    EXPECT_EQ(films::FilmCountValue(-3), "-3");
}

class FilmRecordsTest : public FilmSession {};

// Posting Used counts sends one update call: an empty first argument, the request number, then the
// seven counts in size order; load gives them back as plain digits without the leading space.
TEST_F(FilmRecordsTest, FilmsUsedArePostedAndReadBackWithTheRequest) {
    FilmRecords records(SQLConnection());
    records.post(FilmRecord::Used, QStringLiteral("1001"), {2, 0, 1, 0, 0, 0, 3});
    EXPECT_EQ(db.sent().back(), "RADIOLOGY..spRadio_UpdateFilmsUsed '','1001',' 2',' 0',' 1',' 0',' 0',' 0',' 3'");
    // Film1, Film3 and Film7 held the only nonzero counts 2, 1 and 3, so one joined read checks
    // that each count went to its own position.
    EXPECT_EQ(scalar("select Film1 || ',' || Film3 || ',' || Film7 from RADIOLOGY..tbKRAVRequest where RequestNum = 1001"), "2,1,3");

    // load returns the request's patient and examination along with the counts, so one call serves
    // as the header and the counts of the film dialog.
    const films::RequestFilms back = records.load(FilmRecord::Used, QStringLiteral("1001"));
    ASSERT_TRUE(back.Found);
    EXPECT_EQ(back.HospNum, "000104512");
    EXPECT_EQ(back.IDNum, "2410115");
    EXPECT_EQ(back.LastName, "DIMACULANGAN");
    EXPECT_EQ(back.Code, "WC001");
    EXPECT_EQ(back.Description, "PELVIC ULTRASOUND (OBSTETRIC)");
    EXPECT_EQ(back.Counts, (std::array<QString, 7>{"2", "0", "1", "0", "0", "0", "3"}));
}

// Wasted counts live in tbKRAVFilmWaste, one row per request, and never touch the Film columns of
// the request row.
TEST_F(FilmRecordsTest, FilmsWastedAreKeptApartFromTheFilmsUsed) {
    FilmRecords records(SQLConnection());
    // Nothing wasted yet: the counts read as "0".
    EXPECT_EQ(records.load(FilmRecord::Wasted, QStringLiteral("1002")).Counts[0], "0");
    // Before this post no waste row exists, yet the load above already read "0" for every size.
    records.post(FilmRecord::Wasted, QStringLiteral("1002"), {0, 4, 0, 0, 0, 0, 0});
    // The second post replaces the first: size 2 reads back 5, not 4 plus 5, and the waste table
    // still holds one row for the request.
    records.post(FilmRecord::Wasted, QStringLiteral("1002"), {1, 5, 0, 0, 0, 0, 0});  // corrected, not added
    // front() is the first statement of the test, the load on the line above the first post, so
    // loading Wasted counts uses the waste procedure.
    EXPECT_EQ(db.sent().front(), "RADIOLOGY..spRadio_LoadRequest_Waste '','1002'");
    const films::RequestFilms back = records.load(FilmRecord::Wasted, QStringLiteral("1002"));
    EXPECT_EQ(back.Counts[0], "1");
    EXPECT_EQ(back.Counts[1], "5");
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbKRAVFilmWaste where RequestNum = 1002"), "1");
    EXPECT_EQ(scalar("select Film2 from RADIOLOGY..tbKRAVRequest where RequestNum = 1002"), "0");
}

// For a request that does not exist, load only reports Found as false, while a post of either kind
// throws db::Error; the last check shows the failed waste post left no row behind.
TEST_F(FilmRecordsTest, ARequestThatIsNotFoundGetsNoFilmRecord) {
    FilmRecords records(SQLConnection());
    EXPECT_FALSE(records.load(FilmRecord::Used, QStringLiteral("9999")).Found);
    EXPECT_THROW(records.post(FilmRecord::Wasted, QStringLiteral("9999"), {1, 0, 0, 0, 0, 0, 0}), db::Error);
    EXPECT_THROW(records.post(FilmRecord::Used, QStringLiteral("9999"), {1, 0, 0, 0, 0, 0, 0}), db::Error);
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbKRAVFilmWaste where RequestNum = 9999"), "0");
}

// The procedure is called directly, skipping ReadFilmCount and FilmCountValue, so the database's
// own check is tested: a decimal, a negative, a letter and a value past the accepted range each
// throw.
TEST_F(FilmRecordsTest, TheStandInRefusesCountsThatAreNotWholeNumbers) {
    for (const char* bad : {"2.5", "-1", "x", "40000"}) {
        EXPECT_THROW(SQLConnection().execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_UpdateFilmsUsed"),
                                                      {QString(), QStringLiteral("1001"), QString::fromLatin1(bad), QStringLiteral(" 0"),
                                                       QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 0"),
                                                       QStringLiteral(" 0"), QStringLiteral(" 0")})),
                     db::Error)
            << bad;
    }
    // After all four refused calls Film1 of request 1001 still reads 0, so no refused call wrote
    // anything.
    EXPECT_EQ(scalar("select Film1 from RADIOLOGY..tbKRAVRequest where RequestNum = 1001"), "0");
}

// RequestMasterQuery takes a search mode and a text: mode 1 searches last names, the text is
// trimmed but kept in its case, and the section code WC is added; column 0 is the hospital number
// and column 4 the patient's latest request.
TEST_F(FilmRecordsTest, RequestListsFindPatientsWithTheirLatestRequestAndTheirRequests) {
    db::Recordset patients = SQLConnection().open(films::RequestMasterQuery(1, QStringLiteral(" mala ")));
    EXPECT_EQ(db.sent().back(), "RADIOLOGY..spRadio_RequestMaster '1','WC','mala'");
    ASSERT_EQ(patients.recordCount(), 1);
    EXPECT_EQ(patients.text(0), "000104513");
    EXPECT_EQ(patients.text(4), "1003");

    // Mode 0 searches by admission number; column 1 of the found patient is the last name.
    db::Recordset byAdmission = SQLConnection().open(films::RequestMasterQuery(0, QStringLiteral("2410115")));
    ASSERT_EQ(byAdmission.recordCount(), 1);
    EXPECT_EQ(byAdmission.text(1), "DIMACULANGAN");

    // The cancelled request of a patient is not listed.
    db::Recordset requests = SQLConnection().open(films::RequestFileQuery(QStringLiteral("000104519")));
    // A patient whose only request is cancelled gets an empty list, not an error.
    EXPECT_EQ(requests.recordCount(), 0);
    requests = SQLConnection().open(films::RequestFileQuery(QStringLiteral("000104513")));
    ASSERT_EQ(requests.recordCount(), 2);
    // With two requests the newer one, 1003, comes first.
    EXPECT_EQ(requests.text(0), "1003");  // latest first
}
