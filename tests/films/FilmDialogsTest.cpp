// The films-used and films-wasted dialogs, and the main window's film road that posts what they
// collect.
#include "FilmDriving.h"

#include "films/FilmRoads.h"
#include "films/frmFilmsWasteEntry.h"
#include "vb/FlexGrid.h"

#include <QLabel>
#include <QApplication>
#include <QTest>

using namespace filmtest;

class FilmDialogs : public FilmSession {};

TEST_F(FilmDialogs, TheUsedDialogShowsTheRequestAndHandsBackTheTypedCounts) {
    exec("update RADIOLOGY..tbKRAVRequest set Film2 = 3, Film5 = NULL where RequestNum = 1001");
    frmFilmsUsedEntry w(SQLConnection());
    w.setRequestNum(QStringLiteral("1001"));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Films Used Editing");
    EXPECT_EQ(w.lblHospital->text(), "000104512");
    EXPECT_EQ(w.lblRequest->text(), "1001");
    EXPECT_EQ(w.lblAdmission->text(), "2410115");
    EXPECT_EQ(w.lblLastName->text(), "DIMACULANGAN");
    EXPECT_EQ(w.lblExamID->text(), "WC001");
    EXPECT_EQ(w.lblExam->text(), "PELVIC ULTRASOUND (OBSTETRIC)");
    EXPECT_EQ(w.grdTable->TextMatrix(0, 2), "Films Used");
    EXPECT_EQ(w.grdTable->TextMatrix(4, 1), "14x14");
    EXPECT_EQ(countColumn(&w), (QStringList{"0", "3", "0", "0", "0", "0", "0"}));  // a Null count shows as 0
    EXPECT_EQ(db.sent().front(), "RADIOLOGY..spOB_LoadRequest '1001'");

    typeCounts(&w, {"2", "", "1"});  // row 2 emptied: an empty count is 0
    EXPECT_EQ(countColumn(&w), (QStringList{"2", "", "1", "0", "0", "0", "0"}));
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.Film1(), 2);
    EXPECT_EQ(w.Film2(), 0);
    EXPECT_EQ(w.Film3(), 1);
    EXPECT_EQ(w.Film7(), 0);
    // The dialog itself writes nothing.
    EXPECT_EQ(scalar("select Film2 from RADIOLOGY..tbKRAVRequest where RequestNum = 1001"), "3");
}

// The dialog shown for request 1001, active, the keyboard where it opened.
namespace {
void openOnRequest1001(frmFilmsUsedEntry& w) {
    w.setRequestNum(QStringLiteral("1001"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
}
}  // namespace

// Worked by the keyboard alone: the dialog opens on the first size's count, Enter goes down a
// size, Tab leaves the counts for "&Save" with what was typed, and Enter there saves it.
TEST_F(FilmDialogs, CountsTypedAndLeftByTabAreSaved) {
    frmFilmsUsedEntry w(SQLConnection());
    openOnRequest1001(w);
    ASSERT_EQ(QApplication::focusWidget(), w.txtEntry);
    support::typeKeys(&w, QStringLiteral("2\n5\t"));
    ASSERT_EQ(QApplication::focusWidget(), w.cmdSave);
    QTest::keyClick(w.cmdSave, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.Film1(), 2);
    EXPECT_EQ(w.Film2(), 5);
}

// A count that lost a typed key is not left by Tab: the keys are named and the box keeps the focus.
TEST_F(FilmDialogs, TabDoesNotLeaveACountThatLostAKey) {
    frmFilmsUsedEntry w(SQLConnection());
    openOnRequest1001(w);
    dialogs.answer(vb::vbOK, QStringLiteral("\"x\" could not be typed into this box"));
    support::typeKeys(&w, QStringLiteral("4x\t"));
    EXPECT_EQ(QApplication::focusWidget(), w.txtEntry);
}

TEST_F(FilmDialogs, CountsAreWholeNumbersOnly) {
    frmFilmsUsedEntry w(SQLConnection());
    w.setRequestNum(QStringLiteral("1001"));
    w.show();
    // Only the digit reaches the box; the keys it did not take are named at Return: "4" is not
    // what was typed, and the cursor stays on it.
    dialogs.answer(vb::vbOK, QStringLiteral("\"x\", \".\" and \"-\" could not be typed into this box, so \"4\" is not what was typed."));
    typeCounts(&w, {"4x.-"});
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "4");
    EXPECT_EQ(w.grdTable->Row(), 1);
    // Saved before it is typed again: refused the same way, nothing taken.
    dialogs.answer(vb::vbOK, QStringLiteral("could not be typed into this box"));
    w.cmdSave->click();
    EXPECT_FALSE(w.Valid());
    support::typeKeys(&w, QStringLiteral("4"));  // typed again over it
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "4");
    // A count too large for a film count is refused at Save; the dialog stays with the row shown.
    w.grdTable->setTextMatrix(6, 2, QStringLiteral("40000"));
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "The number of films must be a whole number from 0 to 32767.");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(w.grdTable->Row(), 6);
}

