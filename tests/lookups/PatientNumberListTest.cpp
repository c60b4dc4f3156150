// The patient pick list by number (registration or hospital number beginning with the text) over
// registers large enough for both of its roads: a hospital-number prefix of more patients than the
// list reads one by one, and one of few; registrations discharged, revoked, current, several to a
// patient, and registration numbers that begin with the text themselves.
// Every cell of every row must be what the plain statement (every registration of the prefix,
// sorted) gives.
#include "db/Connection.h"
#include "support/TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

const char* const kNumberColumns = "o.IdNum as IDNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.HospNum, o.AccountNum, o.DcrDate ";
const char* const kNumberCurrent = " and o.DcrDate is null and ifnull(trim(o.OPDStatus), '') <> 'R'";

QString plainNumberStatement() {
    return QStringLiteral("select * from (select ") + QLatin1String(kNumberColumns) +
           QStringLiteral("from PATIENT_DATA.tbOutPatient o, PATIENT_DATA.tbMaster m "
                          "where substr(o.IdNum, 1, length(?1)) = ?1 and m.HospNum = o.HospNum") +
           QLatin1String(kNumberCurrent) + QStringLiteral(" union select ") + QLatin1String(kNumberColumns) +
           QStringLiteral("from PATIENT_DATA.tbOutPatient o, PATIENT_DATA.tbMaster m "
                          "where substr(m.HospNum, 1, length(?1)) = ?1 and m.HospNum = o.HospNum") +
           QLatin1String(kNumberCurrent) + QStringLiteral(") order by IDNum limit 500");
}

class PatientNumberList : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        db = new support::TestDatabase;
        // 2,400 patients 100000000…, 300 patients 900000000…; registrations numbered against the
        // order of the patients (a newer patient may hold an older number), two to every third
        // patient, a quarter discharged, some revoked.
        db->exec(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 2699) "
            "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) "
            "select case when i < 2400 then printf('1%08d', i) else printf('9%08d', i) end, printf('SANTOS%d', i), "
            "'MARIA', case when i % 5 = 0 then null else 'REYES' end from n;\n"
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 3599) "
            "insert into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, AccountNum, OPDStatus) "
            "select printf('OPD%07d', (i * 7919) % 3600), "
            "case when i % 2700 < 2400 then printf('1%08d', i % 2700) else printf('9%08d', i % 2700) end, "
            "datetime('2024-08-01 07:00:00', printf('+%d minutes', i)), "
            "case when i % 4 = 0 then '2024-09-01 08:00:00' end, 'PERSONAL', "
            "case when i % 9 = 0 then 'R' when i % 9 = 1 then ' r ' when i % 9 = 2 then null else 'A' end from n;\n"
            // Registrations whose own number is a hospital-number prefix of the many.
            "insert into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, OPDStatus) values "
            "('10000005X', '900002450', '2024-10-01 08:00:00', 'A'), ('1', '900002451', '2024-10-01 09:00:00', null)"));
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    static support::TestDatabase* db;
};
support::TestDatabase* PatientNumberList::db = nullptr;

TEST_P(PatientNumberList, GivesTheRowsOfThePlainStatementInItsOrder) {
    const QString text = QString::fromLatin1(GetParam());
    const db::Recordset ours = db->conn().open(db::proc(QStringLiteral("PATIENT_DATA..spSearch_Outpatients"), {QStringLiteral("#"), text}));
    const db::Recordset plain = db->query(plainNumberStatement(), {text});
    ASSERT_GT(plain.recordCount(), 0);
    ASSERT_EQ(ours.recordCount(), plain.recordCount());
    const int columns[] = {ours.fieldIndex(QStringLiteral("IDNum")), ours.fieldIndex(QStringLiteral("LastName")),
                           ours.fieldIndex(QStringLiteral("FirstName")), ours.fieldIndex(QStringLiteral("MiddleName")),
                           ours.fieldIndex(QStringLiteral("AdmDate")), ours.fieldIndex(QStringLiteral("HospNum")),
                           ours.fieldIndex(QStringLiteral("AccountNum")), ours.fieldIndex(QStringLiteral("DcrDate"))};
    for (int r = 0; r < plain.recordCount(); ++r)
        for (int c = 0; c < int(std::size(columns)); ++c) {
            ASSERT_GE(columns[c], 0) << "column " << c;
            ASSERT_EQ(ours.cellText(r, columns[c]), plain.cellText(r, c)) << "row " << r << ", column " << c;
        }
}

// "1": the many (2,400 patients) and two registration numbers of the text; "10000": the many
// alone; "1000012": 100 patients, "10000123": ten, "9": 300 (each read one by one); "OPD00":
// registration numbers alone.
INSTANTIATE_TEST_SUITE_P(ByNumber, PatientNumberList, ::testing::Values("1", "10000", "1000012", "10000123", "9", "OPD00"),
                         [](const auto& tested) { return std::string("Prefix_") + tested.param; });

}  // namespace
