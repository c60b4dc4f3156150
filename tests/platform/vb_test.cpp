/*
 * Checks the runtime helpers the ported windows lean on: number and date reading and writing,
 * colour values, file checks, scripted message and modal dialogs, the FlexGrid grid,
 * text-commanded sound, and the Form load cycle. The ScriptedDialogs object gives the answers in
 * place of a user and records every dialog shown, so tests read back titles, styles and prompts.
 * Grid tests go through row 0 as the header and column 0 as the row header, and they show that
 * bound data is copied rather than shared.
 */
#include "db/Recordset.h"
#include "sound/Mci.h"
#include "support/ScriptedDialogs.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Form.h"
#include "vb/Runtime.h"

#include <QDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Runtime, ValReadsTheNumberATextBeginsWith) {
    struct Case { const char* in; double out; } cases[] = {
        {"12", 12}, {"12.50", 12.5}, {" 1 2 3", 123}, {"12abc", 12}, {"abc", 0}, {"", 0},
        {"-3.5", -3.5}, {"1.2.3", 1.2}, {".5", 0.5}, {"1,000", 1},
    };
    // Spaces are skipped while reading, so " 1 2 3" gives 123. Reading stops at the first
    // character that cannot continue a number: "1.2.3" gives 1.2 and "1,000" gives 1.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(vb::Val(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST(Runtime, FormatWritesNumbersAndDatesAsTheWindowsShowThem) {
    EXPECT_EQ(vb::Format(1234.5, QStringLiteral("0.00")), QStringLiteral("1234.50"));
    EXPECT_EQ(vb::Format(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    // A double holds 2.675 just below its written value, yet it still formats as 2.68.
    EXPECT_EQ(vb::Format(2.675, QStringLiteral("0.00")), QStringLiteral("2.68"));
    EXPECT_EQ(vb::Format(0.0, QStringLiteral("0.00")), QStringLiteral("0.00"));
    // A value that rounds to zero shows no minus sign.
    EXPECT_EQ(vb::Format(-0.001, QStringLiteral("0.00")), QStringLiteral("0.00"));
    EXPECT_EQ(vb::Format(5, QStringLiteral("00")), QStringLiteral("05"));
    EXPECT_EQ(vb::money(-12), QStringLiteral("-12.00"));
    const QDateTime dt(QDate(2026, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(vb::Format(dt, QStringLiteral("mm/dd/yyyy")), QStringLiteral("03/05/2026"));
    // The day and month names come out in full in English; 5 March 2026 is a Thursday.
    EXPECT_EQ(vb::Format(dt, QStringLiteral("dddd, dd mmmm yyyy")), QStringLiteral("Thursday, 05 March 2026"));
    EXPECT_EQ(vb::Format(dt, QStringLiteral("hh:mm")), QStringLiteral("14:07"));
}

TEST(Runtime, DatesTypedAsMonthDayYear) {
    EXPECT_EQ(vb::CDate(QStringLiteral("03/05/2026")), QDate(2026, 3, 5));
    EXPECT_EQ(vb::CDate(QStringLiteral("3/5/2026")), QDate(2026, 3, 5));
    // The first part is the month, so 13 is refused. February 30 is refused because the day must
    // exist in that month.
    EXPECT_FALSE(vb::IsDate(QStringLiteral("13/05/2026")));
    EXPECT_FALSE(vb::IsDate(QStringLiteral("02/30/2026")));
    // A sign before a part is no date, whatever QDate makes of it.
    for (const char* signed_ : {"1/1/-2024", "-2024-10-18", "+2024-10-18", "1/-1/2024", "10/18/+2024", "10/18/2024-"})
        EXPECT_FALSE(vb::IsDate(QString::fromLatin1(signed_))) << signed_;
    // Year-first text with dashes and month-day-year with dashes are both accepted.
    EXPECT_EQ(vb::CDate(QStringLiteral("2024-10-18")), QDate(2024, 10, 18));
    EXPECT_EQ(vb::CDate(QStringLiteral("10-18-2024")), QDate(2024, 10, 18));
    EXPECT_FALSE(vb::IsDate(QString()));
}

// The texts a server writes a date in, alone or with a time of day: their day. A date followed by
// anything but a time of day, or a time that is none, is no date.
TEST(Runtime, DatesAsAServerWritesThem) {
    // Covers the month-name form with double spaces and milliseconds, the ISO form with T or a
    // space and up to seven fraction digits, and the slash form with a 12- or 24-hour time. An
    // invalid day, an impossible hour, a missing year, trailing words or a misspelt month each
    // give a null QDate.
    const std::pair<const char*, QDate> cases[] = {
        {"Oct 18 2024  1:00PM", QDate(2024, 10, 18)},         {"Oct  1 2024 12:00AM", QDate(2024, 10, 1)},
        {"oct 18 2024", QDate(2024, 10, 18)},                 {"Oct 18 2024  1:00:00:000PM", QDate(2024, 10, 18)},
        {"2024-10-18T13:00:00.000", QDate(2024, 10, 18)},     {"2024-10-18 13:00:00.0000000", QDate(2024, 10, 18)},
        {"10/18/2024 1:00:00 PM", QDate(2024, 10, 18)},       {"10/18/2024 13:00", QDate(2024, 10, 18)},
        {"Oct 32 2024  1:00PM", QDate()},                     {"Oct 18 2024 13:00PM", QDate()},
        {"Oct 18  1:00PM", QDate()},                          {"10/18/2024 ROOM 2", QDate()},
        {"10/18/2024 25:00", QDate()},                        {"Octo 18 2024", QDate()},
    };
    // CDate and IsDate must agree: IsDate is true exactly when CDate yields a valid day.
    for (const auto& [text, day] : cases) {
        EXPECT_EQ(vb::CDate(QString::fromLatin1(text)), day) << text;
        EXPECT_EQ(vb::IsDate(QString::fromLatin1(text)), day.isValid()) << text;
    }
}

TEST(Runtime, StoredColourValuesAreBlueGreenRed) {
    EXPECT_EQ(vb::color(0x000000FF), QColor(255, 0, 0));
    // The low byte is red, the next is green and the high byte is blue, so 0x00FF8000 gives red 0,
    // green 128 and blue 255.
    EXPECT_EQ(vb::color(0x00FF8000), QColor(0, 128, 255));
    EXPECT_EQ(vb::colorValue(QColor(0, 128, 255)), 0x00FF8000u);
    EXPECT_TRUE(vb::color(0x8000000F).isValid());  // a system colour
}

TEST(Runtime, FileExistsIsTrueOnlyForFiles) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(vb::FileExists(f.fileName()));
    // A directory that exists still counts as no file.
    EXPECT_FALSE(vb::FileExists(dir.path()));
    EXPECT_FALSE(vb::FileExists(dir.filePath(QStringLiteral("none.rpt"))));
}

TEST(Dialogs, ScriptedHandlerAnswersRecordsAndTitlesWithTheProgramName) {
    support::ScriptedDialogs dlg;
    // The reply to the matching message and the text the next input box returns are scripted up
    // front, and answer returns an object so the calls chain.
    dlg.answer(vb::vbYes, "Want to Exit Program ?").type(QStringLiteral("typed"));
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Want to Exit Program ?"), vb::vbYesNo | vb::vbQuestion, QStringLiteral("Message")), vb::vbYes);
    EXPECT_EQ(vb::InputBox(QStringLiteral("Counter?")), QStringLiteral("typed"));
    ASSERT_EQ(dlg.shown().size(), 2u);
    EXPECT_EQ(dlg.shown()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(dlg.shown()[0].style, vb::vbYesNo | vb::vbQuestion);
    // The input box was given no title, so it shows the program name.
    EXPECT_EQ(dlg.shown()[1].title, QStringLiteral("NESTOVIA"));
}

TEST(Dialogs, ModalWindowsRunTheTestsActionAndGiveTheirResult) {
    support::ScriptedDialogs dlg;
    QDialog window;
    window.setObjectName(QStringLiteral("frmExample"));
    bool visible = false;
    // The callback runs while the modal window is up, records whether it is visible, then accepts
    // it; showModal returns that result.
    dlg.onModal([&](QWidget* w) { visible = w->isVisible(); static_cast<QDialog*>(w)->accept(); });
    EXPECT_EQ(vb::showModal(&window), QDialog::Accepted);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(window.isVisible());
    // A modal showing is recorded with the window's object name as its prompt.
    EXPECT_EQ(dlg.shown().back().prompt, QStringLiteral("frmExample"));
}

TEST(FlexGrid, BindsARecordsetBehindAHeaderRowAndARowHeaderColumn) {
    vb::FlexGrid grid;
    // Names come first, then the values row after row: two columns and two records here.
    db::Recordset rs({QStringLiteral("Format"), QStringLiteral("FormatName")},
                     {QStringLiteral("2"), QStringLiteral("OBSTETRIC REPORT"), QStringLiteral("3"), QVariant()});
    grid.bind(rs);
    // One header row and one row-header column are added, making 3 by 3. The empty QVariant shows
    // as empty text, and row 1 column 0 is blank.
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Format"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QString());
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("OBSTETRIC REPORT"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QString());
    // The model underneath has no header offset: its row 0, column 1 is the first record's second
    // field.
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Format"));
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("OBSTETRIC REPORT"));
}

TEST(FlexGrid, ColumnWidthsOfZeroOrOneTwipHideAColumn) {
    vb::FlexGrid grid;
    grid.setCols(4);
    grid.setColWidth(1, 1);
    grid.setColWidth(2, 0);
    grid.setColWidth(3, 4500);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_FALSE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.columnWidth(2), vb::twips(4500));
    // A one-twip height on row 0 hides the horizontal header.
    grid.setRowHeight(0, 1);
    EXPECT_FALSE(grid.horizontalHeader()->isVisibleTo(&grid));
}

TEST(FlexGrid, RowsAddedRemovedAndTheCurrentCellFollowsMoves) {
    vb::FlexGrid grid;
    grid.setCols(3);
    grid.setRows(1);
    // A leading tab leaves the row-header cell empty, and each later tab moves to the next column.
    grid.AddItem(QStringLiteral("\tA\tB"));
    grid.AddItem(QStringLiteral("\tC\tD"));
    // A second argument inserts at that row instead of appending, so X lands in row 1 and the row
    // count is 1 + 3 = 4.
    grid.AddItem(QStringLiteral("\tX\tY"), 1);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("X"));
    // Removing row 1 moves A back up to row 1.
    grid.RemoveItem(1);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("A"));
    int changes = 0;
    // Counts current-cell changes: setRow and setCol each fire once, giving 2.
    QObject::connect(&grid, &vb::FlexGrid::RowColChange, [&] { ++changes; });
    grid.setRow(2);
    grid.setCol(2);
    // Text reads the current cell, row 2 column 2, which holds D after the removal.
    EXPECT_EQ(grid.Text(), QStringLiteral("D"));
    EXPECT_EQ(changes, 2);
    // Cell formatting and setText act on the current cell, (2,2).
    grid.setCellFontBold(true);
    EXPECT_TRUE(grid.CellFontBold());
    grid.setText(QStringLiteral("E"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("E"));
}