TEST_F(FilmDialogs, UpAndDownStopAtTheFirstAndLastSize) {
    frmFilmsUsedEntry w(SQLConnection());
    w.setRequestNum(QStringLiteral("1001"));
    w.show();
    w.grdTable->setRow(1);
    emit w.grdTable->Click();
    support::pressKey(w.txtEntry, Qt::Key_Up);
    EXPECT_EQ(w.grdTable->Row(), 1);
    for (int i = 0; i < 9; ++i) support::pressKey(w.txtEntry, Qt::Key_Down);
    EXPECT_EQ(w.grdTable->Row(), 7);
    support::pressKey(w.txtEntry, Qt::Key_Return);
    EXPECT_EQ(w.grdTable->Row(), 7);
}

TEST_F(FilmDialogs, ARequestThatIsNotFoundShowsPlaceholdersAndCannotBeSaved) {
    frmFilmsWasteEntry w(SQLConnection());
    w.setRequestNum(QStringLiteral("9999"));
    w.show();
    EXPECT_EQ(w.lblHospital->text(), "99999");
    EXPECT_EQ(w.lblLastName->text(), "LAST NAME");
    EXPECT_EQ(w.lblExam->text(), "EXAM DESCRIPTION");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "");
    EXPECT_FALSE(w.cmdSave->isEnabled());
}

TEST_F(FilmDialogs, EveryShowingStartsWithoutASave) {
    frmFilmsUsedEntry w(SQLConnection());
    w.setRequestNum(QStringLiteral("1001"));
    w.show();
    w.cmdSave->click();
    ASSERT_TRUE(w.Valid());
    w.show();
    support::pressKey(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Valid());
}

// The film road: (FilmAdjustOrWaste, dialog, statement, table column read back).
struct RoadCase {
    int filmAdjustOrWaste;
    const char* dialog;
    const char* procedure;
    const char* column;
};

inline void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.filmAdjustOrWaste; }

class FilmRoad : public FilmSession, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(FilmRoad, PostsTheSavedCountsOfThePickedRequest) {
    const RoadCase c = GetParam();
    QString shown;
    dialogs.onModal([](QWidget* w) { pickPatient(w, QStringLiteral("mala"), QStringLiteral("000104513")); });
    dialogs.onModal([](QWidget* w) { pickRequest(w, QStringLiteral("1002")); });
    dialogs.onModal([&](QWidget* w) {
        shown = w->objectName();
        auto* dialog = static_cast<films::FilmCountDialog*>(w);
        typeCounts(dialog, {"1", "0", "2"});
        dialog->cmdSave->click();
    });
    films::FilmRoads(SQLConnection()).FilmAdjustment(c.filmAdjustOrWaste);
    EXPECT_EQ(shown, c.dialog);
    const auto posted = sentStarting(QString::fromLatin1(c.procedure));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], QString::fromLatin1(c.procedure).trimmed() + " '','1002',' 1',' 0',' 2',' 0',' 0',' 0',' 0'");
    EXPECT_EQ(scalar(QStringLiteral("select %1 from RADIOLOGY..%2 where RequestNum = 1002")
                         .arg(QString::fromLatin1(c.column), c.filmAdjustOrWaste == 1 ? "tbKRAVRequest" : "tbKRAVFilmWaste")),
              "2");
}

