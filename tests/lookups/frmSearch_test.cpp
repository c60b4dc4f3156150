// The generic pick list: how typing, arrowing, selecting and cancelling behave.
#include "LookupFixture.h"
#include "lookups/frmSearch.h"
#include "vb/FlexGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace {

// "P" matches PHARMACY and PROFESSIONAL FEES; XR has OBActive 'N' and never appears.
const char* const kDepartments =
    "insert into BUILD_FILE.tbCoRevenueCode (RevenueID, ItemName, LocationID, OBActive) values "
    "('WC', 'WOMEN''S ULTRASOUND', NULL, 'Y'), ('OX', 'OB SPECIAL PROCEDURES', NULL, 'Y'), "
    "('CS', 'CENTRAL SUPPLY', '233', 'Y'), ('PH', 'PHARMACY', '101', 'Y'), ('PF', 'PROFESSIONAL FEES', NULL, 'Y'), "
    "('XR', 'X-RAY', NULL, 'N')";

class frmSearchTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        exec(QString::fromLatin1(kDepartments));
        // The seeding statements are cleared so the log holds only what each test causes.
        db.clearSent();
    }
    static db::Statement departments() {
        // The department procedure is called with WC, '0', and a slot that the box text fills on
        // each run.
        return db::proc(QStringLiteral("radiology..spRadio_SearchRevenueCodes"), {QStringLiteral("WC"), QStringLiteral("0"), db::slot()});
    }
    // Shows a pick list on the departments and lets the test act on it.
    void show(frmSearch& w, const QString& criteria, std::function<void(frmSearch&)> act) {
        w.setSearchCaption(QStringLiteral("Revenue Codes"));
        w.setCriteria(criteria);
        w.setQuery(departments());
        support::ScriptedDialogs dlg;
        dlg.onModal([&](QWidget*) { act(w); });
        vb::showModal(&w);
    }
    // Counts the calls to the department procedure so far.
    int listRuns() const { return int(sentTo(QStringLiteral("radiology..spRadio_SearchRevenueCodes")).size()); }
};

TEST_F(frmSearchTest, LoadingListsTheCriteriaRowsWithCaptionAndTotalAndLeavesTheBoxEmpty) {
    frmSearch w;
    show(w, QStringLiteral("P"), [&](frmSearch& f) {
        EXPECT_EQ(f.windowTitle(), "Revenue Codes");
        EXPECT_EQ(f.lblTitle->text(), "Revenue Codes");
        EXPECT_EQ(f.lblSTitle->text(), "Revenue Codes");
        EXPECT_EQ(f.lblHospital->text(), "SAINT BRENDALE MEDICAL CENTER");
        // The criteria drive the first run, but the box itself opens empty.
        EXPECT_EQ(f.txtSearchStr->text(), "");
        // One header row plus the two P departments.
        EXPECT_EQ(f.grdDispWindow->Rows(), 3);  // PHARMACY, PROFESSIONAL FEES
        EXPECT_EQ(f.grdDispWindow->TextMatrix(1, 1), "PHARMACY");
        EXPECT_EQ(f.grdDispWindow->TextMatrix(1, 2), "PH");
        // The current cell starts at the first data row, on the name column.
        EXPECT_EQ(f.grdDispWindow->Row(), 1);
        EXPECT_EQ(f.grdDispWindow->Col(), 1);
        EXPECT_EQ(f.lblTotal->text(), "2");
        EXPECT_TRUE(f.cmdSelect->isEnabled());
        EXPECT_EQ(f.grdDispWindow->ColWidth(1), 4150);
        EXPECT_EQ(f.grdDispWindow->ColWidth(2), 1500);
    });
    EXPECT_EQ(sentTo("radiology..spRadio_SearchRevenueCodes"),
              std::vector<QString>{"radiology..spRadio_SearchRevenueCodes 'WC','0','P'"});
    // Setting properties is one-way: reading them back gives nothing.
    EXPECT_EQ(w.SearchCaption(), "");
    EXPECT_EQ(w.Criteria(), "");
}

