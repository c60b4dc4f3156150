// The write-back of a shown record and the user's road through it, over every way the record can
// stand at the save: as shown, removed, saved meanwhile, changed (and changed again after Yes), a
// value another workstation set to this entry's, a save that refuses, and a row changed under the
// write, which the one retry rule reads and writes again.
#include "common/AsShown.h"
#include "db/Connection.h"
#include "db/ShownRecord.h"
#include "richtext/Rtf.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

const QString kRecord = QStringLiteral("The record");
const QString kReplace = QStringLiteral("Replace it with this entry?");
const QString kAnyway = QStringLiteral("Save this entry anyway?");

// A stored record of the given values, label then text.
db::ShownRecord shownWith(std::initializer_list<std::pair<const char*, const char*>> values) {
    db::ShownRecord r = db::ShownRecord::stored();
    for (const auto& [label, text] : values) r.add(QString::fromLatin1(label), QString::fromLatin1(text));
    return r;
}

// A stored record of `count` values "Value 1" ... all holding `text`.
db::ShownRecord shownMany(int count, const QString& text) {
    db::ShownRecord r = db::ShownRecord::stored();
    for (int i = 1; i <= count; ++i) r.add(QStringLiteral("Value %1").arg(i), text);
    return r;
}

struct WriteBackCase {
    const char* name;
    db::ShownRecord shown;                 // what the window showed
    std::vector<db::ShownRecord> readings;  // what each reading of the save finds, in turn
    std::optional<int> answer = std::nullopt;  // to the question, when asked
    QStringList told = {};                      // the messages shown, in full
    db::WriteBack::Kind kind = db::WriteBack::Written;
    int writes = 0;                        // the writes that stood (0 or 1)
    std::optional<db::ShownRecord> showsNow = std::nullopt;  // what the window was given to show
    bool refuses = false;                  // the write refuses
    int conflictsFirst = 0;                // writes that meet a row changed under them first
    std::optional<db::ShownRecord> entry = std::nullopt;  // what the window saves, where it says
    QStringList keptStored = {};           // the values the write that stood takes as stored
    std::vector<int> again = {};           // the answers to the question asked again, in turn
    int readsUnasked = 0;                  // readings past the first that no question came after
};

QString changedHead(const QString& lines) {
    return kRecord + QStringLiteral(" was changed at another workstation after this window showed it:\n\n") + lines + QStringLiteral("\n\n") + kReplace;
}

const QString kMerge = QStringLiteral(
    "Replace these with this entry? No keeps the other workstation's values there; every other change, here or there, is kept "
    "either way.");

QString bothChangedHead(const QString& lines) {
    return kRecord + QStringLiteral(" was changed at another workstation after this window showed it:\n\n") + lines + QStringLiteral("\n\n") + kMerge;
}

// The question about a record this window opened empty, saved meanwhile at another workstation,
// where both filled a value differently.
QString savedHead(const QString& lines) {
    return kRecord + QStringLiteral(" was saved at another workstation after this window opened it:\n\n") + lines + QStringLiteral("\n\n") + kMerge;
}

// A rich text as an editor stores it: its source, never what the user reads.
QString rtf(const char* text) { return richtext::fromPlainText(QString::fromLatin1(text)); }

// The question asked again: the record changed again while the first was open.
QString againHead(const QString& lines, const QString& question) {
    return kRecord + QStringLiteral(" was changed again at another workstation while the question was open:\n\n") + lines +
           QStringLiteral("\n\n") + question;
}

QString manyLines() {
    QStringList lines;
    for (int i = 1; i <= 11; ++i) lines << QStringLiteral("Value %1: \"a\" is now \"b\"").arg(i);
    lines << QStringLiteral("... and 3 more");
    return lines.join(QLatin1Char('\n'));
}