INSTANTIATE_TEST_SUITE_P(Roads, FilmRoad,
                         ::testing::Values(RoadCase{1, "frmFilmsUsedEntry", "RADIOLOGY..spRadio_UpdateFilmsUsed ", "Film3"},
                                           RoadCase{2, "frmFilmsWasteEntry", "RADIOLOGY..spRadio_UpdateFilmsUsed_Waste", "FilmWaste3"},
                                           RoadCase{3, "frmFilmsWasteEntry", "RADIOLOGY..spRadio_UpdateFilmsUsed_Waste", "FilmWaste3"}));

TEST_F(FilmDialogs, FilmsRecordedOnTheRoadAreWhatTheResultWindowReadsBack) {
    dialogs.onModal([](QWidget* w) { pickPatient(w, QStringLiteral("DIMA"), QStringLiteral("000104512")); });
    dialogs.onModal([](QWidget* w) { pickRequest(w, QStringLiteral("1001")); });
    dialogs.onModal([](QWidget* w) {
        auto* dialog = static_cast<films::FilmCountDialog*>(w);
        typeCounts(dialog, {"0", "0", "0", "0", "5"});
        dialog->cmdSave->click();
    });
    films::FilmRoads(SQLConnection()).FilmAdjustment(1);

    // A result window opens the films-used dialog for its request and reads the counts.
    frmFilmsUsedEntry films(SQLConnection());
    films.setRequestNum(QStringLiteral("1001"));
    QStringList shown;
    dialogs.onModal([&](QWidget* w) {
        shown = countColumn(static_cast<films::FilmCountDialog*>(w));
        static_cast<films::FilmCountDialog*>(w)->cmdSave->click();
    });
    vb::showModal(&films);
    EXPECT_EQ(shown, (QStringList{"0", "0", "0", "0", "5", "0", "0"}));
    ASSERT_TRUE(films.Valid());
    EXPECT_EQ(films.Film5(), 5);
}

TEST_F(FilmDialogs, LeavingEitherListPostsNothing) {
    dialogs.onModal([](QWidget* w) { static_cast<frmRequestMaster*>(w)->cmdClose->click(); });
    EXPECT_EQ(films::FilmRoads(SQLConnection()).PickRequest(), "");
    EXPECT_EQ(dialogs.shown().size(), 1u);  // the requests list is not shown

    dialogs.onModal([](QWidget* w) { pickPatient(w, QStringLiteral("MALA"), QStringLiteral("000104513")); });
    dialogs.onModal([](QWidget* w) { support::pressKey(w, Qt::Key_Escape); });
    films::FilmRoads(SQLConnection()).FilmAdjustment(2);
    EXPECT_TRUE(sentStarting("RADIOLOGY..spRadio_UpdateFilmsUsed").empty());
}

TEST_F(FilmDialogs, ClosingTheDialogPostsNothing) {
    dialogs.onModal([](QWidget* w) { pickPatient(w, QStringLiteral("MALA"), QStringLiteral("000104513")); });
    dialogs.onModal([](QWidget* w) { pickRequest(w, QStringLiteral("1003")); });
    dialogs.onModal([](QWidget* w) {
        auto* dialog = static_cast<films::FilmCountDialog*>(w);
        EXPECT_EQ(dialog->grdTable->TextMatrix(1, 2), "1");  // the demo's wasted film
        typeCounts(dialog, {"9"});
        dialog->cmdClose->click();
    });
    films::FilmRoads(SQLConnection()).FilmAdjustment(2);
    EXPECT_TRUE(sentStarting("RADIOLOGY..spRadio_UpdateFilmsUsed").empty());
    EXPECT_EQ(scalar("select FilmWaste1 from RADIOLOGY..tbKRAVFilmWaste where RequestNum = 1003"), "1");
}

