// The recordset keeps its cells per column in a compact form and makes a QVariant or a text only
// when a cell is read: what a cell reads as must be what a cell read straight into a QVariant was.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "support/TestDatabase.h"
#include "vb/FlexGrid.h"

#include <gtest/gtest.h>

using support::TestDatabase;

namespace {

// Builds the expected date-time from separate parts. The time defaults to midnight, which is how a
// date-only cell reads.
QDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) { return QDateTime(QDate(y, m, d), QTime(hh, mm, ss)); }

// Each case is one stored SQL literal in a column of its own row, with the QVariant and the text
// that cell must give.
struct Case {
    const char* column;    // of tbLean: the declared type decides how a text is read
    const char* stored;    // SQLite literal
    QVariant value;        // what the cell reads as
    const char* text;      // what Recordset::text gives and the grid shows
};

// One row per case; the declared types are those the schema scripts use.
const Case kCases[] = {
    {"T", "'SANTOS, MARIA'", QStringLiteral("SANTOS, MARIA"), "SANTOS, MARIA"},
    {"T", "'Peña — 日本語 🩺'", QStringLiteral("Peña — 日本語 🩺"), "Peña — 日本語 🩺"},
    {"T", "''", QString(), ""},
    {"T", "'2024-10-16 09:00:00'", QStringLiteral("2024-10-16 09:00:00"), "2024-10-16 09:00:00"},  // a text column stays text
    {"T", "NULL", QVariant(), ""},
    {"N", "42", qlonglong(42), "42"},
    {"N", "-9007199254740993", qlonglong(-9007199254740993LL), "-9007199254740993"},
    {"N", "NULL", QVariant(), ""},
    {"R", "1.25", 1.25, "1.25"},
    {"R", "100.0", 100.0, "100"},
    {"R", "0.1", 0.1, "0.1"},
    {"M", "1250.5", 1250.5, "1250.5"},
    {"M", "3", qlonglong(3), "3"},
    {"M", "NULL", QVariant(), ""},
    {"D", "'2024-10-16'", at(2024, 10, 16), "10/16/2024"},
    {"D", "'2024-10-16 00:00:00'", at(2024, 10, 16), "10/16/2024"},
    {"D", "'2024-02-30 00:00:00'", QStringLiteral("2024-02-30 00:00:00"), "2024-02-30 00:00:00"},  // no such day: as stored
    {"D", "'10/16/2024'", QStringLiteral("10/16/2024"), "10/16/2024"},
    {"D", "'2024-10-16 09'", QStringLiteral("2024-10-16 09"), "2024-10-16 09"},
    {"D", "NULL", QVariant(), ""},
    {"DT", "'2024-10-16 09:05:07'", at(2024, 10, 16, 9, 5, 7), "10/16/2024 9:05:07 AM"},
    {"DT", "'2024-10-16 13:00:00'", at(2024, 10, 16, 13), "10/16/2024 1:00:00 PM"},
    {"DT", "'2024-10-16 00:00:30'", at(2024, 10, 16, 0, 0, 30), "10/16/2024 12:00:30 AM"},
    {"DT", "'2024-10-16 12:59:59'", at(2024, 10, 16, 12, 59, 59), "10/16/2024 12:59:59 PM"},
    {"DT", "'1999-12-31 23:59:59.997'", at(1999, 12, 31, 23, 59, 59), "12/31/1999 11:59:59 PM"},
    {"DT", "'2024-10-16T09:05:07'", QStringLiteral("2024-10-16T09:05:07"), "2024-10-16T09:05:07"},
    {"DT", "'2024-10-16 25:00:00'", QStringLiteral("2024-10-16 25:00:00"), "2024-10-16 25:00:00"},
    {"DT", "''", QString(), ""},
    {"DT", "20241016", qlonglong(20241016), "20241016"},
    {"B", "1", true, "True"},
    {"B", "0", false, "False"},
    {"B", "'Y'", QStringLiteral("Y"), "Y"},
    {"B", "NULL", QVariant(), ""},
};

// These are in the order of the select list, so a column's index here is its recordset column and,
// plus one, its grid column.
const QStringList kColumns = {QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("M"),
                              QStringLiteral("D"), QStringLiteral("DT"), QStringLiteral("B")};