std::vector<WriteBackCase> writeBackCases() {
    const db::ShownRecord mine = shownWith({{"Name", "MINE"}});
    db::ShownRecord edited = db::ShownRecord::stored();
    edited.addEdited(QStringLiteral("10x12"), QStringLiteral("1"), QStringLiteral("5"));
    // A gynaecologic result: this window typed in Endometrium, another added to Cervix.
    const db::ShownRecord gyn = shownWith({{"Cervix", "NORMAL."}, {"Endometrium", "THIN."}, {"Ovaries", "NORMAL."}});
    const db::ShownRecord typedEndometrium = shownWith({{"Cervix", "NORMAL."}, {"Endometrium", "THICK."}, {"Ovaries", "NORMAL."}});
    const db::ShownRecord theirCervix = shownWith({{"Cervix", "NORMAL. NABOTHIAN CYST NOTED."}, {"Endometrium", "THIN."}, {"Ovaries", "NORMAL."}});
    const db::ShownRecord bothTyped = shownWith({{"Cervix", "NORMAL. SMALL."}, {"Endometrium", "THICK."}, {"Ovaries", "NORMAL."}});
    const db::ShownRecord cervixOnly = shownWith({{"Cervix", "NORMAL. SMALL."}, {"Endometrium", "THIN."}, {"Ovaries", "NORMAL."}});
    const db::ShownRecord theirCervixAndEndometrium =
        shownWith({{"Cervix", "NORMAL. NABOTHIAN CYST NOTED."}, {"Endometrium", "THIN. POLYP."}, {"Ovaries", "NORMAL."}});
    const db::ShownRecord allTyped = shownWith({{"Cervix", "NORMAL. SMALL."}, {"Endometrium", "THICK."}, {"Ovaries", "NORMAL. CYST."}});
    const QString cervixLine = QStringLiteral("Cervix: \"NORMAL.\" is now \"NORMAL. NABOTHIAN CYST NOTED.\"; this entry: \"NORMAL. SMALL.\"");
    // The readings and questions of a merge whose Endometrium changed again while the Cervix was asked.
    const std::vector<db::ShownRecord> endometriumAgain = {theirCervix, theirCervixAndEndometrium, theirCervixAndEndometrium, mine};
    const QStringList askedAboutEndometriumAgain = {
        bothChangedHead(cervixLine), againHead(QStringLiteral("Endometrium: \"THIN.\" is now \"THIN. POLYP.\"; this entry: \"THICK.\""), kMerge)};
    // A new result: the other workstation typed Presentation, FHB and the interpretation; this one
    // Presentation (alike or not), Placenta Grade, and left its interpretation editor empty.
    const QString emptyRtf = richtext::fromPlainText(QString()), diagnosis = rtf("LOW-LYING PLACENTA"), previa = rtf("PLACENTA PREVIA");
    db::ShownRecord w1Result = shownWith({{"Presentation", "CEPHALIC"}, {"FHB", "140 BPM"}, {"Placenta Grade", ""}});
    w1Result.add(QStringLiteral("Interpretation"), diagnosis);
    db::ShownRecord w2Entry = shownWith({{"Presentation", "CEPHALIC"}, {"FHB", ""}, {"Placenta Grade", "GRADE II"}});
    w2Entry.add(QStringLiteral("Interpretation"), emptyRtf);
    db::ShownRecord w2Breech = shownWith({{"Presentation", "BREECH"}, {"FHB", ""}, {"Placenta Grade", "GRADE II"}});
    w2Breech.add(QStringLiteral("Interpretation"), emptyRtf);
    db::ShownRecord theirsWithRichText = shownWith({{"Name", "THEIRS"}});
    theirsWithRichText.add(QStringLiteral("Others"), emptyRtf).add(QStringLiteral("Diagnosis"), diagnosis);
    const QString presentationLine = QStringLiteral("Presentation: (empty) is now \"CEPHALIC\"; this entry: \"BREECH\"");
    return {
        {.name = "AChangeElsewhereInAFieldThisWindowLeftMergesUnasked",
         .shown = gyn,
         .readings = {theirCervix, mine},
         .writes = 1,
         .entry = typedEndometrium,
         .keptStored = {"Cervix", "Ovaries"}},
        {.name = "BothChangedAskedNoKeepsTheirsThereAndSavesTheRest",
         .shown = gyn,
         .readings = {theirCervix, theirCervix, mine},
         .answer = vb::vbNo,
         .told = {bothChangedHead(cervixLine)},
         .writes = 1,
         .entry = bothTyped,
         .keptStored = {"Cervix", "Ovaries"}},
        {.name = "BothChangedAskedYesSavesThisEntryThereAndKeepsTheRestMerged",
         .shown = gyn,
         .readings = {theirCervix, theirCervix, mine},
         .answer = vb::vbYes,
         .told = {bothChangedHead(cervixLine)},
         .writes = 1,
         .entry = bothTyped,
         .keptStored = {"Ovaries"}},
        {.name = "BothChangedAndNothingElseOfThisEntryNoSavesNothing",
         .shown = gyn,
         .readings = {theirCervix},
         .answer = vb::vbNo,
         .told = {bothChangedHead(cervixLine)},
         .kind = db::WriteBack::Changed,
         .showsNow = theirCervix,
         .entry = cervixOnly},
        // A value the window gave no entry of (Remarks) changed too: nothing can be merged
        // safely, so it is the whole record's question, and No saves nothing.
        {.name = "AChangeToAValueWithoutEntryIsTheWholeRecordsQuestion",
         .shown = shownWith({{"Cervix", "NORMAL."}, {"Endometrium", "THIN."}, {"Remarks", "R"}}),
         .readings = {shownWith({{"Cervix", "NORMAL. NABOTHIAN CYST NOTED."}, {"Endometrium", "THIN."}, {"Remarks", "R2"}})},
         .answer = vb::vbNo,
         .told = {changedHead(cervixLine + QStringLiteral("\nRemarks: \"R\" is now \"R2\""))},
         .kind = db::WriteBack::Changed,
         .showsNow = shownWith({{"Cervix", "NORMAL. NABOTHIAN CYST NOTED."}, {"Endometrium", "THIN."}, {"Remarks", "R2"}}),
         .entry = bothTyped},
        {.name = "AsShownIsWrittenUnasked", .shown = shownWith({{"Name", "OURS"}}), .readings = {shownWith({{"Name", "OURS"}}), mine}, .writes = 1},
        {.name = "RemovedAndKept",
         .shown = shownWith({{"Name", "OURS"}}),
         .readings = {db::ShownRecord()},
         .answer = vb::vbNo,
         .told = {kRecord + QStringLiteral(" was removed at another workstation after this window showed it.\n\n") + kAnyway},
         .kind = db::WriteBack::Removed,
         .showsNow = db::ShownRecord()},
        {.name = "RemovedAndSavedAnyway",
         .shown = shownWith({{"Name", "OURS"}}),
         .readings = {db::ShownRecord(), db::ShownRecord(), mine},
         .answer = vb::vbYes,
         .told = {kRecord + QStringLiteral(" was removed at another workstation after this window showed it.\n\n") + kAnyway},
         .writes = 1},
        {.name = "SavedMeanwhileNamesWhatItHolds",
         .shown = db::ShownRecord(),
         .readings = {shownWith({{"Name", "THEIRS"}, {"Remarks", ""}})},
         .answer = vb::vbNo,
         .told = {kRecord + QStringLiteral(" was saved at another workstation after this window opened it:\n\nName: \"THEIRS\"\n\n") + kReplace},
         .kind = db::WriteBack::SavedMeanwhile,
         .showsNow = shownWith({{"Name", "THEIRS"}, {"Remarks", ""}})},
        // Both workstations opened the request before it had a result. The other saved first:
        // what each filled alone stands, unasked; a value both filled alike is no question.
        {.name = "SavedMeanwhileMergesWithANewEntryUnasked",
         .shown = db::ShownRecord(),
         .readings = {w1Result, w1Result, mine},
         .writes = 1,
         .entry = w2Entry,
         .keptStored = {"FHB", "Interpretation"},
         .readsUnasked = 1},
        // A value both filled differently is asked about, No the default: theirs stands there,
        // and the rest of this entry is saved beside theirs.
        {.name = "SavedMeanwhileBothFilledAskedNoKeepsTheirsThereAndSavesTheRest",
         .shown = db::ShownRecord(),
         .readings = {w1Result, w1Result, w1Result, mine},
         .answer = vb::vbNo,
         .told = {savedHead(presentationLine)},
         .writes = 1,
         .entry = w2Breech,
         .keptStored = {"Presentation", "FHB", "Interpretation"},
         .readsUnasked = 1},
        {.name = "SavedMeanwhileBothFilledAskedYesSavesThisEntryThereAndKeepsTheirsElsewhere",
         .shown = db::ShownRecord(),
         .readings = {w1Result, w1Result, w1Result, mine},
         .answer = vb::vbYes,
         .told = {savedHead(presentationLine)},
         .writes = 1,
         .entry = w2Breech,
         .keptStored = {"FHB", "Interpretation"},
         .readsUnasked = 1},
        // Nothing of this entry is left after a No: nothing is saved, the window shows theirs.
        {.name = "SavedMeanwhileOnlyBothFilledNoSavesNothing",
         .shown = db::ShownRecord(),
         .readings = {w1Result, w1Result},
         .answer = vb::vbNo,
         .told = {savedHead(presentationLine)},
         .kind = db::WriteBack::Changed,
         .showsNow = w1Result,
         .entry = shownWith({{"Presentation", "BREECH"}, {"FHB", ""}, {"Placenta Grade", ""}, {"Interpretation", ""}}),
         .readsUnasked = 1},
        // The other saved a value this entry does not give: the whole record's question.
        {.name = "SavedMeanwhileAValueWithoutEntryIsTheWholeRecordsQuestion",
         .shown = db::ShownRecord(),
         .readings = {shownWith({{"Presentation", "CEPHALIC"}, {"Remarks", "R"}}), shownWith({{"Presentation", "CEPHALIC"}, {"Remarks", "R"}})},
         .answer = vb::vbNo,
         .told = {kRecord + QStringLiteral(" was saved at another workstation after this window opened it:\n\nRemarks: (empty) is now \"R\"\n\n") +
                  kReplace},
         .kind = db::WriteBack::Changed,
         .showsNow = shownWith({{"Presentation", "CEPHALIC"}, {"Remarks", "R"}}),
         .entry = shownWith({{"Presentation", "CEPHALIC"}}),
         .readsUnasked = 1},
        // Rich texts are told by the text they hold; an editor left empty is told as nothing.
        {.name = "SavedMeanwhileWithoutEntryTellsRichTextAsItsText",
         .shown = db::ShownRecord(),
         .readings = {theirsWithRichText},
         .answer = vb::vbNo,
         .told = {kRecord + QStringLiteral(" was saved at another workstation after this window opened it:\n\nName: \"THEIRS\"\n"
                                           "Diagnosis: \"LOW-LYING PLACENTA\"\n\n") + kReplace},
         .kind = db::WriteBack::SavedMeanwhile,
         .showsNow = theirsWithRichText},
        {.name = "ChangedRichTextIsToldAsItsText",
         .shown = shownWith({}).add(QStringLiteral("Diagnosis"), diagnosis),
         .readings = {shownWith({}).add(QStringLiteral("Diagnosis"), previa)},
         .answer = vb::vbNo,
         .told = {changedHead(QStringLiteral("Diagnosis: \"LOW-LYING PLACENTA\" is now \"PLACENTA PREVIA\""))},
         .kind = db::WriteBack::Changed,
         .showsNow = shownWith({}).add(QStringLiteral("Diagnosis"), previa)},
        {.name = "ChangedAndReplaced",
         .shown = shownWith({{"Name", "OURS"}, {"FHB", "140 BPM"}}),
         .readings = {shownWith({{"Name", "OURS"}, {"FHB", "150 BPM"}}), shownWith({{"Name", "OURS"}, {"FHB", "150 BPM"}}), mine},
         .answer = vb::vbYes,
         .told = {changedHead(QStringLiteral("FHB: \"140 BPM\" is now \"150 BPM\""))},
         .writes = 1},
        {.name = "ChangedUnderAnEmptyCaptionIsToldAsAChange",
         .shown = shownWith({{"", "1"}}),
         .readings = {shownWith({{"", "2"}})},
         .answer = vb::vbNo,
         .told = {changedHead(QStringLiteral(": \"1\" is now \"2\""))},
         .kind = db::WriteBack::Changed,
         .showsNow = shownWith({{"", "2"}})},
        {.name = "TwoValuesUnderOneCaptionAreToldApart",
         .shown = shownWith({{"Weeks", "20"}, {"Weeks", "21"}}),
         .readings = {shownWith({{"Weeks", "20"}, {"Weeks", "22"}})},
         .answer = vb::vbNo,
         .told = {changedHead(QStringLiteral("Weeks: \"21\" is now \"22\""))},
         .kind = db::WriteBack::Changed,
         .showsNow = shownWith({{"Weeks", "20"}, {"Weeks", "22"}})},
        // Changed again while the question was open: asked again on the record as it then
        // stands, and this entry is saved on a Yes; never dropped unasked.
        {.name = "ChangedAgainWhileAskedIsAskedAgainAndYesSavesTheEntry",
         .shown = shownWith({{"Name", "OURS"}}),
         .readings = {shownWith({{"Name", "THEIRS"}}), shownWith({{"Name", "THEIRS AGAIN"}}), shownWith({{"Name", "THEIRS AGAIN"}}), mine},
         .answer = vb::vbYes,
         .told = {changedHead(QStringLiteral("Name: \"OURS\" is now \"THEIRS\"")),
                  againHead(QStringLiteral("Name: \"THEIRS\" is now \"THEIRS AGAIN\""), kReplace)},
         .writes = 1,
         .again = {vb::vbYes}},
        {.name = "ChangedAgainWhileAskedAndKeptShowsItAsItStands",
         .shown = shownWith({{"Name", "OURS"}}),
         .readings = {shownWith({{"Name", "THEIRS"}}), shownWith({{"Name", "THEIRS AGAIN"}})},
         .answer = vb::vbYes,
         .told = {changedHead(QStringLiteral("Name: \"OURS\" is now \"THEIRS\"")),
                  againHead(QStringLiteral("Name: \"THEIRS\" is now \"THEIRS AGAIN\""), kReplace)},
         .kind = db::WriteBack::Changed,
         .showsNow = shownWith({{"Name", "THEIRS AGAIN"}}),
         .again = {vb::vbNo}},
        {.name = "RemovedWhileAskedIsAskedAgain",
         .shown = shownWith({{"Name", "OURS"}}),
         .readings = {shownWith({{"Name", "THEIRS"}}), db::ShownRecord(), db::ShownRecord(), mine},
         .answer = vb::vbYes,
         .told = {changedHead(QStringLiteral("Name: \"OURS\" is now \"THEIRS\"")),
                  kRecord + QStringLiteral(" was removed at another workstation while the question was open.\n\n") + kAnyway},
         .writes = 1,
         .again = {vb::vbYes}},
        // Merging: the other workstation changed the Cervix, and while that was asked the
        // Endometrium this entry also changed. Yes to the second saves this Endometrium beside
        // their Cervix.
        {.name = "MergeChangedAgainInAnotherValueOfThisEntryIsAskedAboutThat",
         .shown = gyn,
         .readings = endometriumAgain,
         .answer = vb::vbNo,
         .told = askedAboutEndometriumAgain,
         .writes = 1,
         .entry = bothTyped,
         .keptStored = {"Cervix", "Ovaries"},
         .again = {vb::vbYes}},
        // No to both questions keeps the other's values where both changed; the rest of the
        // entry (the Ovaries) is saved.
        {.name = "MergeChangedAgainNoToEachStillSavesTheRest",
         .shown = gyn,
         .readings = endometriumAgain,
         .answer = vb::vbNo,
         .told = askedAboutEndometriumAgain,
         .writes = 1,
         .entry = allTyped,
         .keptStored = {"Cervix", "Endometrium"},
         .again = {vb::vbNo}},
        {.name = "ManyChangesAreNamedByTheFirstAndCounted",
         .shown = shownMany(14, QStringLiteral("a")),
         .readings = {shownMany(14, QStringLiteral("b"))},
         .answer = vb::vbNo,
         .told = {changedHead(manyLines())},
         .kind = db::WriteBack::Changed,
         .showsNow = shownMany(14, QStringLiteral("b"))},
        {.name = "AValueSetElsewhereToThisEntrysIsNoChange", .shown = edited, .readings = {shownWith({{"10x12", "5"}}), mine}, .writes = 1},
        {.name = "ARefusedSaveIsHandedBackUntoldAndRolledBack",
         .shown = shownWith({{"Name", "OURS"}}),
         .readings = {shownWith({{"Name", "OURS"}})},
         .kind = db::WriteBack::Refused,
         .refuses = true},
        {.name = "ARowChangedUnderTheWriteIsReadAndWrittenAgain",
         .shown = shownWith({{"Name", "OURS"}}),
         .readings = {shownWith({{"Name", "OURS"}}), shownWith({{"Name", "OURS"}}), mine},
         .writes = 1,
         .conflictsFirst = 1},
    };
}

