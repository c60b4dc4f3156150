// The shared routines: server date, key filter, doctor title, file test, elapsed time.
#include "common/ElapseTimer.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "common/CivilStatusAndSex.h"
#include "common/StoredProcs.h"
#include "components/TALVOR_User.h"
#include "db/Procedures.h"
#include "support/Session.h"
#include "vb/Runtime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// CurrentUser logged in on a test database for the length of a test, as the start-up leaves it.
using LoggedIn = support::SessionTest;

// The server clock is fixed, so the text must be that day in month/day/year form. Exactly one
// statement may reach the server, and its text is checked word for word.
TEST_F(LoggedIn, ServerDateIsTheServersDateAsMonthDayYearWithLeadingZeros) {
    db::setServerClock([] { return QDateTime(QDate(2031, 3, 5), QTime(23, 59)); });
    EXPECT_EQ(StoredProcs(SQLConnection()).GetServerDateText(), QStringLiteral("03/05/2031"));
    ASSERT_EQ(session.sent().size(), 1u);
    EXPECT_EQ(session.sent().front(), QStringLiteral("Select convert(varchar(10),getdate(),101) as DateToday"));
}

// Key codes are Latin-1. 0xF1 (ñ) becomes 0xD1 (Ñ). 0xDF (ß) has no single capital and stays as it
// is, and control keys such as 13, 8 and 27 pass through.
TEST(UpperCaseKey, LettersComeBackCapitalAndOtherKeysUnchanged) {
    struct Case { int in; int out; };
    for (const Case& c : {Case{'a', 'A'}, Case{'z', 'Z'}, Case{'A', 'A'}, Case{'5', '5'}, Case{13, 13}, Case{8, 8}, Case{27, 27},
                          Case{' ', ' '}, Case{'\'', '\''}, Case{0xF1, 0xD1} /* n with tilde */, Case{0xDF, 0xDF} /* sharp s */})
        EXPECT_EQ(UpperCaseKey(c.in), c.out) << c.in;
}

// A stored civil-status code is one digit; what the options and the words make of any other text.
TEST(CivilStatus, StoredCodesReadAsTheirOptionAndNothingElseDoes) {
    struct Case { const char* code; int option; };
    // Only one digit from 0 to 5, after blanks are trimmed, is a code: " 3 " reads as 3. "05",
    // "6", "-1" and an empty text all give -1.
    for (const Case c : {Case{"0", 0}, Case{"1", 1}, Case{"5", 5}, Case{" 3 ", 3}, Case{"", -1}, Case{"6", -1}, Case{"05", -1},
                         Case{"-1", -1}, Case{"S", -1}})
        EXPECT_EQ(CivilStatusAndSex::CivilStatusOption(QString::fromLatin1(c.code)), c.option) << "'" << c.code << "'";
    // Options outside the list, such as -1 or 6, have no word and give "".
    EXPECT_EQ(CivilStatusAndSex::CivilStatusWord(3), "WIDOW/ER");
    EXPECT_EQ(CivilStatusAndSex::CivilStatusWord(-1), "");
    EXPECT_EQ(CivilStatusAndSex::CivilStatusWord(6), "");
}

// A NULL or empty title gives "M.D.", and so do an unknown ID and an ID carrying quotes. A stored
// title is returned exactly as stored, blanks and lower case included.
TEST_F(LoggedIn, DoctorTitleIsTheStoredTitleOrMD) {
    session.exec(QStringLiteral("insert into BUILD_FILE.tbCoDoctor (DoctorID, LastName, Title) values "
                           "('D1', 'ONE', 'M.D., FPOGS'), ('D2', 'TWO', NULL), ('D3', 'THREE', ''), ('D4', 'FOUR', ' m.d., dpogs ')"));
    struct Case { const char* id; const char* title; };
    for (const Case& c : {Case{"D1", "M.D., FPOGS"}, Case{"D2", "M.D."}, Case{"D3", "M.D."}, Case{"D4", " m.d., dpogs "},
                          Case{"NOBODY", "M.D."}, Case{"D1' or '1'='1", "M.D."}})
        EXPECT_EQ(ModFunc(SQLConnection()).GetDoctorTitle(QString::fromLatin1(c.id)), QString::fromLatin1(c.title)) << c.id;
}