std::string describe(const Case& c) { return std::string(c.column) + " = " + c.stored; }

}  // namespace

TEST(LeanRecordset, EveryColumnTypeReadsAsTheCellItWasAndWritesTheSameText) {
    TestDatabase db;
    db.exec(QStringLiteral("create table RADIOLOGY.tbLean (Seq integer, T text, N int, R real, M money, D date, DT datetime, B bit)"));
    int seq = 0;
    for (const Case& c : kCases)
        db.exec(QStringLiteral("insert into RADIOLOGY.tbLean (Seq, %1) values (%2, %3)").arg(QLatin1String(c.column)).arg(seq++).arg(QString::fromUtf8(c.stored)));
    db::Recordset rs = db.query(QStringLiteral("select T, N, R, M, D, DT, B from RADIOLOGY..tbLean order by Seq"));
    ASSERT_EQ(rs.recordCount(), int(std::size(kCases)));
    vb::FlexGrid grid;
    // The grid shows each cell one row and one column further on than the recordset numbers it.
    grid.bind(rs);

    for (int row = 0; row < rs.recordCount(); ++row) {
        const Case& c = kCases[row];
        const int col = int(kColumns.indexOf(QLatin1String(c.column)));
        const QVariant cell = rs.cell(row, col);
        SCOPED_TRACE(describe(c));
        // Equality alone can let a number of one type match another, so the type is checked
        // separately. For example, a money cell stored as 3 must read as qlonglong, not as a
        // double.
        EXPECT_EQ(cell.typeId(), c.value.typeId());
        EXPECT_EQ(cell, c.value);
        EXPECT_EQ(cell.isNull(), c.value.isNull());
        EXPECT_EQ(rs.cellText(row, col), QString::fromUtf8(c.text));
        // The text the compact form makes must match what toText makes of the expected QVariant.
        EXPECT_EQ(rs.cellText(row, col), db::Recordset::toText(c.value)) << "the text is the old conversion's";
        EXPECT_EQ(grid.TextMatrix(row + 1, col + 1), QString::fromUtf8(c.text));
        // text and isNull read the current row, so the row is made current first.
        rs.moveTo(row);
        EXPECT_EQ(rs.text(col), QString::fromUtf8(c.text));
        EXPECT_EQ(rs.isNull(col), c.value.isNull());
        // The other columns of the row are Null.
        for (int other = 0; other < kColumns.size(); ++other) {
            if (other != col) {
                // A Null cell reads as an invalid QVariant.
                EXPECT_FALSE(rs.cell(row, other).isValid()) << kColumns[other].toStdString();
            }
        }
    }
}

// These cells come from the program rather than from the store. Each value's type, value, nullness
// and text must come back unchanged.
TEST(LeanRecordset, CellsMadeInTheProgramKeepTheirKindAndValue) {
    const QList<QVariant> values = {
        QVariant(),
        QVariant(QMetaType::fromType<QString>()),  // a typed Null stays typed
        QVariant(7),
        QVariant(qlonglong(1) << 40),
        QVariant(2.5),
        QVariant(true),
        QVariant(QStringLiteral("O'BRIEN")),
        QVariant(QDate(2024, 10, 16)),
        QVariant(at(2024, 10, 16, 9, 30)),
        QVariant(QStringList{QStringLiteral("a")}),
        QVariant(QString(0x1000001, QLatin1Char('x'))),  // longer than a text the compact form holds
    };
    std::vector<QVariant> cells(values.begin(), values.end());
    // The cells are a flat list taken row by row across the field names. With one field, each
    // value is one row.
    const db::Recordset rs({QStringLiteral("V")}, cells);
    ASSERT_EQ(rs.recordCount(), values.size());
    for (int row = 0; row < values.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rs.cell(row, 0).typeId(), values[row].typeId());
        EXPECT_EQ(rs.cell(row, 0).isNull(), values[row].isNull());
        EXPECT_EQ(rs.cell(row, 0), values[row]);
        EXPECT_EQ(rs.cellText(row, 0), db::Recordset::toText(values[row]));
    }
}