class AsShownRoad : public ::testing::TestWithParam<size_t> {
protected:
    support::TestDatabase store;
    std::unique_ptr<db::Connection> conn = store.openArranging();
    support::ScriptedDialogs dialogs;

    int writesStanding() {
        const db::Recordset rs = conn->open(db::sql(QStringLiteral("select count(*) as Writes from RADIOLOGY..tbKRAVOPD")));
        return int(rs.integer(QStringLiteral("Writes")));
    }
};

TEST_P(AsShownRoad, TellsAsksWritesAndShowsAsTheRecordStands) {
    const WriteBackCase c = writeBackCases()[GetParam()];
    if (c.answer)
        dialogs.answer(*c.answer, c.told.value(0).endsWith(kAnyway) ? kAnyway : c.told.value(0).endsWith(kMerge) ? kMerge : kReplace);
    size_t again = 0;
    for (qsizetype i = 1; i < c.told.size(); ++i) {
        const bool question = c.told[i].endsWith(kReplace) || c.told[i].endsWith(kMerge) || c.told[i].endsWith(kAnyway);
        dialogs.answer(question ? c.again.at(again++) : vb::vbOK, c.told[i]);
    }
    ASSERT_EQ(again, c.again.size());

    const int before = writesStanding();
    std::deque<db::ShownRecord> readings(c.readings.begin(), c.readings.end());
    int reads = 0, attempts = 0;
    const auto reread = [&] {
        ++reads;
        const db::ShownRecord r = readings.front();
        if (readings.size() > 1) readings.pop_front();
        return r;
    };
    const auto write = [&] {
        ++attempts;
        conn->execute(db::sql(QStringLiteral("insert into RADIOLOGY..tbKRAVOPD (CSlip) values (?)"), {attempts}));
        if (attempts <= c.conflictsFirst)
            throw db::Error(QStringLiteral("The row was changed under the write."), db::ErrorKind::ChangedByAnother);
        return !c.refuses;
    };
    std::optional<db::ShownRecord> shownNow;
    db::ShownRecord shown = c.shown;
    db::ShownRecord lastExpected;
    const auto save = [&](const db::ShownRecord& expected) {
        lastExpected = expected;
        return db::writeBackAsShown(*conn, expected, reread, write);
    };
    const auto showNow = [&](const db::ShownRecord& now) { shownNow = now; };
    const db::WriteBack done = c.entry ? asShown::save(kRecord, shown, *c.entry, save, showNow) : asShown::save(kRecord, shown, save, showNow);

    EXPECT_EQ(done.kind, c.kind);
    const std::vector<QString> messages = dialogs.messages();
    EXPECT_EQ(QStringList(messages.begin(), messages.end()), c.told);
    for (const support::ScriptedDialogs::Shown& box : dialogs.shown()) {
        if ((box.style & 0x7) == vb::vbYesNo) {
            EXPECT_EQ(box.style & 0x300, vb::vbDefaultButton2) << "Enter must not replace: " << box.prompt.toStdString();
        }
    }
    EXPECT_EQ(writesStanding() - before, c.writes) << "a save that wrote nothing leaves nothing; one that wrote leaves its write once";
    ASSERT_EQ(shownNow.has_value(), c.showsNow.has_value());
    if (c.showsNow) {
        EXPECT_EQ(shownNow->exists(), c.showsNow->exists());
        EXPECT_TRUE(shownNow->changesTo(*c.showsNow).isEmpty());
        EXPECT_TRUE(shown.changesTo(*c.showsNow).isEmpty()) << "a later save compares with what the window now shows";
    }
    if (done.written()) {
        EXPECT_TRUE(shown.changesTo(shownWith({{"Name", "MINE"}})).isEmpty()) << "the window's record is the one it saved";
        EXPECT_EQ(attempts, 1 + c.conflictsFirst);
        // Each attempt reads before it writes; the one that stands reads again after; a question
        // came after a reading of its own.
        EXPECT_EQ(reads, 2 + c.conflictsFirst + (c.answer ? 1 : 0) + int(c.again.size()) + c.readsUnasked);
        QStringList kept;
        for (const db::ShownValue& v : lastExpected.values())
            if (lastExpected.keepsStored(v.label)) kept << v.label;
        EXPECT_EQ(kept, c.keptStored) << "the write takes as stored only what this window left alone, or gave back";
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(EveryStanding, AsShownRoad, ::testing::Range<size_t>(0, writeBackCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) { return std::string(writeBackCases()[param.param].name); });

}  // namespace

namespace {

// Long values are quoted where they differ: a sentence added at the end, or a word changed in the
// middle, shows; two different values never look alike.
TEST(AsShownText, LongValuesAreShownWhereTheyDiffer) {
    const QString base = QStringLiteral("THE CERVIX MEASURES 3.1 X 2.4 CM WITH A SMOOTH AND REGULAR OUTLINE AND HOMOGENEOUS ECHOES.");
    struct Case {
        const char* name;
        QString now, entered;
        QStringList shows;  // what the line must hold
    };
    const Case cases[] = {
        {"SentenceAdded", base + QStringLiteral(" NABOTHIAN CYST NOTED."), base + QStringLiteral(" NO MASS."),
         {"HOMOGENEOUS ECHOES.\" is now", "NABOTHIAN CYST NOTED.\"", "this entry: \"...", "NO MASS.\""}},
        {"WordChangedInTheMiddle", QString(base).replace(QStringLiteral("SMOOTH"), QStringLiteral("IRREGULAR")),
         QString(base).replace(QStringLiteral("SMOOTH"), QStringLiteral("LOBULATED")),
         {"WITH A SMOOTH AND", "WITH A IRREGULAR AND", "WITH A LOBULATED AND"}},
    };
    for (const Case& c : cases) {
        db::WriteBack w;
        w.kind = db::WriteBack::Changed;
        w.changes = {{QStringLiteral("Cervix"), base, c.now, c.entered}};
        const QString text = asShown::changesText(w);
        for (const QString& part : c.shows) EXPECT_TRUE(text.contains(part)) << c.name << ": " << text.toStdString();
        const QStringList quotes = text.split(QLatin1Char('"'));
        ASSERT_GE(quotes.size(), 6) << text.toStdString();
        EXPECT_NE(quotes[1], quotes[3]) << c.name;
        EXPECT_NE(quotes[3], quotes[5]) << c.name;
    }
}

}  // namespace

namespace {

// The question as the user meets it, in a real message box: Enter, Escape and the close box all
// keep the other workstation's value, and the rest of the entry is saved.
TEST(AsShownQuestion, EnterEscapeAndTheCloseBoxNeverReplace) {
    enum How { Enter, Escape, CloseBox };
    for (const How how : {Enter, Escape, CloseBox}) {
        SCOPED_TRACE(int(how));
        support::TestDatabase store;
        std::unique_ptr<db::Connection> conn = store.openArranging();
        const db::ShownRecord gyn = shownWith({{"Cervix", "NORMAL."}, {"Endometrium", "THIN."}});
        const db::ShownRecord theirs = shownWith({{"Cervix", "NORMAL. NABOTHIAN CYST NOTED."}, {"Endometrium", "THIN."}});
        const db::ShownRecord typed = shownWith({{"Cervix", "NORMAL. SMALL."}, {"Endometrium", "THICK."}});
        bool answered = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            answered = true;
            if (how == Enter) QTest::keyClick(box, Qt::Key_Return);
            else if (how == Escape) QTest::keyClick(box, Qt::Key_Escape);
            else box->close();
        });
        db::ShownRecord shown = gyn, written;
        const db::WriteBack done = asShown::save(kRecord, shown, typed, [&](const db::ShownRecord& expected) {
            written = expected;
            return db::writeBackAsShown(*conn, expected, [&] { return theirs; }, [] { return true; });
        });
        EXPECT_TRUE(answered);
        EXPECT_TRUE(done.written());
        EXPECT_TRUE(written.keepsStored(QStringLiteral("Cervix"))) << "the other workstation's Cervix stands";
        EXPECT_FALSE(written.keepsStored(QStringLiteral("Endometrium"))) << "this entry's Endometrium is saved";
    }
}

}  // namespace

