// Walk-in numbers: how the next number follows the stored last one, the draw past numbers on
// file, a number whose registration is refused spent for good, and two processes drawing at once.
#include "WalkInFixture.h"

#include "cash/WalkInPatients.h"
#include "common/Globals.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "safety/SafetyFixture.h"

#include <QSet>

using cash::WalkInPatients;
using cash::WalkInRecord;
using walkin_test::WalkInTest;

namespace {

WalkInRecord someone(const QString& last = QStringLiteral("SANTOS")) {
    WalkInRecord r;
    r.LastName = last;
    r.FirstName = QStringLiteral("AMELIA");
    r.BirthDate = QStringLiteral("02/29/1992");
    r.Sex = QStringLiteral("F");
    r.CivilStatusId = QStringLiteral("1");
    return r;
}

TEST(WalkInNumber, FollowsTheStoredLastNumber) {
    struct Case {
        const char* stored;
        const char* next;
    };
    for (const Case& c : {Case{"W0099", "W100"},  // leading zeros are not kept
                          Case{"W", "W1"},        // the prefix alone
                          Case{" 12", "13"},      // a blank first: no prefix
                          Case{"", "1"},
                          Case{"W1 0 4", "W105"},  // blanks in the counter are ignored
                          Case{"WABC", "W1"},      // no number: counts as 0
                          Case{"W12X7", "W13"},    // the number the rest begins with
                          Case{" W5", "1"}}) {     // the prefix is the blank; "W5" begins with no number
        EXPECT_EQ(WalkInPatients::NextNumber(QString::fromLatin1(c.stored)), QString::fromLatin1(c.next)) << c.stored;
    }
    EXPECT_THROW(WalkInPatients::NextNumber(QStringLiteral("W1234567890123456789")), db::Error);
}

TEST_F(WalkInTest, ADrawPassesOverNumbersOnFileAndTheCounterEndsOnTheNumberGiven) {
    session.exec(QStringLiteral(
        "insert into PATIENT_DATA..tbCashPatient (HospNum, Age) values ('W100', '1'), ('W101', '2');"));
    EXPECT_EQ(WalkInPatients(SQLConnection()).GetNewWalkInNumber(), "W102");
    db::Recordset row = session.query(QStringLiteral("select lastopd, transnum from PATIENT_DATA..tbLastWalkInNum"));
    EXPECT_EQ(row.text("lastopd"), "W102");
    EXPECT_EQ(row.text("transnum"), "102");
    EXPECT_EQ(WalkInPatients(SQLConnection()).GetNewWalkInNumber(), "W103");
}

TEST_F(WalkInTest, ACounterWithoutItsRowIsNamedAndNothingIsRegistered) {
    session.exec(QStringLiteral("delete from PATIENT_DATA..tbLastWalkInNum;"));
    try {
        WalkInPatients(SQLConnection()).Register(someone());
        ADD_FAILURE() << "registered without a counter";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains("tbLastWalkInNum")) << e.message().toStdString();
    }
    EXPECT_EQ(walkIns(), 0);
}

// A number whose registration does not go through is spent, never drawn again: the counter stays
// on it, nothing of the record is written, and the next registration gets the next number.
TEST_F(WalkInTest, ARegistrationTheServerRefusesSpendsItsNumber) {
    session.arranging->execute(db::sql(QStringLiteral("create trigger PATIENT_DATA.trRefuse after insert on tbCashPatient "
                                                      "begin select raise(abort, 'refused by the server'); end")));
    EXPECT_THROW(WalkInPatients(SQLConnection()).Register(someone()), db::Error);
    EXPECT_EQ(counter(), "W100");
    EXPECT_EQ(walkIns(), 0);  // nothing half written
    session.exec(QStringLiteral("drop trigger PATIENT_DATA.trRefuse;"));
    EXPECT_EQ(WalkInPatients(SQLConnection()).Register(someone()), "W101");
}