// The grid is bound before the edits. It must keep showing the rows it had while the recordset's
// own rows change and are written to the store.
TEST(LeanRecordset, CopiesShareTheirRowsUntilOneIsWritten) {
    TestDatabase db;
    db.exec(QStringLiteral("insert into RADIOLOGY.tbMRIDefaultRadiologist (Code, LastName, FirstName) values ('D1', 'CRUZ', 'ANA'), ('D2', 'REYES', 'LIZA')"));
    db::Recordset rs = db.query(QStringLiteral("select Code, LastName, FirstName from RADIOLOGY..tbMRIDefaultRadiologist order by Code"));
    ASSERT_TRUE(rs.isUpdatable());
    vb::FlexGrid grid;
    grid.bind(rs);  // the grid keeps a copy
    // Row 1, counted from zero, is D2. In the grid that is row 2, and its LastName is in column 2.
    rs.moveTo(1);
    rs.setValue(QStringLiteral("LastName"), QStringLiteral("REYES-SANTOS"));
    EXPECT_EQ(rs.text(QStringLiteral("LastName")), QStringLiteral("REYES-SANTOS")) << "the pending value reads back";
    rs.update();
    EXPECT_EQ(rs.cellText(1, 1), QStringLiteral("REYES-SANTOS"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("REYES")) << "the grid's copy keeps what it was bound with";
    EXPECT_EQ(db.scalar(QStringLiteral("select LastName from RADIOLOGY..tbMRIDefaultRadiologist where Code = 'D2'")), QStringLiteral("REYES-SANTOS"));

    // FirstName is never set on the added row, so its cell, column 2, reads invalid.
    rs.addNew();
    rs.setValue(QStringLiteral("Code"), QStringLiteral("D3"));
    rs.setValue(QStringLiteral("LastName"), QStringLiteral("LIM"));
    rs.update();
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.cellText(2, 0), QStringLiteral("D3"));
    EXPECT_FALSE(rs.cell(2, 2).isValid()) << "a field not set in the new row is Null";
    EXPECT_EQ(grid.Rows(), 3) << "the grid still shows its two rows and the header";
}