TEST(Sound, CommandStringsOpenPlayStopAndCloseAnAlias) {
    // An open on a missing file is refused with kFileNotFound and leaves no alias behind, so the
    // play that follows sees an unknown alias.
    EXPECT_EQ(mci::mciSendString(QStringLiteral("open /no/such/Dangerous.mp3 type MPEGVideo Alias alarm")), mci::kFileNotFound);
    EXPECT_FALSE(mci::mciGetErrorString(mci::kFileNotFound).isEmpty());
    EXPECT_EQ(mci::mciSendString(QStringLiteral("play alarm")), mci::kUnknownAlias);

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("tone.mp3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not really a sound");
    f.close();
    // Opening does not look inside the file: text that is not sound still opens.
    ASSERT_EQ(mci::mciSendString(QStringLiteral("open ") + f.fileName() + QStringLiteral(" type MPEGVideo Alias alarm")), 0);
    // Aliases are matched without regard to case, so ALARM is already taken by alarm.
    EXPECT_EQ(mci::mciSendString(QStringLiteral("open ") + f.fileName() + QStringLiteral(" type MPEGVideo Alias ALARM")), mci::kAliasInUse);
    EXPECT_TRUE(mci::isOpen(QStringLiteral("alarm")));
    EXPECT_EQ(mci::mciSendString(QStringLiteral("stop alarm")), 0);
    EXPECT_EQ(mci::mciSendString(QStringLiteral("close alarm")), 0);
    EXPECT_FALSE(mci::isOpen(QStringLiteral("alarm")));
    // A command word it does not know is rejected as unrecognized.
    EXPECT_EQ(mci::mciSendString(QStringLiteral("rewind the tape")), mci::kUnrecognizedCommand);
}