namespace {

// What a merged save took in from another workstation is handed back with the write, and named
// by its caption and value: what the window left alone and the other changed, and what the user
// kept the other's of when asked; never what this entry wrote.
TEST(AsShownTakenIn, AMergedSaveNamesWhatItTookInFromElsewhere) {
    const db::ShownRecord gyn = shownWith({{"Cervix", "NORMAL."}, {"Endometrium", "THIN."}, {"Ovaries", "NORMAL."}});
    const db::ShownRecord typed = shownWith({{"Cervix", "NORMAL. SMALL."}, {"Endometrium", "THICK."}, {"Ovaries", "NORMAL."}});
    struct Case {
        const char* name;
        db::ShownRecord found;              // the record at the save
        std::optional<int> answer;          // to the question, when asked
        db::ShownRecord stored;             // as the save left it
        QString told;                       // the lines naming what was taken in; empty: none
    };
    const db::ShownRecord theirOvaries = shownWith({{"Cervix", "NORMAL."}, {"Endometrium", "THIN."}, {"Ovaries", "CYST NOTED."}});
    const db::ShownRecord theirCervix = shownWith({{"Cervix", "NABOTHIAN CYST."}, {"Endometrium", "THIN."}, {"Ovaries", "NORMAL."}});
    const Case cases[] = {
        {"NothingElsewhere", gyn, std::nullopt, typed, QString()},
        {"AValueLeftAloneChangedElsewhere", theirOvaries, std::nullopt,
         shownWith({{"Cervix", "NORMAL. SMALL."}, {"Endometrium", "THICK."}, {"Ovaries", "CYST NOTED."}}),
         QStringLiteral("Ovaries: \"CYST NOTED.\"")},
        {"BothChangedAndTheirsKept", theirCervix, vb::vbNo,
         shownWith({{"Cervix", "NABOTHIAN CYST."}, {"Endometrium", "THICK."}, {"Ovaries", "NORMAL."}}),
         QStringLiteral("Cervix: \"NABOTHIAN CYST.\"")},
        {"BothChangedAndThisEntrySaved", theirCervix, vb::vbYes, typed, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::TestDatabase store;
        std::unique_ptr<db::Connection> conn = store.openArranging();
        support::ScriptedDialogs dialogs;
        if (c.answer) dialogs.answer(*c.answer, kMerge);
        std::deque<db::ShownRecord> readings = {c.found, c.found, c.stored};
        if (!c.answer) readings.erase(readings.begin());
        db::ShownRecord shown = gyn;
        const db::WriteBack done = asShown::save(kRecord, shown, typed, [&](const db::ShownRecord& expected) {
            return db::writeBackAsShown(
                *conn, expected,
                [&] {
                    const db::ShownRecord r = readings.front();
                    if (readings.size() > 1) readings.pop_front();
                    return r;
                },
                [] { return true; });
        });
        ASSERT_TRUE(done.written());
        const QString told = asShown::takenInText(kRecord, done);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
        } else {
            EXPECT_EQ(told, kRecord + QStringLiteral(" was saved with these values from another workstation, which this window now shows:\n\n") + c.told);
        }
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

// A result both workstations began as new: the values only the other filled are named as taken
// in, a rich text by its text; a value both left empty (an empty editor's rich text, an empty box)
// is nothing taken in.
TEST(AsShownTakenIn, ARecordSavedMeanwhileNamesWhatOnlyTheOtherFilled) {
    const QString emptyRtf = richtext::fromPlainText(QString());
    db::ShownRecord theirs = shownWith({{"Presentation", "CEPHALIC"}, {"FHB", "140 BPM"}, {"Placenta Grade", ""}});
    theirs.add(QStringLiteral("Interpretation"), rtf("LOW-LYING PLACENTA")).add(QStringLiteral("Remarks"), QString());
    db::ShownRecord entry = shownWith({{"Presentation", "CEPHALIC"}, {"FHB", ""}, {"Placenta Grade", "GRADE II"}, {"Interpretation", ""}});
    entry.add(QStringLiteral("Remarks"), emptyRtf);
    db::ShownRecord stored = theirs;
    support::TestDatabase store;
    std::unique_ptr<db::Connection> conn = store.openArranging();
    support::ScriptedDialogs dialogs;
    std::deque<db::ShownRecord> readings = {theirs, theirs, stored};
    db::ShownRecord shown;
    const db::WriteBack done = asShown::save(kRecord, shown, entry, [&](const db::ShownRecord& expected) {
        return db::writeBackAsShown(
            *conn, expected,
            [&] {
                const db::ShownRecord r = readings.front();
                readings.pop_front();
                return r;
            },
            [] { return true; });
    });
    ASSERT_TRUE(done.written());
    EXPECT_TRUE(readings.empty());
    EXPECT_EQ(asShown::takenInText(kRecord, done),
              kRecord + QStringLiteral(" was saved with these values from another workstation, which this window now shows:\n\n"
                                       "FHB: \"140 BPM\"\nInterpretation: \"LOW-LYING PLACENTA\""));
    EXPECT_TRUE(shown.exists()) << "a later save compares with the record as saved";
}

}  // namespace