TEST_F(frmSearchTest, TypingReRunsTheListWithTheWholeBoxTextUpperCased) {
    frmSearch w;
    show(w, QString(), [&](frmSearch& f) {
        // Each keystroke re-runs the list: the empty opening run, then "P", then "PH".
        support::typeInto(f.txtSearchStr, QStringLiteral("ph"));
        EXPECT_EQ(f.txtSearchStr->text(), "PH");
        EXPECT_EQ(f.lblTotal->text(), "1");
        EXPECT_EQ(f.grdDispWindow->TextMatrix(1, 1), "PHARMACY");
    });
    EXPECT_EQ(sentTo("radiology..spRadio_SearchRevenueCodes"),
              (std::vector<QString>{"radiology..spRadio_SearchRevenueCodes 'WC','0',''",
                                    "radiology..spRadio_SearchRevenueCodes 'WC','0','P'",
                                    "radiology..spRadio_SearchRevenueCodes 'WC','0','PH'"}));
}

TEST_F(frmSearchTest, ArrowingWritesTheDescriptionWithoutReRunningAndTypingAfterwardsUsesTheEditedText) {
    frmSearch w;
    show(w, QStringLiteral("P"), [&](frmSearch& f) {
        const int runs = listRuns();
        // Down from the box moves the focus into the grid without running anything.
        support::pressKey(f.txtSearchStr, Qt::Key_Down);
        EXPECT_TRUE(f.grdDispWindow->hasFocus());
        support::pressKey(f.grdDispWindow, Qt::Key_Down);
        EXPECT_EQ(f.grdDispWindow->Row(), 2);
        // Moving through the grid writes the current row's name into the box.
        EXPECT_EQ(f.txtSearchStr->text(), "PROFESSIONAL FEES");
        support::pressKey(f.grdDispWindow, Qt::Key_Up);
        EXPECT_EQ(f.txtSearchStr->text(), "PHARMACY");
        EXPECT_EQ(listRuns(), runs);
        // Editing the written description re-runs the list with what the box now says.
        f.txtSearchStr->setFocus();
        // Backspace at the end removes the Y from PHARMACY, so the next run sends PHARMAC.
        f.txtSearchStr->end(false);
        support::pressKey(f.txtSearchStr, Qt::Key_Backspace);
        EXPECT_EQ(listRuns(), runs + 1);
        EXPECT_EQ(sentTo("radiology..spRadio_SearchRevenueCodes").back(), "radiology..spRadio_SearchRevenueCodes 'WC','0','PHARMAC'");
    });
}

TEST_F(frmSearchTest, EnterInTheBoxSelectsTheTopRow) {
    frmSearch w;
    // PHARMACY is row 1, so Enter in the box takes PH.
    show(w, QStringLiteral("P"), [&](frmSearch& f) { support::pressKey(f.txtSearchStr, Qt::Key_Return); });
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "PH");
}

TEST_F(frmSearchTest, EnterDoubleClickAndSelectInTheGridTakeTheCurrentRow) {
    struct Case {
        const char* how;
        std::function<void(frmSearch&)> pick;
    };
    const std::vector<Case> cases = {
        {"Enter", [](frmSearch& f) { support::pressKey(f.grdDispWindow, Qt::Key_Return); }},
        {"double-click", [](frmSearch& f) { Q_EMIT f.grdDispWindow->DblClick(); }},
        {"Select", [](frmSearch& f) { f.cmdSelect->click(); }},
    };
    for (const Case& c : cases) {
        frmSearch w;
        show(w, QStringLiteral("P"), [&](frmSearch& f) {
            f.grdDispWindow->setFocus();
            // Row 2 is PROFESSIONAL FEES, so each way of picking must give PF.
            f.grdDispWindow->setRow(2);
            c.pick(f);
        });
        EXPECT_TRUE(w.Valid()) << c.how;
        EXPECT_EQ(w.ResultCode(), "PF") << c.how;
    }
}

