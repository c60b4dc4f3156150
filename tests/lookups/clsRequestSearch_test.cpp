// The request lookup and its pick list.
#include "LookupFixture.h"
#include "lookups/clsRequestSearch.h"
#include "lookups/frmSearchRequest.h"
#include "vb/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gmock/gmock.h>

namespace {

class RequestSearchTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // In the requests, W marks a waiting request, R a resulted one and C a cancelled one. 1003
        // has its result, 1005 is cancelled, 1006 belongs to XR, 1007 has ItemType 'S', and 1002
        // lacks a doctor and a date.
        exec("insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) values "
             "('H1', 'SANTOS', 'ANALIZA', 'CRUZ'), ('H2', 'SANTOS', 'BEATRIZ', 'VILLANUEVA'), ('H3', 'O''CONNOR', 'MARY ANN', NULL), "
             "('H4', 'SANTILLAN', 'MARICEL', NULL);\n"
             "insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID) values "
             "('WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'WC'), ('WC005', 'TRANSVAGINAL ULTRASOUND', 'WC');\n"
             "insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, DoctorID, "
             "TransDate, Status) values "
             "(1001, 'C1021W', 'H1', '2410115', 'WC', 'E', 'WC001', 'D0210', '2024-10-14 15:05:00', 'W'), "
             "(1002, 'C1022W', 'H2', 'OPD-0451', 'WC', 'E', 'WC005', NULL, NULL, 'W'), "
             "(1003, 'C1022W', 'H2', 'OPD-0451', 'WC', 'E', 'WC001', 'D0214', '2024-10-16 09:31:00', 'R'), "
             "(1004, 'C1023W', 'H3', 'OPD-0454', 'WC', 'E', 'WC001', 'D0233', '2024-10-16 00:10:00', 'W'), "
             "(1005, 'C1024W', 'H4', 'OPD-0460', 'WC', 'E', 'WC005', 'D0233', '2024-10-16 12:00:00', 'C'), "
             "(1006, 'C1025W', 'H1', 'OPD-0461', 'XR', 'E', 'WC005', 'D0233', '2024-10-16 12:00:00', 'W'), "
             "(1007, 'C1021W', 'H1', '2410115', 'WC', 'S', '100231', NULL, '2024-10-14 15:05:00', 'W')");
    }
    // Builds a lookup on the fixture's connection for department WC in the given mode and returns
    // it by value.
    clsRequestSearch lookup(bool cancel = false) {
        clsRequestSearch s(*conn);
        s.setRevenueID(QStringLiteral("WC"));
        s.setCancelMode(cancel);
        return s;
    }
};

TEST_F(RequestSearchTest, ARequestNumberFillsTheRecordWithoutTheList) {
    support::ScriptedDialogs dlg;
    clsRequestSearch s = lookup();
    // The number matches a request, so the single '0' call fills the record and no list opens.
    ASSERT_TRUE(s.Validate(QStringLiteral("1001")));
    EXPECT_EQ(s.RequestNum(), "1001");
    EXPECT_EQ(s.RefNum(), "C1021W");
    EXPECT_EQ(s.HospNum(), "H1");
    EXPECT_EQ(s.IDNum(), "2410115");
    EXPECT_EQ(s.ExamID(), "WC001");
    EXPECT_EQ(s.Exam(), "PELVIC ULTRASOUND (OBSTETRIC)");
    EXPECT_EQ(s.DoctorID(), "D0210");
    EXPECT_EQ(s.Status(), "W");
    // The stored 15:05 on 2024-10-14 is written as a month/day/year date and a 12-hour time with
    // AM/PM.
    EXPECT_EQ(s.TransDate(), "10/14/2024");
    EXPECT_EQ(s.TransTime(), "03:05 PM");
    // The request row has no section, so SectionID reads empty.
    EXPECT_EQ(s.SectionID(), "");
    EXPECT_EQ(db.sent(), std::vector<QString>{"RADIOLOGY..spOB_SearchRequest '0','WC','1001'"});
}

TEST_F(RequestSearchTest, TheLookupRunsOnTheConnectionItWasMadeOn) {
    auto workstation = db.openAnother();
    ::session().CurrentUser.reset();  // nobody logged in: the login's connection cannot be reached
    support::ScriptedDialogs dlg;
    // The lookup uses the connection it was given, not the logged-in user's one.
    clsRequestSearch s(*workstation);
    s.setRevenueID(QStringLiteral("WC"));
    ASSERT_TRUE(s.Validate(QStringLiteral("1001")));
    EXPECT_EQ(s.RefNum(), "C1021W");
}

