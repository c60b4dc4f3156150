// The stand-in shaped as the hospital's server answers: a described procedure gives only what the
// program may read of it, and the stand-in's own tables and columns are names the server does not
// know, so a road that leans on them fails here as it would there.
#include "db/Connection.h"
#include "db/ServerShape.h"
#include "support/ReplacedProcedure.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using support::TestDatabase;

namespace {

std::unique_ptr<db::Connection> serverShaped(const TestDatabase& store) {
    db::EmbeddedOptions o;
    o.dataDir = store.dataDir();
    o.serverShaped = true;
    return db::Connection::openEmbedded(o);
}

QString failureOf(db::Connection& conn, const db::Statement& statement) {
    try {
        conn.open(statement);
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

struct TestDatabaseWithRequest : TestDatabase {
    TestDatabaseWithRequest() {
        exec(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, ExamID, Description, Status, FormType) "
                            "values (5001, 'C0001W', '000123', '12345', 'WC', 'US01', 'PELVIC ULTRASOUND', 'W', '');"
                            "insert into BILLING.tbCashAssessment (AssessNum, HospNum, RevenueID, ItemID, Ornumber, Status) "
                            "values ('A100', '000123', 'WC', 'US01', 'OR555', '')"));
    }
};

TEST(ServerShape, ADescribedProcedureGivesOnlyWhatTheProgramMayReadAndHidesTheNamesOfColumnsReadByPlace) {
    TestDatabaseWithRequest store;
    auto server = serverShaped(store);

    db::Recordset request = server->open(db::proc("RADIOLOGY..spOB_LoadRequest", {"5001"}));
    ASSERT_FALSE(request.eof());
    EXPECT_EQ(request.text("Code"), "US01");
    EXPECT_EQ(request.text("Description"), "PELVIC ULTRASOUND");
    EXPECT_FALSE(request.hasField("FormType"));
    // The stand-in itself gives the extra column.
    EXPECT_TRUE(store.conn().open(db::proc("RADIOLOGY..spOB_LoadRequest", {"5001"})).hasField("FormType") || support::serverShaped());

    db::Recordset saved = server->open(db::proc("RADIOLOGY..spOB_GetResultWomen_OB", {"5001"}));
    EXPECT_EQ(saved.fieldName(0), db::shape::hiddenName(0));
    EXPECT_FALSE(saved.hasField("RequestNum"));
    EXPECT_TRUE(saved.hasField("Interpretation"));
    EXPECT_TRUE(saved.hasField("SONOLOGIST"));
    EXPECT_FALSE(saved.hasField("SavedAt"));
    EXPECT_FALSE(saved.hasField("FiledControlNum"));
    EXPECT_EQ(saved.fieldCount(), 1 + 48 + 4);
}

// The obstetric store's 47th and 48th box columns are the database's to give: given where the
// stand-in's row has them, left out where it has not, the named columns then standing two places
// earlier (as on a server that keeps 46 box columns).
TEST(ServerShape, AnOptionalColumnIsGivenWhereTheStandInHasItAndLeftOutWhereNot) {
    TestDatabaseWithRequest store;
    auto server = serverShaped(store);
    const QString procedure = QStringLiteral("RADIOLOGY..spOB_GetResultWomen_OB");
    for (const bool given : {true, false}) {
        SCOPED_TRACE(given);
        const auto original = db::registeredProcedure(procedure);
        ASSERT_TRUE(original);
        support::ReplacedProcedure fewer(procedure, 1, 1, [&](db::ProcCall& c) {
            const db::Recordset rows = original->fn(c);
            std::vector<int> kept;
            QStringList names;
            for (int i = 0; i < rows.fieldCount(); ++i)
                if (given || (rows.fieldName(i) != "Result46" && rows.fieldName(i) != "Result47")) {
                    kept.push_back(i);
                    names << rows.fieldName(i);
                }
            return rows.columnsAt(kept, names);
        });
        const db::Recordset saved = server->open(db::proc(procedure, {"5001"}));
        EXPECT_EQ(saved.fieldCount(), 1 + (given ? 48 : 46) + 4);
        EXPECT_EQ(saved.fieldIndex("Interpretation"), given ? 49 : 47);
    }
    // A column that is not optional is a fault of the stand-in when missing.
    support::ReplacedProcedure none(procedure, 1, 1, [](db::ProcCall&) { return db::Recordset({"Interpretation"}, {QVariant()}); });
    EXPECT_NE(failureOf(*server, db::proc(procedure, {"5001"})), QString());
}

TEST(ServerShape, StatementsNamingTheStandInsOwnTablesOrColumnsFailInTheServersWords) {
    TestDatabaseWithRequest store;
    auto server = serverShaped(store);
    const struct {
        const char* statement;
        const char* failure;  // "" where the server answers
    } cases[] = {
        {"select HospNum, Ornumber, Printed, refnum from BILLING..tbCashAssessment where HospNum = '000123'", ""},
        {"select AssessNum from BILLING..tbCashAssessment", "Invalid column name 'AssessNum'."},
        {"select HospNum from BILLING..tbCashAssessment where ItemID = 'US01'", "Invalid column name 'ItemID'."},
        {"update BILLING..tbCashAssessment set Status = 'T' where Ornumber = 'OR555'", "Invalid column name 'Status'."},
        {"insert into BILLING..tbCashAssessment (HospNum, RevenueID) values ('1', 'WC')", "Invalid column name 'RevenueID'."},
        {"select RequestNum from RADIOLOGY..tbKRAVRequest where RefNum = 'C0001W' and ExamID = 'US01'", "Invalid column name 'ExamID'."},
        {"SELECT COUNT(*) AS RecCount FROM PATIENT_DATA..tbMaster WHERE HospNum = '000123'", "Invalid object name 'PATIENT_DATA..tbMaster'."},
        {"update STATION..tbNurseRequest set Status = 'S' where RequestNum = '1'", "Invalid object name 'STATION..tbNurseRequest'."},
        {"delete from STATION..tbNurseRequest", "Invalid object name 'STATION..tbNurseRequest'."},
        // Tables and columns of the stand-in's own that no road of the program names.
        {"select VerifyDate from RADIOLOGY..tbKRAVResult", "Invalid column name 'VerifyDate'."},
        {"select RequestValue from RADIOLOGY..tbKRAVRequest", "Invalid column name 'RequestValue'."},
        {"select count(*) from RADIOLOGY..tbRadioFileNum", "Invalid object name 'RADIOLOGY..tbRadioFileNum'."},
        {"select count(*) from STATION..tbNurseLogBook", "Invalid object name 'STATION..tbNurseLogBook'."},
        {"select Code from RADIOLOGY..tbOBInterpretation where SectionID = 'H'", "Invalid column name 'SectionID'."},
        {"insert into RADIOLOGY..tbKRAVOPD values (5, '0')", "Column name or number of supplied values does not match table definition."},
        // A table of the program's own is the program's whole.
        {"select UserID, PasswordHash, EmployeeCode from PASSWORD..tbUserAccount", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(failureOf(*server, db::sql(QString::fromUtf8(c.statement))), QString::fromUtf8(c.failure));
    }
    // None of it was written.
    EXPECT_EQ(store.scalar("select Status from BILLING..tbCashAssessment where Ornumber = 'OR555'"), "");
    EXPECT_EQ(store.scalar("select count(*) from BILLING..tbCashAssessment"), "1");
}

TEST(ServerShape, ASelectOfEveryColumnLeavesTheStandInsOwnOutAndItsRowIsWrittenBackWithoutThem) {
    TestDatabaseWithRequest store;
    auto server = serverShaped(store);

    db::Recordset row = server->open(db::sql("Select * from Radiology..tbKRAVRequest where requestNum = ?", {"5001"}));
    ASSERT_FALSE(row.eof());
    EXPECT_TRUE(row.hasField("FormType"));
    EXPECT_TRUE(row.hasField("RefNum"));
    EXPECT_FALSE(row.hasField("ExamID"));
    EXPECT_FALSE(row.hasField("Status"));
    row.setValue("FormType", "OB");
    row.update();

    EXPECT_EQ(store.scalar("select FormType || '/' || ExamID || '/' || Status from RADIOLOGY.tbKRAVRequest where RequestNum = 5001"), "OB/US01/W");
}

// A stand-in procedure of the test's own under a name: what it gives, and whether it ran.
struct Stub {
    db::Recordset rows;
    bool ran = false;
    support::ReplacedProcedure replaced;
    Stub(const char* name, db::Recordset given)
        : rows(std::move(given)), replaced(QString::fromLatin1(name), 0, 3, [this](db::ProcCall&) {
              ran = true;
              return rows;
          }) {}
};

db::Recordset rowOf(const QStringList& columns) {
    std::vector<QVariant> cells;
    for (const QString& c : columns) cells.emplace_back(c.toLower());
    return db::Recordset(columns, std::move(cells));
}

TEST(ServerShape, ProceduresAnswerExactlyAsDescribed) {
    TestDatabase store;
    auto server = serverShaped(store);
    const struct {
        const char* procedure;
        QStringList given;       // the stand-in's columns (the row holds each name in small letters)
        QVariantList values;     // sent
        QStringList names;       // the server-shaped columns' names ("" where refused)
        QString row;             // their values, joined by '|'
        const char* failure;     // "" where it answers
        bool ran;
    } cases[] = {
        // Not described: refused as the server refuses it, before anything runs.
        {"RADIOLOGY..spOB_NotOnTheServer", {"A"}, {}, {}, {}, "Could not find stored procedure 'RADIOLOGY..spOB_NotOnTheServer'.", false},
        // By name: the stand-in's extra column is left out.
        {"Radiology..spRadio_GetMammoGram", {"HospNum", "MammoNum"}, {"1"}, {"MammoNum"}, "mammonum", "", true},
        // A described column the stand-in lacks is its fault, never skipped.
        {"Radiology..spRadio_GetMammoGram", {"MammoNo"}, {"1"}, {}, {},
         "The stand-in's Radiology..spRadio_GetMammoGram gives no column MammoNum, which the server gives.", true},
        // By place: the first four, hidden names; a fifth is not the server's.
        {"RADIOLOGY..spOB_ResultMaster", {"HospNum", "LastName", "FirstName", "MiddleName", "Extra"}, {"0", "WC", "A"},
         {db::shape::hiddenName(0), db::shape::hiddenName(1), db::shape::hiddenName(2), db::shape::hiddenName(3)},
         "hospnum|lastname|firstname|middlename", "", true},
        {"RADIOLOGY..spOB_ResultMaster", {"HospNum", "LastName", "FirstName"}, {"0", "WC", "A"}, {}, {},
         "The stand-in's RADIOLOGY..spOB_ResultMaster gives no column 4, which the server gives.", true},
        // Per mode: the exact lookup by name, the lists by place.
        {"RADIOLOGY..spOB_SearchRequest",
         {"RequestNum", "RefNum", "HospNum", "IDNum", "ExamID", "Exam", "DoctorID", "Status", "TransDate", "SectionID"}, {"0", "WC", "1"},
         {"RequestNum", "RefNum", "HospNum", "IDNum", "ExamID", "Exam", "DoctorID", "Status", "TransDate"},
         "requestnum|refnum|hospnum|idnum|examid|exam|doctorid|status|transdate", "", true},
        {"RADIOLOGY..spOB_SearchRequest", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, {"1", "WC", "SANTOS"},
         {db::shape::hiddenName(0), db::shape::hiddenName(1), db::shape::hiddenName(2), db::shape::hiddenName(3),
          db::shape::hiddenName(4), db::shape::hiddenName(5), db::shape::hiddenName(6), db::shape::hiddenName(7),
          db::shape::hiddenName(8)},
         "a|b|c|d|e|f|g|h|i", "", true},
        {"RADIOLOGY..spOB_SearchRequest", {"A"}, {"7", "WC", "SANTOS"}, {}, {},
         "What the server's RADIOLOGY..spOB_SearchRequest gives for this call is not described.", true},
        // Run for what it does: nothing to read comes back.
        {"RADIOLOGY..spRadio_CashUpdate", {"Done"}, {"OR1", "WC001", "WC"}, {}, {}, "", true},
        // The program's own (a report's rows): as the stand-in gives them.
        {"RADIOLOGY..spRadio_HospitalHeading", {"Company", "Address1", "Extra"}, {}, {"Company", "Address1", "Extra"},
         "company|address1|extra", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.given.join(',').toStdString());
        Stub stub(c.procedure, rowOf(c.given));
        db::Recordset rows;
        QString failure;
        try {
            rows = server->open(db::proc(QString::fromLatin1(c.procedure), c.values));
        } catch (const db::Error& e) {
            failure = e.message();
        }
        EXPECT_EQ(failure, QString::fromUtf8(c.failure));
        EXPECT_EQ(stub.ran, c.ran);
        if (!failure.isEmpty()) continue;
        QStringList names, row;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            names << rows.fieldName(i);
            row << rows.text(i);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(row.join('|'), c.row);
    }
}

// The assessment lines come through two procedures on the server, one for each road: the
// out-patient's (spMRI_ListOutExams) and the walk-in's and in-patient's (spRadio_ListOutExams).
// The stand-in answers both from one query; shaped as the server, each gives only its own road's
// patients' lines, so a road that reads through the other's procedure finds nothing there.
TEST(ServerShape, EachAssessmentListGivesOnlyItsOwnRoadsLines) {
    TestDatabase store;
    store.exec(QStringLiteral("insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Quantity, Amount) values "
                              "('AOUT', '000101', 'OPD2410-0001', 'WC', 'WC001', 1, 1200), "
                              "('AWALK', 'W000101', 'CASH', 'WC', 'WC001', 1, 1200), "
                              "('AIN', '000102', '2410001', 'WC', 'WC001', 1, 1200), "
                              "('ANONE', '000103', '', 'WC', 'WC001', 1, 1200)"));
    auto server = serverShaped(store);
    db::EmbeddedOptions o;
    o.dataDir = store.dataDir();
    auto whole = db::Connection::openEmbedded(o);
    const struct {
        const char* number;
        int outPatientRoad, walkInAndInPatientRoads;  // the lines each procedure gives on the server
    } cases[] = {{"AOUT", 1, 0}, {"AWALK", 0, 1}, {"AIN", 0, 1}, {"ANONE", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const db::Statement outPatient = db::proc("RADIOLOGY..spMRI_ListOutExams", {c.number});
        const db::Statement others = db::proc("RADIOLOGY..spRadio_ListOutExams", {c.number, "0"});
        EXPECT_EQ(server->open(outPatient).recordCount(), c.outPatientRoad);
        EXPECT_EQ(server->open(others).recordCount(), c.walkInAndInPatientRoads);
        // The stand-in itself gives every road's lines through both.
        EXPECT_EQ(whole->open(outPatient).recordCount(), 1);
        EXPECT_EQ(whole->open(others).recordCount(), 1);
    }
    // What each gives on the server is what its road reads, the kind of patient not among it.
    db::Recordset lines = server->open(db::proc("RADIOLOGY..spMRI_ListOutExams", {"AOUT"}));
    EXPECT_EQ(lines.fieldNames(), (QStringList{"Code", "Description", "Price", "Quantity", "Amount", "Requestdocid", "reqDoc"}));
    lines = server->open(db::proc("RADIOLOGY..spRadio_ListOutExams", {"AWALK", "0"}));
    EXPECT_EQ(lines.fieldNames(), (QStringList{"Code", "Description", "Price", "Quantity", "Amount"}));
}

// Every procedure the program and its report templates call is one the server is described
// with: a new call without a description fails here, not on the hospital's server.
TEST(ServerShape, EveryProcedureTheProgramCallsIsDescribed) {
    const TestDatabase store;  // installs the stand-in, and with it the server's description
    const QRegularExpression call(QStringLiteral("\"([A-Za-z_]+\\.(?:dbo)?\\.\\[?(?:sp|Nurse_|Radiology_|Verifiy_)[A-Za-z0-9_]+\\]?)[ \"]"));
    const QRegularExpression templateProcedure(QStringLiteral("^procedure\\s*=\\s*(\\S+)"), QRegularExpression::MultilineOption);
    QSet<QString> called;
    for (QDirIterator it(QStringLiteral(NESTOVIA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/src/hospital/"))) continue;  // the stand-in itself
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
            if (line.trimmed().startsWith(QLatin1String("//"))) continue;  // a name in a comment is not a call
            for (auto m = call.globalMatch(line); m.hasNext();) called.insert(m.next().captured(1).remove('[').remove(']'));
        }
    }
    for (QDirIterator it(QStringLiteral(NESTOVIA_SOURCE_DIR "/Report"), {QStringLiteral("*.rpt")}, QDir::Files); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (auto m = templateProcedure.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) called.insert(m.next().captured(1));
    }
    EXPECT_GT(called.size(), 100);  // the scan found the program's calls
    for (const QString& procedure : called) {
        SCOPED_TRACE(procedure.toStdString());
        EXPECT_NO_THROW(db::shape::checkKnown(procedure));
    }
}

// The harness decides, in one place, how a test's connection meets the database: a second
// workstation is server-shaped on a server-shaped run as the first is; only the stand-in's own
// connection, for arranging and checking, is not.
TEST(ServerShape, EveryWorkstationOfAServerShapedRunIsServerShaped) {
    TestDatabase store;
    const QByteArray before = qgetenv("NESTOVIA_STANDIN_PROFILE");
    const auto refusal = [](db::Connection& conn) {
        try {
            conn.open(db::sql("select count(*) from RADIOLOGY..tbRadioFileNum"));
        } catch (const db::Error& e) {
            return e.message();
        }
        return QString();
    };
    const QString refused = QStringLiteral("Invalid object name 'RADIOLOGY..tbRadioFileNum'.");
    for (const char* profile : {"server", ""}) {
        SCOPED_TRACE(profile);
        qputenv("NESTOVIA_STANDIN_PROFILE", profile);
        const QString expected = *profile ? refused : QString();
        EXPECT_EQ(refusal(*store.openAnother()), expected);
        EXPECT_EQ(refusal(*support::openWorkstation(store.dataDir())), expected);
        EXPECT_EQ(refusal(*store.openArranging()), QString());
        EXPECT_EQ(refusal(*support::openStandIn(store.dataDir())), QString());
    }
    if (before.isNull()) qunsetenv("NESTOVIA_STANDIN_PROFILE");
    else qputenv("NESTOVIA_STANDIN_PROFILE", before);
}

}  // namespace