// Opened on the code the user has in hand: Enter in the search box, and Down then Enter, take that
// row where the list holds it, also one too near the end of a long list to stand at its top; a code
// the list does not hold leaves the first row chosen, and typing lists anew from its top row.
TEST_F(frmSearchTest, OpenedOnACodeEnterTakesThatCodesRow) {
    QString many = QStringLiteral("insert into BUILD_FILE.tbCoRevenueCode (RevenueID, ItemName, LocationID, OBActive) values ");
    // Adds Z00 to Z39, named ZONE 00 to ZONE 39, with ", " before every row but the first.
    for (int i = 0; i < 40; ++i) many += QStringLiteral("%1('Z%2', 'ZONE %2', NULL, 'Y')").arg(i ? QStringLiteral(", ") : QString()).arg(i, 2, 10, QLatin1Char('0'));
    exec(many);
    struct Case {
        const char* openOn;
        const char* keys;  // "\n": Enter in the search box; "v\n": Down, then Enter in the list
        const char* typed;
        const char* taken;  // empty: the first row as the list opened
    };
    // Traced: "pf" takes PF and "Z37 " takes Z37, so case and a trailing space do not matter. NOPE
    // and an empty code take the first row. Typing "ZONE 1" lists ZONE 10 to ZONE 19, whose top
    // row is Z10.
    const Case cases[] = {
        {"PH", "\n", "", "PH"},     {"pf", "\n", "", "PF"},    {"CS", "v\n", "", "CS"},
        {"Z39", "\n", "", "Z39"},   {"Z39", "v\n", "", "Z39"}, {"Z37 ", "\n", "", "Z37"},
        {"NOPE", "\n", "", ""},      {"", "\n", "", ""},         {"Z39", "\n", "ZONE 1", "Z10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.openOn) + " " + c.keys + " " + c.typed);
        frmSearch w;
        w.setOpenOnCode(QString::fromLatin1(c.openOn));
        QString first;
        show(w, QString(), [&](frmSearch& f) {
            QTest::qWait(10);  // the search box takes the focus as the list comes up
            // Records the top row's code before any key, for the cases that expect the first row.
            first = f.grdDispWindow->TextMatrix(1, 2);
            if (*c.typed) support::typeKeys(&f, QString::fromLatin1(c.typed));
            // Each 'v' becomes Down and every other character becomes Return, sent to whichever
            // widget holds the focus.
            for (const char* k = c.keys; *k; ++k) support::pressFocused(&f, *k == 'v' ? Qt::Key_Down : Qt::Key_Return);
        });
        EXPECT_TRUE(w.Valid());
        EXPECT_EQ(w.ResultCode(), *c.taken ? QString::fromLatin1(c.taken) : first);
    }
}

TEST_F(frmSearchTest, EscapeAndTheCloseBoxReportNoPickEvenAfterAnEarlierPick) {
    frmSearch w;
    show(w, QStringLiteral("P"), [&](frmSearch& f) { f.cmdSelect->click(); });
    ASSERT_TRUE(w.Valid());
    // Escape clears the earlier pick: Valid turns false and ResultCode empty.
    show(w, QStringLiteral("P"), [&](frmSearch& f) { support::pressKey(f.txtSearchStr, Qt::Key_Escape); });
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "");

    show(w, QStringLiteral("P"), [&](frmSearch& f) { f.cmdSelect->click(); });
    ASSERT_TRUE(w.Valid());
    // Closing the window clears an earlier pick as well.
    show(w, QStringLiteral("P"), [&](frmSearch& f) { f.close(); });
    EXPECT_FALSE(w.Valid());

    show(w, QStringLiteral("P"), [&](frmSearch& f) { f.cmdCancel->click(); });
    EXPECT_FALSE(w.Valid());
}