// No box is required of a registration (the window asks about what looks wrong): a record without
// a first name or a birth date is registered as given, a birth date that is no date as typed.
TEST_F(WalkInTest, ARecordIsRegisteredAsGivenWhateverItLacks) {
    WalkInRecord noFirst = someone();
    noFirst.FirstName = QStringLiteral("  ");
    WalkInRecord ageOnly = someone();
    ageOnly.BirthDate.clear();
    ageOnly.Age = QStringLiteral("41");
    WalkInRecord notADate = someone();
    notADate.BirthDate = QStringLiteral("MARCH 1990");
    notADate.Age.clear();
    for (const WalkInRecord& r : {noFirst, ageOnly, notADate}) WalkInPatients(SQLConnection()).Register(r);
    const std::vector<QString> sent = session.sentStarting(QStringLiteral("RADIOLOGY..spRadio_AddCashPatient"));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].startsWith("RADIOLOGY..spRadio_AddCashPatient 'W100','SANTOS','  ',")) << sent[0].toStdString();
    EXPECT_TRUE(sent[1].endsWith(",'','1','41','F'")) << sent[1].toStdString();
    EXPECT_TRUE(sent[2].endsWith(",'MARCH 1990','1','','F'")) << sent[2].toStdString();
    EXPECT_EQ(counter(), "W102");
}

// The draw re-checks the walk-ins alone: a number some other register of the hospital holds is
// the database's to refuse. Within the one registration such a number is passed over, spent for
// good, and the next one registered; the numbers on file keep their patients, and the numbers
// passed over are said. A run of numbers on file longer than the bound registers nothing and says
// why, its numbers spent all the same.
TEST_F(WalkInTest, NumbersTheDatabaseRefusesArePassedOverWithinOneRegistration) {
    session.exec(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) values "
                                "('W100', 'OTHER', 'PATIENT'), ('W101', 'OTHER', 'TWO'), ('W102', 'OTHER', 'THREE');"));
    QStringList passedOver;
    EXPECT_EQ(WalkInPatients(SQLConnection()).Register(someone(), &passedOver), "W103");
    EXPECT_EQ(passedOver, QStringList({"W100", "W101", "W102"}));
    EXPECT_EQ(counter(), "W103");
    EXPECT_EQ(walkIns(), 1);
    EXPECT_EQ(stored(QStringLiteral("W103")).text("LastName"), "SANTOS");
    EXPECT_EQ(session.sentStarting(QStringLiteral("RADIOLOGY..spRadio_AddCashPatient")).size(), 4u);
    EXPECT_TRUE(session.sentStarting(QStringLiteral("SELECT COUNT(*) AS RecCount FROM PATIENT_DATA..tbMaster")).empty());
    EXPECT_EQ(session.scalar(QStringLiteral("select FirstName from PATIENT_DATA..tbMaster where HospNum = 'W101'")), "TWO");
    // The next registration, at a second workstation, then at this one: nothing passed over.
    EXPECT_EQ(WalkInPatients(*session.arranging).Register(someone(QStringLiteral("REYES"))), "W104");
    EXPECT_EQ(WalkInPatients(SQLConnection()).Register(someone(QStringLiteral("CRUZ")), &passedOver), "W105");
    EXPECT_TRUE(passedOver.isEmpty());

    // Twenty numbers on file in a row: the registration gives up, registering nothing.
    for (int n = 106; n < 126; ++n)
        session.exec(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) values ('W%1', 'OTHER', 'ONE');").arg(n));
    try {
        WalkInPatients(SQLConnection()).Register(someone(QStringLiteral("LIM")));
        ADD_FAILURE() << "registered under a number on file";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains("W125")) << e.message().toStdString();
    }
    EXPECT_EQ(counter(), "W125");
    EXPECT_EQ(walkIns(), 3);
}

// A birth date is written with its full year (a year of two digits read as the window reads it for
// the age); the age goes as typed, an empty one empty.
TEST_F(WalkInTest, TheBirthDateIsWrittenInFullAndTheAgeAsTyped) {
    struct Case {
        const char* birth;
        const char* age;
        const char* sent;
    };
    const Case cases[] = {
        {"3/5/1990", "", "'03/05/1990','1','','F'"},
        {"03/05/45", "", "'03/05/1945','1','','F'"},
        {"3/5/1990", "34", "'03/05/1990','1','34','F'"},
    };
    for (const Case& c : cases) {
        WalkInRecord r = someone();
        r.BirthDate = QString::fromLatin1(c.birth);
        r.Age = QString::fromLatin1(c.age);
        WalkInPatients(SQLConnection()).Register(r);
        const QString sent = session.sentStarting(QStringLiteral("RADIOLOGY..spRadio_AddCashPatient")).back();
        EXPECT_TRUE(sent.endsWith(QString::fromLatin1(c.sent))) << c.birth << " " << c.age << ": " << sent.toStdString();
    }
}