namespace {

// Texts around the lengths the compact form treats apart (kept in the cell up to eight bytes,
// in the column's buffer beyond), texts that look alike to the reading's memory of recent ones
// (same length, same first and last bytes), a zero byte, and other alphabets.
const std::vector<std::string> kTexts = {
    "", "A", "WC001", "12345678", "123456789", "Peña", "日本語", std::string("AB\0C", 4), std::string("ABCDEFG\0", 8),
    "PELVIC ULTRASOUND", "ABCDEFGH-1-ABCDEFGH", "ABCDEFGH-2-ABCDEFGH", "2024-10-16 09:05:07", std::string(300, 'x'),
};

// Uses the byte count rather than stopping at the first zero byte, so texts with an embedded zero
// byte compare whole.
QString qtext(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

TEST(LeanRecordset, TextsOfEveryLengthReadBackAsTheyCameWhenRepeatedAndAfterOneIsChanged) {
    constexpr size_t kRows = 40000;  // the column's arrays grow past the size kept in mapped pages
    // Each row picks its text by (row * 7 + row / 13) modulo the fourteen texts, so equal texts
    // recur out of step with the rows. Row 13 gives 92 % 14 = 8, the eight-byte text that ends in
    // a zero byte.
    auto textOf = [](size_t row) -> const std::string& { return kTexts[(row * 7 + row / 13) % kTexts.size()]; };
    db::ResultColumn plain, dates;
    // Each column keeps its own memory of recent texts. The dates column reads date-shaped texts
    // as dates; the plain column never does.
    db::ResultColumn::RecentTexts recentPlain, recentDates;
    for (size_t row = 0; row < kRows; ++row) {
        plain.appendText(textOf(row).data(), qsizetype(textOf(row).size()), false, &recentPlain);
        dates.appendText(textOf(row).data(), qsizetype(textOf(row).size()), true, &recentDates);
    }
    // Row 5, whose text by the pattern is index 35 % 14 = 7, is overwritten after all the appends.
    plain.set(5, QStringLiteral("CHANGED"));
    // Rows added as Nulls past the written part, then a text after them.
    db::ResultColumn grown = plain;
    grown.resize(kRows + 70000);
    grown.appendText("AFTER THE NULLS", 15);
    ASSERT_EQ(grown.size(), kRows + 70001);
    EXPECT_FALSE(grown.value(kRows).isValid());
    EXPECT_FALSE(grown.value(kRows + 69999).isValid());
    EXPECT_EQ(grown.text(kRows + 70000), QStringLiteral("AFTER THE NULLS"));
    // Both this copy and plain must still read row 5 as changed and every other row as written,
    // unaffected by what was done to grown.
    const db::ResultColumn copy = plain;
    ASSERT_EQ(copy.size(), kRows);
    for (size_t row = 0; row < kRows; ++row) {
        SCOPED_TRACE(row);
        const QString expected = row == 5 ? QStringLiteral("CHANGED") : qtext(textOf(row));
        ASSERT_EQ(plain.value(row), QVariant(expected));
        ASSERT_EQ(plain.text(row), expected);
        ASSERT_EQ(copy.value(row), QVariant(expected));
        const QVariant date = dates.value(row);
        // Only the date-shaped text turns into a date-time, shown as month/day/year with a 12-hour
        // clock. Every other text stays the text it was.
        if (textOf(row) == "2024-10-16 09:05:07") {
            ASSERT_EQ(date, QVariant(at(2024, 10, 16, 9, 5, 7)));
            ASSERT_EQ(dates.text(row), QStringLiteral("10/16/2024 9:05:07 AM"));
        } else {
            ASSERT_EQ(date, QVariant(qtext(textOf(row))));
            ASSERT_EQ(dates.text(row), qtext(textOf(row)));
        }
    }
}

// The same texts come back through SQLite. A recursive query makes 30000 rows numbered 0 to 29999,
// picks each row's text by the same pattern, and sets Ref to Null on every third row.
TEST(LeanRecordset, ALongResultOfRepeatedTextsReadsBackCellForCell) {
    TestDatabase db;
    QStringList literals;
    for (const std::string& t : kTexts) {
        QString hex;
        // Each byte is written as two hex digits, going through uchar so that bytes above 127 are
        // not negative. Casting the hex blob to text passes zero bytes and UTF-8 through byte for
        // byte.
        for (const char ch : t) hex += QStringLiteral("%1").arg(uchar(ch), 2, 16, QLatin1Char('0'));
        literals << QStringLiteral("cast(x'%1' as text)").arg(hex);
    }
    QString cases;
    // One when-index-then-literal clause per text, numbered in the same order as kTexts.
    for (qsizetype i = 0; i < literals.size(); ++i) cases += QStringLiteral(" when %1 then %2").arg(i).arg(literals[i]);
    const auto n = qsizetype(kTexts.size());
    // The modulo signs are written doubled while arg fills the markers, and are turned into single
    // ones afterwards.
    const db::Recordset rs = db.query(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < 29999) "
                                                     "select i, case (i * 7 + i / 13) %% %1%2 end as T, "
                                                     "case when i %% 3 = 0 then null else 'R' || (i / 3) end as Ref from n")
                                          .arg(n)
                                          .arg(cases)
                                          .replace(QStringLiteral("%%"), QStringLiteral("%")));
    ASSERT_EQ(rs.recordCount(), 30000);
    for (int row = 0; row < rs.recordCount(); ++row) {
        SCOPED_TRACE(row);
        // Column 0 is the counter i and must read as a qlonglong equal to the row.
        ASSERT_EQ(rs.cell(row, 0), QVariant(qlonglong(row)));
        // For example, row 4 gives 28 % 14 = 0, the empty text, and Ref R1. Row 3 gives index 7,
        // the four-byte text with a zero byte, and Ref Null.
        ASSERT_EQ(rs.cellText(row, 1), qtext(kTexts[size_t((row * 7 + row / 13) % n)]));
        if (row % 3 == 0) ASSERT_FALSE(rs.cell(row, 2).isValid());
        else ASSERT_EQ(rs.cellText(row, 2), QStringLiteral("R%1").arg(row / 3));
    }
}