TEST_F(RequestSearchTest, TimesAroundMidnightAndNullDatesAreWrittenAsTheRecordSays) {
    clsRequestSearch s = lookup();
    ASSERT_TRUE(s.Validate(QStringLiteral("1004")));
    // Traced: 00:10 is written as "12:10 AM", not "00:10 AM".
    EXPECT_EQ(s.TransTime(), "12:10 AM");
    clsRequestSearch t = lookup();
    ASSERT_TRUE(t.Validate(QStringLiteral("1002")));
    // A Null TransDate leaves both the date and the time empty.
    EXPECT_EQ(t.TransDate(), "");
    EXPECT_EQ(t.TransTime(), "");
    // A Null DoctorID reads as an empty string.
    EXPECT_EQ(t.DoctorID(), "");
}

TEST_F(RequestSearchTest, NoRequestOpensTheListOnTheLastNameWithTheCriteria) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearchRequest*>(w);
        ASSERT_TRUE(list);
        // The caption carries the mode's title followed by five spaces.
        EXPECT_EQ(list->lblCaption->text(), "Requests for Result Entry     ");
        EXPECT_EQ(list->cmbSearch->currentText(), "Last Name");
        // The list opens on the criteria exactly as typed, lower case included.
        EXPECT_EQ(list->txtSearch->text(), "santos");
        // Both SANTOS patients' waiting requests; the resulted, cancelled, other-section and supply
        // lines are not listed.
        EXPECT_EQ(list->grdTable->Rows(), 3);
        // Row 0 holds the column headings.
        EXPECT_EQ(list->grdTable->TextMatrix(0, 2), "Slip #");
        EXPECT_EQ(list->grdTable->TextMatrix(0, 9), "Date");
        // Columns 1 and 7 have zero width; column 1 holds the request number the pick is read
        // from.
        EXPECT_EQ(list->grdTable->ColWidth(1), 0);
        EXPECT_EQ(list->grdTable->ColWidth(7), 0);
        EXPECT_EQ(list->grdTable->TextMatrix(1, 4), "SANTOS");
        EXPECT_EQ(list->grdTable->TextMatrix(1, 8), "PELVIC ULTRASOUND (OBSTETRIC)");
        // Row 1 is 1001 for H1 and row 2 is 1002 for H2, so the pick gives HospNum H2.
        list->grdTable->setRow(2);
        list->cmdSelect->click();
    });
    clsRequestSearch s = lookup();
    ASSERT_TRUE(s.Validate(QStringLiteral("santos")));
    EXPECT_EQ(s.HospNum(), "H2");
    // Traced: '0' tries the text as a request number, '1' lists by last name, and '0' re-reads the
    // picked number.
    EXPECT_EQ(db.sent(), (std::vector<QString>{"RADIOLOGY..spOB_SearchRequest '0','WC','santos'",
                                               "RADIOLOGY..spOB_SearchRequest '1','WC','santos'",
                                               "RADIOLOGY..spOB_SearchRequest '0','WC','" + s.RequestNum() + "'"}));
}

TEST_F(RequestSearchTest, AnEmptyCriteriaListsAtOnceWithAnEmptyLastName) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearchRequest*>(w);
        EXPECT_EQ(list->txtSearch->text(), "");
        // The waiting requests, newest first; one without a date comes last.
        ASSERT_EQ(list->grdTable->Rows(), 4);
        EXPECT_EQ(list->grdTable->TextMatrix(1, 1), "1004");
        EXPECT_EQ(list->grdTable->TextMatrix(2, 1), "1001");
        EXPECT_EQ(list->grdTable->TextMatrix(3, 1), "1002");
        list->cmdClose->click();
    });
    clsRequestSearch s = lookup();
    // Closing the list without a pick makes Validate return false.
    EXPECT_FALSE(s.Validate(QString()));
    // Index 0 is the empty request-number try; index 1 is the list query with an empty last name.
    EXPECT_EQ(db.sent()[1], "RADIOLOGY..spOB_SearchRequest '1','WC',''");
}