// Once the connection is closed, the lookup gives the default "M.D." instead of an error.
TEST_F(LoggedIn, DoctorTitleIsMDWhenTheDatabaseCannotBeReached) {
    session.exec(QStringLiteral("insert into BUILD_FILE.tbCoDoctor (DoctorID, Title) values ('D1', 'M.D., FPOGS')"));
    const ModFunc routines(SQLConnection());
    EXPECT_EQ(routines.GetDoctorTitle(QStringLiteral("D1")), QStringLiteral("M.D., FPOGS"));
    ::session().CurrentUser->SQLConnection()->close();
    EXPECT_EQ(routines.GetDoctorTitle(QStringLiteral("D1")), QStringLiteral("M.D."));
}

// A directory and an empty path do not count as files.
TEST(FileExists, OnlyAnExistingFileCounts) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("ChargeSlipNew.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FileExists(dir.filePath(QStringLiteral("ChargeSlipNew.rpt"))));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("Missing.rpt"))));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(QString()));
}

// Each start lies the given number of seconds before now. Mode 1 gives the seconds part in two
// digits, so 65 gives "05". Mode 3 gives whole hours, so 7300 gives "2". Mode 4 spells out all
// parts, so 3725 gives "1 hr 2 min 05". Modes 0 and 5 give "".
TEST(ElapseTimer, FormatsTheElapsedSecondsByMode) {
    const QDateTime now(QDate(2024, 6, 1), QTime(12, 0, 0));
    struct Case { int seconds; int mode; const char* text; };
    const Case cases[] = {
        {65, 1, "05"},      {5, 1, "05"},     {7500, 2, "125"},          {3600, 2, "00"},         {3599, 2, "59"},
        {7300, 3, "2"},     {59, 3, "0"},     {5, 4, "05"},              {59, 4, "59"},           {60, 4, "1 min 00"},
        {125, 4, "2 min 05"}, {3725, 4, "1 hr 2 min 05"}, {3909, 4, "1 hr 5 min 09"}, {7200, 4, "2 hr 0 min 00"},
        {100, 0, ""},       {100, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElapseTimer::Elapsed(now.addSecs(-c.seconds), c.mode, now), QString::fromLatin1(c.text)) << c.seconds << " mode " << c.mode;
    // A start that is no date gives nothing; a text date is read.
    EXPECT_EQ(ElapseTimer::Elapsed(QStringLiteral("not a date"), 4, now), QString());
    EXPECT_EQ(ElapseTimer::Elapsed(QVariant(), 4, now), QString());
    // The text date is 125 seconds before now, which mode 4 writes as "2 min 05".
    EXPECT_EQ(ElapseTimer::Elapsed(QStringLiteral("06/01/2024 11:57:55"), 4, now), QStringLiteral("2 min 05"));
    // Against the workstation's clock.
    vb::setWorkstationClock([] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); });
    EXPECT_EQ(ElapseTimer().Elapsed(QStringLiteral("06/01/2024 10:57:55"), 4), QStringLiteral("1 hr 2 min 05"));
    vb::setWorkstationClock({});
}

// Section WC has two 'P' rows, one 'S' row, and XR has a 'P' row. Only WC's two pending rows
// count, so the total is 2.
TEST_F(LoggedIn, PendingRequestsQueryAsksForTheSectionsCount) {
    session.exec(QStringLiteral("insert into STATION.tbNurseRequest (RevenueID, Status) values ('WC', 'P'), ('WC', 'P'), ('WC', 'S'), ('XR', 'P')"));
    EXPECT_EQ(StoredProcs::PendingRequestsQuery().render(), QStringLiteral("RADIOLOGY..spRadio_CheckPending 'WC'"));
    db::Recordset rs = SQLConnection().open(StoredProcs::PendingRequestsQuery());
    EXPECT_EQ(rs.number("TotalPending"), 2);
}