// Two workstations on one request: A opens the dialog, B saves a count of another size, A saves.
struct TwoWorkstationCase {
    int filmAdjustOrWaste;
    films::FilmRecord kind;
    const char* table;
    const char* column;  // the column of a size, "%1" its number
};

inline void PrintTo(const TwoWorkstationCase& c, std::ostream* os) { *os << c.table; }

class FilmEditsOfTwoWorkstations : public FilmSession, public ::testing::WithParamInterface<TwoWorkstationCase> {
protected:
    QString stored(int size) {
        const auto& c = GetParam();
        return scalar(QStringLiteral("select ifnull(%1, 0) from RADIOLOGY..tbKRAVRequest r left join RADIOLOGY..tbKRAVFilmWaste w "
                                     "on w.RequestNum = r.RequestNum where r.RequestNum = 1001")
                          .arg(QString::fromLatin1(c.column).arg(size)));
    }
    // The other workstation saves these counts of request 1001 through its own film road.
    void otherWorkstationSaves(const films::FilmCounts& counts) {
        const auto other = db.openAnother();
        films::FilmRecords(*other).post(GetParam().kind, QStringLiteral("1001"), counts);
    }
    // The road to request 1001's dialog; `edit` runs in it while it is shown.
    void openRequest1001(const std::function<void(films::FilmCountDialog*)>& edit) {
        dialogs.onModal([](QWidget* w) { pickPatient(w, QStringLiteral("DIMA"), QStringLiteral("000104512")); });
        dialogs.onModal([](QWidget* w) { pickRequest(w, QStringLiteral("1001")); });
        dialogs.onModal([edit](QWidget* w) { edit(static_cast<films::FilmCountDialog*>(w)); });
    }
};

TEST_P(FilmEditsOfTwoWorkstations, ASaveReplacesOnlyTheSizesThisWindowChanged) {
    openRequest1001([this](films::FilmCountDialog* w) {
        EXPECT_EQ(w->grdTable->TextMatrix(2, 2), "0");
        otherWorkstationSaves({0, 3, 0, 0, 0, 0, 0});  // B: 10x12 is 3
        typeCounts(w, {"2"});                           // A: only 8x10
        w->cmdSave->click();
    });
    films::FilmRoads(SQLConnection()).FilmAdjustment(GetParam().filmAdjustOrWaste);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(stored(1), "2");
    EXPECT_EQ(stored(2), "3");  // B's count stands
}

const QString kBothChangedQuestion = QStringLiteral(
    "Replace these with this entry? No keeps the other workstation's values there; every other change, here or there, is kept "
    "either way.");

// The question when 10x12 was changed on both workstations: what the other one saved, by size,
// and what this entry holds.
QString bothChanged(const TwoWorkstationCase& c) {
    return QStringLiteral("The count of films %1 of request 1001 was changed at another workstation after this window showed it:"
                          "\n\n10x12: \"0\" is now \"3\"; this entry: \"5\"\n\n%2")
        .arg(c.kind == films::FilmRecord::Used ? QStringLiteral("used") : QStringLiteral("wasted"), kBothChangedQuestion);
}

// No keeps the other workstation's count of the size both changed; the entry's other sizes are
// saved all the same, in the one save.
TEST_P(FilmEditsOfTwoWorkstations, ASizeChangedOnBothIsKeptOnNoAndTheEntrysOtherSizesSave) {
    openRequest1001([this](films::FilmCountDialog* w) {
        otherWorkstationSaves({0, 3, 0, 0, 0, 0, 6});  // B: 10x12 and 17x24
        typeCounts(w, {"1", "5"});                     // A: 8x10 and 10x12
        dialogs.answer(vb::vbNo, kBothChangedQuestion);
        w->cmdSave->click();
    });
    films::FilmRoads(SQLConnection()).FilmAdjustment(GetParam().filmAdjustOrWaste);
    EXPECT_EQ(dialogs.messages(), std::vector<QString>{bothChanged(GetParam())});
    EXPECT_EQ(stored(1), "1");  // A's own size
    EXPECT_EQ(stored(2), "3");  // B's count, kept
    EXPECT_EQ(stored(7), "6");  // B's count of a size A left
    EXPECT_EQ(sentStarting(GetParam().kind == films::FilmRecord::Used ? "RADIOLOGY..spRadio_UpdateFilmsUsed '"
                                                                        : "RADIOLOGY..spRadio_UpdateFilmsUsed_Waste")
                  .size(),
              1u);
}