TEST_F(RequestSearchTest, SlipNumberSearchAndASearchThatFindsNothingKeepsTheRows) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearchRequest*>(w);
        // Index 1 of the search choice is the slip-number search.
        list->cmbSearch->setCurrentIndex(1);
        list->txtSearch->setText(QStringLiteral(" c1022 "));
        // Enter in the box runs the search; the text is trimmed and matches the start of slip
        // C1022W.
        support::pressKey(list->txtSearch, Qt::Key_Return);
        // 1003 of the same slip has its result: only 1002 waits.
        EXPECT_EQ(list->grdTable->Rows(), 2);
        list->txtSearch->setText(QStringLiteral("NOSUCHSLIP"));
        // A search with no hits leaves the earlier rows and the Select button as they were.
        list->cmdSearch->click();
        EXPECT_EQ(list->grdTable->Rows(), 2);
        EXPECT_TRUE(list->cmdSelect->isEnabled());
        list->grdTable->setRow(1);
        // Enter in the grid takes the current row, 1002.
        support::pressKey(list->grdTable, Qt::Key_Return);
    });
    clsRequestSearch s = lookup();
    ASSERT_TRUE(s.Validate(QStringLiteral("X")));
    EXPECT_EQ(s.RequestNum(), "1002");
    // Index 0 is the "X" request-number try, index 1 the last-name list, and index 2 the slip
    // search with the trimmed text.
    EXPECT_EQ(db.sent()[2], "RADIOLOGY..spOB_SearchRequest '2','WC','c1022'");
}

TEST_F(RequestSearchTest, CancelModeUsesTheCancelProcedureEverywhereAndListsOnlyWaitingRequests) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearchRequest*>(w);
        EXPECT_EQ(list->lblCaption->text(), "Requests for Cancellation     ");
        // The count includes the header row.
        EXPECT_EQ(list->grdTable->Rows(), 3);  // 1001, 1002; 1003 has its result
        list->cmdSelect->click();
    });
    clsRequestSearch s = lookup(true);
    ASSERT_TRUE(s.Validate(QStringLiteral("SANTOS")));
    for (const QString& sent : db.sent()) EXPECT_TRUE(sent.startsWith("RADIOLOGY..spOB_SearchRequestCancel ")) << sent.toStdString();
    // Three statements: the request-number try, the list, and the re-read of the pick.
    EXPECT_EQ(db.sent().size(), 3u);
}

TEST_F(RequestSearchTest, ClosingTheListOrAVanishedPickFailsAndChangesNothing) {
    clsRequestSearch s = lookup();
    // The record holds 1001 before each way of leaving the list is tried.
    ASSERT_TRUE(s.Validate(QStringLiteral("1001")));
    struct Case {
        const char* how;
        std::function<void(frmSearchRequest*)> act;
    };
    const std::vector<Case> cases = {
        {"Close", [](frmSearchRequest* l) { l->cmdClose->click(); }},
        {"Escape", [](frmSearchRequest* l) { support::pressKey(l->txtSearch, Qt::Key_Escape); }},
        {"close box", [](frmSearchRequest* l) { l->close(); }},
        {"cancelled meanwhile", [this](frmSearchRequest* l) {
             // Both SANTOS requests of H2 are cancelled while the list shows them, so re-reading
             // the picked row 2 (1002) fails.
             exec("update RADIOLOGY.tbKRAVRequest set Status = 'C' where RequestNum in (1002, 1003)");
             l->grdTable->setRow(2);
             l->cmdSelect->click();
         }},
    };
    // Each case gets its own dialog script, and the check after it shows that the 1001 record
    // survives.
    for (const Case& c : cases) {
        support::ScriptedDialogs dlg;
        dlg.onModal([&](QWidget* w) { c.act(qobject_cast<frmSearchRequest*>(w)); });
        EXPECT_FALSE(s.Validate(QStringLiteral("SANTOS"))) << c.how;
        EXPECT_EQ(s.RequestNum(), "1001") << c.how;
        EXPECT_EQ(s.TransDate(), "10/14/2024") << c.how;
    }
}