TEST(Sound, TheSoundIsPlayedByAProgramOfItsOwnAndTheProcessNeverLoadsTheMultimediaLibraries) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Dangerous.mp3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ID3");
    f.close();
    for (const char* alias : {"first", "second"}) {
        // A quoted path is accepted, and two aliases may name the same file at once.
        ASSERT_EQ(mci::mciSendString(QStringLiteral("open \"%1\" type MPEGVideo Alias %2").arg(f.fileName(), QLatin1String(alias))), 0) << alias;
        EXPECT_TRUE(mci::isOpen(QLatin1String(alias)));
        // Played twice: the second play starts the sound again.
        EXPECT_EQ(mci::mciSendString(QStringLiteral("play ") + QLatin1String(alias)), 0) << alias;
        EXPECT_EQ(mci::mciSendString(QStringLiteral("play ") + QLatin1String(alias)), 0) << alias;
    }
    // Stopping one alias leaves it open.
    EXPECT_EQ(mci::mciSendString(QStringLiteral("stop first")), 0);
    EXPECT_FALSE(mci::isPlaying(QStringLiteral("first")));
    for (const char* alias : {"first", "second"}) EXPECT_EQ(mci::mciSendString(QStringLiteral("close ") + QLatin1String(alias)), 0);
    EXPECT_FALSE(mci::isOpen(QStringLiteral("first")));
    // Closing an alias also ends its playing.
    EXPECT_FALSE(mci::isPlaying(QStringLiteral("second")));
    // Only where /proc/self/maps can be read is it checked that no library with "Multimedia" in
    // its path was loaded into this process.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(maps.readAll().contains("Multimedia"));
    }
}