TEST_F(frmSearchTest, AnEmptyListCannotBeSelectedAndDownOnlyMovesTheFocus) {
    frmSearch w;
    show(w, QStringLiteral("ZZ"), [&](frmSearch& f) {
        // With zero rows Select is disabled; Enter and Down then Enter leave the list open.
        EXPECT_FALSE(f.cmdSelect->isEnabled());
        EXPECT_EQ(f.lblTotal->text(), "0");
        support::pressKey(f.txtSearchStr, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        support::pressKey(f.txtSearchStr, Qt::Key_Down);
        EXPECT_TRUE(f.grdDispWindow->hasFocus());
        support::pressKey(f.grdDispWindow, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_FALSE(w.Valid());
}

TEST_F(frmSearchTest, ATemplateWithoutTheSlotRunsUnchangedWhateverIsTyped) {
    frmSearch w;
    w.setSearchCaption(QStringLiteral("Departments"));
    // The '?' is bound to "N" and there is no slot, so typing cannot change the statement.
    w.setQuery(db::sql(QStringLiteral("select ItemName, RevenueID from BUILD_FILE..tbCoRevenueCode where OBActive = ?"), {QStringLiteral("N")}));
    support::ScriptedDialogs dlg;
    dlg.onModal([&](QWidget*) {
        support::typeInto(w.txtSearchStr, QStringLiteral("ab"));
        EXPECT_EQ(w.lblTotal->text(), "1");
        EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), "XR");
    });
    vb::showModal(&w);
    // Three runs, for opening, 'a' and 'b', and the first and last are the same statement.
    ASSERT_EQ(db.sent().size(), 3u);
    EXPECT_EQ(db.sent()[0], db.sent()[2]);
}

// Typed text is a value: quotes, wildcards and SQL find what they literally say.
TEST_F(frmSearchTest, TypedApostrophesWildcardsAndSqlFindOnlyWhatTheyLiterallySay) {
    // Only WOMEN'S matches, with its single apostrophe; the doubled quote, % and _ are compared
    // literally and match nothing.
    const std::vector<std::pair<QString, QString>> cases = {
        {"WOMEN'S", "1"},  // the apostrophe is part of the name
        {"WOMEN''S", "0"},
        {"%", "0"},
        {"_", "0"},
        {"' OR '1'='1", "0"},
        {"'); DELETE FROM BUILD_FILE.TBCOREVENUECODE; --", "0"},
    };
    for (const auto& [typed, total] : cases) {
        frmSearch w;
        show(w, QString(), [&](frmSearch& f) {
            f.txtSearchStr->setFocus();
            // Selecting all first makes the typed text replace whatever the box held.
            f.txtSearchStr->selectAll();
            QTest::keyClicks(f.txtSearchStr, typed);
            EXPECT_EQ(f.lblTotal->text(), total) << typed.toStdString();
        });
    }
    // The six seeded rows are all still there after the typed DELETE text.
    EXPECT_EQ(scalar("select count(*) from BUILD_FILE.tbCoRevenueCode"), "6");
}

TEST_F(frmSearchTest, ARejectedStatementIsReportedAndTheListStaysOpen) {
    frmSearch w;
    w.setSearchCaption(QStringLiteral("Broken"));
    // The query names a table that does not exist, so the very first run fails.
    w.setQuery(db::sql(QStringLiteral("select Missing from RADIOLOGY..tbNoSuchTable where A = ?"), {db::slot()}));
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    dlg.onModal([&](QWidget*) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.cmdSelect->isEnabled());
    });
    vb::showModal(&w);
    // The error message shown names the missing table.
    EXPECT_THAT(dlg.messages().front().toStdString(), ::testing::HasSubstr("tbNoSuchTable"));
    EXPECT_FALSE(w.Valid());
}

}  // namespace