TEST_F(RequestSearchTest, TypedQuotesInTheListFindTheNameTheySpell) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearchRequest*>(w);
        // Only O'CONNOR begins with the typed text with its apostrophe, so the list holds the
        // header and 1004.
        EXPECT_EQ(list->grdTable->Rows(), 2);
        EXPECT_EQ(list->grdTable->TextMatrix(1, 4), "O'CONNOR");
        list->cmdSelect->click();
    });
    clsRequestSearch s = lookup();
    ASSERT_TRUE(s.Validate(QStringLiteral("O'CON")));
    EXPECT_EQ(s.RequestNum(), "1004");
    // And a text built to widen the search finds nothing at all.
    support::ScriptedDialogs none;
    none.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearchRequest*>(w);
        // With only the header row, Select is disabled.
        EXPECT_FALSE(list->cmdSelect->isEnabled());
        EXPECT_EQ(list->grdTable->Rows(), 1);
    });
    clsRequestSearch t = lookup();
    // The text matches no last name, and closing the empty list returns false.
    EXPECT_FALSE(t.Validate(QStringLiteral("' OR 1=1 --")));
}

TEST_F(RequestSearchTest, TypingInTheListIsUpperCasedAndDownMovesIntoTheGrid) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearchRequest*>(w);
        // 9999 is no request, so the list opens with it in the box; it is cleared before typing.
        list->txtSearch->clear();
        support::typeInto(list->txtSearch, QStringLiteral("santi"));
        // Each typed letter appears upper-cased in the box.
        EXPECT_EQ(list->txtSearch->text(), "SANTI");
        // Down in the search box moves the focus into the grid.
        support::pressKey(list->txtSearch, Qt::Key_Down);
        EXPECT_TRUE(list->grdTable->hasFocus());
        list->cmdClose->click();
    });
    clsRequestSearch s = lookup();
    EXPECT_FALSE(s.Validate(QStringLiteral("9999")));
}

TEST_F(RequestSearchTest, TheListsBoxSelectsItsTextOnTakingTheFocusAndTabGoesThroughSearchToTheRows) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmSearchRequest*>(w);
        // The grid takes the focus first, so the box can be seen to take it back.
        list->grdTable->setFocus();
        list->txtSearch->deselect();
        list->txtSearch->setFocus();
        QApplication::processEvents();
        // Taking the focus selects the whole text of the box.
        EXPECT_EQ(list->txtSearch->selectedText(), "santos");
        // Tab from the box goes to Search, and Tab from Search goes to the grid.
        support::pressKey(list->txtSearch, Qt::Key_Tab);
        EXPECT_TRUE(list->cmdSearch->hasFocus());
        support::pressKey(list->cmdSearch, Qt::Key_Tab);
        EXPECT_TRUE(list->grdTable->hasFocus());
        list->cmdClose->click();
    });
    clsRequestSearch s = lookup();
    EXPECT_FALSE(s.Validate(QStringLiteral("santos")));
}

TEST_F(RequestSearchTest, AFailingSearchIsReportedEachTimeAndTheListStaysOpenWithoutAPick) {
    frmSearchRequest list;
    list.setFormTitle(QStringLiteral("Requests for Result Entry"));
    list.setCriteria(QStringLiteral("SANTOS"));
    // The list is built by hand on a statement naming a table that does not exist, with two slots
    // for the typed text.
    list.setQuery(db::sql(QStringLiteral("select Missing from RADIOLOGY..tbNoSuchTable where A = ? and B = ?"),
                          {db::slot(QStringLiteral("@A")), db::slot(QStringLiteral("@B"))}));
    support::ScriptedDialogs dlg;
    // Three OK answers are queued, one for each error message the list is expected to show.
    dlg.answer(vb::vbOK).answer(vb::vbOK).answer(vb::vbOK);
    dlg.onModal([&](QWidget*) {
        EXPECT_TRUE(list.isVisible());
        EXPECT_FALSE(list.cmdSelect->isEnabled());
        // Enter in the box and the Search button each run the failing query again; Enter and
        // double-click in the empty grid add no message.
        support::pressKey(list.txtSearch, Qt::Key_Return);
        list.cmdSearch->click();
        support::pressKey(list.grdTable, Qt::Key_Return);
        Q_EMIT list.grdTable->DblClick();
        EXPECT_TRUE(list.isVisible());
    });
    vb::showModal(&list);
    const std::vector<QString> messages = dlg.messages();
    // The three messages come from opening, Enter and Search, and each names the missing table.
    ASSERT_EQ(messages.size(), 3u);  // on opening, on Enter, on Search
    for (const QString& m : messages) EXPECT_THAT(m.toStdString(), ::testing::HasSubstr("tbNoSuchTable"));
    // No row was ever picked, so Valid is false and ResultCode is empty.
    EXPECT_FALSE(list.Valid());
    EXPECT_EQ(list.ResultCode(), "");
}

}  // namespace