TEST(FlexGrid, CellsWrittenOverABoundListAndRowsRemovedFromItKeepTheRest) {
    vb::FlexGrid grid;
    db::Recordset rs({QStringLiteral("Code"), QStringLiteral("Amount")},
                     {QStringLiteral("A"), 1.5, QStringLiteral("B"), 2.0, QStringLiteral("C"), QVariant()});
    grid.bind(rs);
    // A bound number shows in its shortest form, so 1.5 reads as "1.5".
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("1.5"));
    grid.setTextMatrix(2, 2, QStringLiteral("9.00"));
    grid.setTextMatrix(3, 1, QString());
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("9.00"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QString());
    // Removing the first record shifts the rest up, carrying the 9.00 written into B's row along
    // with it.
    grid.RemoveItem(1);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("B"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("9.00"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QString());
    // The recordset the grid was bound from is unchanged.
    EXPECT_EQ(rs.cell(1, 1).toDouble(), 2.0);
}

namespace {
// Counts how often Form_Load runs, so the test can tell loads from mere showings.
class CountingForm : public vb::Form {
public:
    int loads = 0;
protected:
    void Form_Load() override { ++loads; }
};
}  // namespace

TEST(Form, LoadsOnceForEachShowing) {
    support::ScriptedDialogs dlg;
    CountingForm form;
    // Hiding and showing the form again inside one modal run must not load it a second time.
    dlg.onModal([&](QWidget* w) { w->hide(); w->show(); static_cast<QDialog*>(w)->reject(); });
    vb::showModal(&form);
    EXPECT_EQ(form.loads, 1);  // hidden and shown again within one showing: no second load
    dlg.onModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    vb::showModal(&form);
    EXPECT_EQ(form.loads, 2);
}