// A registered walk-in is one record that every lookup reads: the cash patient selection's walk-in
// search finds her with her names, address and age, and the master update loads the same.
TEST_F(WalkInTest, ARegisteredWalkInIsFoundByTheCashSearchAndTheMasterUpdate) {
    WalkInRecord r = someone(QStringLiteral("MAGSAYSAY"));
    r.Address1 = QStringLiteral("12 MABINI ST.");
    r.ZipCode = QStringLiteral("6001");
    r.Age = QStringLiteral("32");
    const QString number = WalkInPatients(SQLConnection()).Register(r);
    db::Recordset found = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spRadio_CashPatient"), {QStringLiteral("MAGSAY")}));
    ASSERT_FALSE(found.eof());
    // Read by place, as the cash patient selection reads it: hospital number, first name, house
    // and street, town, age.
    EXPECT_EQ(found.text(0), number);
    EXPECT_EQ(found.text(3), "AMELIA");
    EXPECT_EQ(found.text(5), "12 MABINI ST.");
    EXPECT_EQ(found.text(7), "MARISOL CITY, ISLA VERDE");
    EXPECT_EQ(found.text(9), "32");
    const std::optional<WalkInRecord> loaded = WalkInPatients(SQLConnection()).Load(number);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->LastName, "MAGSAYSAY");
    EXPECT_EQ(loaded->Address3, "MARISOL CITY, ISLA VERDE");
}

// Two workstations: processes of their own on one store, let go at one moment, each registering
// walk-ins as fast as it can. Every walk-in gets a number of its own and the counter ends on the
// highest.
TEST(WalkInProcesses, TwoProcessesRegisteringAtOnceNeverShareANumber) {
    safety::Folder f;
    hospital::install(hospital::Data::SchemaOnly);
    safety::openStore(f.path());
    constexpr int kEach = 40;
    const QString go = f.tmp.filePath(QStringLiteral("go"));
    const QMap<QString, QString> env{{"NESTOVIA_SAFETY_DIR", f.path()}, {"NESTOVIA_WALKINS", QString::number(kEach)}, {"NESTOVIA_WALKIN_GO", go}};
    auto a = safety::startChild(QStringLiteral("RegistersWalkIns"), env);
    auto b = safety::startChild(QStringLiteral("RegistersWalkIns"), env);
    // Both have opened the store before either draws.
    const QStringList numbers = safety::runTogether({a.get(), b.get()}, go, "walk-in ");
    ASSERT_EQ(numbers.size(), 2 * kEach);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * kEach) << numbers.join(' ').toStdString();
    auto c = safety::openStore(f.path());
    EXPECT_EQ(safety::count(*c, QStringLiteral("PATIENT_DATA..tbCashPatient")), 2 * kEach);
    EXPECT_EQ(c->open(db::sql(QStringLiteral("select lastopd from PATIENT_DATA..tbLastWalkInNum"))).text("lastopd"),
              QStringLiteral("W%1").arg(2 * kEach));
}

TEST(Child, RegistersWalkIns) {
    if (!safety::isChild()) GTEST_SKIP() << "run by another test";
    hospital::install(hospital::Data::SchemaOnly);
    auto c = safety::openStore(safety::childArgument("NESTOVIA_SAFETY_DIR"));
    const int count = safety::childArgument("NESTOVIA_WALKINS").toInt();
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFile::exists(safety::childArgument("NESTOVIA_WALKIN_GO"))) QThread::msleep(1);
    for (int i = 0; i < count; ++i) {
        const QString number = WalkInPatients(*c).Register(someone(QStringLiteral("PROCESS %1").arg(QCoreApplication::applicationPid())));
        std::printf("walk-in %s\n", qPrintable(number));
        std::fflush(stdout);
    }
}

}  // namespace