// Where the size both changed is all the entry changed, No saves nothing and the dialog shows the
// counts stored now; the user types again and saves over them.
TEST_P(FilmEditsOfTwoWorkstations, ASizeChangedOnBothAloneIsKeptAndShownAgain) {
    openRequest1001([this](films::FilmCountDialog* w) {
        otherWorkstationSaves({0, 3, 0, 0, 0, 0, 0});
        typeCounts(w, {"0", "5"});  // A: 10x12 only
        dialogs.answer(vb::vbNo, kBothChangedQuestion);
        w->cmdSave->click();
    });
    QStringList shownAgain;
    dialogs.onModal([&](QWidget* shown) {
        auto* w = static_cast<films::FilmCountDialog*>(shown);
        shownAgain = countColumn(w);
        // The box stands where the last showing left it; the user goes up to 8x10.
        for (int i = 0; i < 7; ++i) support::pressKey(w->txtEntry, Qt::Key_Up);
        ASSERT_EQ(w->grdTable->Row(), 1);
        for (const char* count : {"1", "4"}) {
            QTest::keyClicks(w->txtEntry, QString::fromLatin1(count));
            support::pressKey(w->txtEntry, Qt::Key_Return);
        }
        w->cmdSave->click();
    });
    films::FilmRoads(SQLConnection()).FilmAdjustment(GetParam().filmAdjustOrWaste);
    EXPECT_EQ(dialogs.messages(), std::vector<QString>{bothChanged(GetParam())});
    EXPECT_EQ(shownAgain, (QStringList{"0", "3", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(stored(1), "1");
    EXPECT_EQ(stored(2), "4");
    EXPECT_EQ(sentStarting(GetParam().kind == films::FilmRecord::Used ? "RADIOLOGY..spRadio_UpdateFilmsUsed '"
                                                                        : "RADIOLOGY..spRadio_UpdateFilmsUsed_Waste")
                  .size(),
              1u);
}

TEST_P(FilmEditsOfTwoWorkstations, ASizeChangedOnBothIsReplacedOnYesAndTheOtherSizesMerge) {
    openRequest1001([this](films::FilmCountDialog* w) {
        otherWorkstationSaves({0, 3, 0, 0, 0, 0, 6});  // B: 10x12 and 17x24
        typeCounts(w, {"1", "5"});                     // A: 8x10 and 10x12
        dialogs.answer(vb::vbYes, kBothChangedQuestion);
        w->cmdSave->click();
    });
    films::FilmRoads(SQLConnection()).FilmAdjustment(GetParam().filmAdjustOrWaste);
    EXPECT_EQ(dialogs.messages(), std::vector<QString>{bothChanged(GetParam())});
    EXPECT_EQ(stored(1), "1");
    EXPECT_EQ(stored(2), "5");  // the entry replaced B's count
    EXPECT_EQ(stored(7), "6");  // B's count of a size A left stands
}

TEST_P(FilmEditsOfTwoWorkstations, ASizeBothSetToTheSameCountIsNoQuestion) {
    openRequest1001([this](films::FilmCountDialog* w) {
        otherWorkstationSaves({0, 3, 0, 0, 0, 0, 0});
        typeCounts(w, {"1", "3"});
        w->cmdSave->click();
    });
    films::FilmRoads(SQLConnection()).FilmAdjustment(GetParam().filmAdjustOrWaste);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(stored(1), "1");
    EXPECT_EQ(stored(2), "3");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FilmEditsOfTwoWorkstations,
                         ::testing::Values(TwoWorkstationCase{1, films::FilmRecord::Used, "tbKRAVRequest", "r.Film%1"},
                                           TwoWorkstationCase{2, films::FilmRecord::Wasted, "tbKRAVFilmWaste", "w.FilmWaste%1"}));
