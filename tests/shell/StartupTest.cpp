// The start-up of the main window: login, hospital record, options, components, caption, shut-down.
#include "ShellFixture.h"

#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/Wellumar.h"
#include "db/Procedures.h"

#include <QAction>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

using namespace shelltest;

namespace {

// A store with the hospital record and nothing else the start-up reads.
void hospitalRecord(support::TestDatabase& db, const QString& company = QStringLiteral("SAINT BRENDALE MEDICAL CENTER")) {
    // The values are bound with "?" instead of pasted into the text, so a company name with an
    // apostrophe or blanks, as in the caption test, is stored exactly.
    db.conn().execute(db::sql(QStringLiteral("insert into PATIENT_DATA.tbHospitalInfo (Company, Address1, Title, ClientName) values (?, ?, ?, ?)"),
                              {company, QStringLiteral("114 Kalinaw Avenue"), QStringLiteral("WOMEN'S ULTRASOUND"), QStringLiteral("SBMC")}));
}

}  // namespace

// A given-up login opens no connection, so the observer that records sentByProgram is never
// attached. Load returns false, programEnded fires once and the window stays hidden.
TEST_F(ShellTest, CancelledLoginEndsSilentlyWithoutSendingAnyStatement) {
    support::TestDatabase db({QStringLiteral("hospital")});
    loginGivenUp();
    support::ScriptedDialogs dlg;  // any message box fails the test
    auto w = makeMain();
    QSignalSpy ended(w.get(), &frmMain::programEnded);

    // Load reports the start-up's success; false means the program ended before the window was
    // shown.
    EXPECT_FALSE(w->Load());
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(sentByProgram->empty());
    EXPECT_FALSE(::session().CurrentUser);
    EXPECT_FALSE(w->isVisible());
}

// Uses the real frmLogin instead of a login script, so a cancel through its own button is what
// ends the start-up.
TEST_F(ShellTest, CancelledLoginDialogOpensNoDatabase) {
    // The real login dialog, cancelled: nothing is opened, so not even the data folder gets a file.
    support::ScriptedDialogs dlg;
    // onModal runs while the login dialog is modal on screen; clicking cmdCancel ends that modal
    // loop and returns control to Load.
    dlg.onModal([](QWidget* login) {
        EXPECT_EQ(login->objectName(), QStringLiteral("frmLogin"));
        support::find<QPushButton>(login, QStringLiteral("cmdCancel"))->click();
    });
    auto w = makeMain();
    QSignalSpy ended(w.get(), &frmMain::programEnded);

    EXPECT_FALSE(w->Load());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_TRUE(QDir(dataDir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// The two flags are first set opposite to what the fixture stores, so the checks below prove they
// were read from the store and not left over.
TEST_F(ShellTest, StartUpLoadsTheHospitalRecordOptionsAndRadiologistInOrder) {
    support::TestDatabase db({QStringLiteral("hospital")});
    loginSucceeds(db);
    ::session().IncludeDoctorFee = false;
    ::session().NursingRequestFlag = true;
    support::ScriptedDialogs dlg;
    auto w = makeMain();

    // ASSERT because every check below reads state that only a completed start-up fills.
    ASSERT_TRUE(w->Load());

    EXPECT_EQ(::session().HospitalName, QStringLiteral("SAINT BRENDALE MEDICAL CENTER"));
    // The address is longer than the Address1 text, so it is assembled from more than one field of
    // the record.
    EXPECT_EQ(::session().HospitalAddress, QStringLiteral("114 Kalinaw Avenue, Marisol City"));
    EXPECT_EQ(::session().HospitalTitle, QStringLiteral("DEPARTMENT OF WOMEN'S ULTRASOUND"));
    EXPECT_EQ(::session().ClientName, QStringLiteral("SBMC"));
    EXPECT_TRUE(::session().IncludeDoctorFee);
    EXPECT_EQ(::session().DeptRevenueID, QStringLiteral("WC"));
    EXPECT_FALSE(::session().NursingRequestFlag);
    EXPECT_EQ(::session().DefaultRadiologistCode, QStringLiteral("D0107"));
    EXPECT_EQ(::session().DefaultRadiologistName, QStringLiteral("CORAZON LIWAYWAY VALDERAMA"));
    // The caption is "Nestovia: " followed by HospitalName.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nestovia: SAINT BRENDALE MEDICAL CENTER"));
    // " User : " followed by the initials "MS" that loginSucceeds gives the user.
    EXPECT_EQ(support::find<QLabel>(w.get(), QStringLiteral("lblUser"))->text(), QStringLiteral(" User : MS"));

    // The connection's settings and the components prepared on it.
    db::Connection& conn = SQLConnection();
    // The connection's settings after start-up, the same values the Session test expects.
    EXPECT_EQ(conn.commandTimeout(), 120);
    EXPECT_EQ(conn.cursorLocation(), 3);
    ASSERT_TRUE(::session().PatientSearch && ::session().CodeSearch && ::session().SupplyList && ::session().DrugInfo);
    EXPECT_EQ(::session().PatientSearch->InitConnection(), &conn);
    EXPECT_EQ(::session().PatientSearch->Hospital(), ::session().HospitalName);
    EXPECT_EQ(::session().PatientSearch->RevenueID(), QStringLiteral("WC"));
    EXPECT_EQ(::session().CodeSearch->Connection(), &conn);
    EXPECT_EQ(::session().CodeSearch->MTS_Server(), QString());
    // The code search is switched into its search mode by the start-up.
    EXPECT_TRUE(::session().CodeSearch->SearchMode());
    EXPECT_EQ(::session().CodeSearch->CompanyName(), ::session().HospitalName);
    EXPECT_EQ(::session().DrugInfo->connection(), &conn);

    // The statements, in the start-up's order.
    const std::vector<QString> wanted = {
        QStringLiteral("select * from PATIENT_DATA..tbHospitalInfo"),
        QStringLiteral("select * from RADIOLOGY..tbRadioOptions where RevenueID = 'WC'"),
        QStringLiteral("SELECT * FROM RADIOLOGY..tbMRIDefaultRadiologist"),
        QStringLiteral("RADIOLOGY..spRadio_CheckPending 'WC'"),
    };
    // next counts the wanted statements matched as a subsequence of what was sent, so other
    // statements may come between them. If the options select were sent before the hospital
    // select, the hospital select would match and raise next to 1. The options select, already
    // passed, could not match again, so next would stop at 1 and fail.
    size_t next = 0;
    for (const QString& s : *sentByProgram)
        if (next < wanted.size() && s == wanted[next]) ++next;
    // The message names the first wanted statement that was not matched in order.
    EXPECT_EQ(next, wanted.size()) << "missing or out of order: " << (next < wanted.size() ? wanted[next].toStdString() : "");

    // The panels as the start-up leaves them, and the poll's timer running.
    EXPECT_TRUE(support::find<QWidget>(w.get(), QStringLiteral("pctRequest"))->isVisible());
    // Only the request panel starts visible; each hidden name is streamed so a failure says which
    // panel was shown.
    for (const char* hidden : {"pctResults", "pctBuildFile", "pctMaintenance", "pctReports", "pctOutType", "pctDailyCensus"})
        EXPECT_FALSE(support::find<QWidget>(w.get(), QString::fromLatin1(hidden))->isVisible()) << hidden;
    // The panel's size is kept in twips and compared after vb::twips converts it, not as a raw
    // pixel count.
    EXPECT_EQ(support::find<QWidget>(w.get(), QStringLiteral("pctReports"))->height(), vb::twips(4635));
    auto* poll = support::find<QTimer>(w.get(), QStringLiteral("tmrTimer"));
    EXPECT_TRUE(poll->isActive());
    // The poll runs every 30000 ms, that is, every 30 seconds.
    EXPECT_EQ(poll->interval(), 30000);
}

// The store holds only the hospital record. With no options row, IncludeDoctorFee ends false
// although it was set true beforehand.
TEST_F(ShellTest, NoOptionsRowGivesNoDoctorFeeAndTheStartUpGoesOn) {
    support::TestDatabase db;
    hospitalRecord(db);
    loginSucceeds(db);
    ::session().IncludeDoctorFee = true;
    support::ScriptedDialogs dlg;
    auto w = makeMain();

    ASSERT_TRUE(w->Load());
    EXPECT_FALSE(::session().IncludeDoctorFee);
    // Nor is there a default radiologist: the forms start with none.
    EXPECT_EQ(::session().DefaultRadiologistCode, QString());
    EXPECT_EQ(::session().DefaultRadiologistName, QString());
}

// The name is first, blank, middle, blank, last with no trimming. An empty or null middle name
// gives "LEONORA" + " " + "" + " " + "MACARAEG", with two blanks in the middle.
TEST_F(ShellTest, RadiologistWithoutMiddleNameKeepsBothBlanks) {
    // The strings are pasted as SQL literals, so "NULL" stores a null and "''" an empty text.
    for (const char* middle : {"NULL", "''"}) {
        support::TestDatabase db;
        hospitalRecord(db);
        db.exec(QStringLiteral("insert into RADIOLOGY.tbMRIDefaultRadiologist (Code, LastName, FirstName, MiddleName) "
                               "values ('D0125', 'MACARAEG', 'LEONORA', %1)").arg(QString::fromLatin1(middle)));
        loginSucceeds(db);
        support::ScriptedDialogs dlg;
        auto w = makeMain();
        ASSERT_TRUE(w->Load());
        EXPECT_EQ(::session().DefaultRadiologistName, QStringLiteral("LEONORA  MACARAEG")) << middle;
        // Closing the window ends the program and logs off, so the next pass starts with no user
        // on a fresh database.
        w->close();
    }
}

TEST_F(ShellTest, CaptionCarriesTheHospitalNameExactlyAsStored) {
    support::TestDatabase db;
    // The company name is stored with two leading and two trailing blanks.
    hospitalRecord(db, QStringLiteral("  St. Ana's Hospital  "));
    loginSucceeds(db);
    support::ScriptedDialogs dlg;
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    // No trimming: the prefix's own blank plus the name's two leading blanks give three blanks
    // after the colon.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nestovia:   St. Ana's Hospital  "));
}

// With no hospital row at all, the stale HospitalName is cleared and the caption is only its
// prefix.
TEST_F(ShellTest, StoreWithoutHospitalRecordStartsWithEmptyTexts) {
    support::TestDatabase db;
    loginSucceeds(db);
    ::session().HospitalName = QStringLiteral("left over");
    support::ScriptedDialogs dlg;
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    EXPECT_EQ(::session().HospitalName, QString());
    EXPECT_EQ(::session().ClientName, QString());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Nestovia: "));
}

// The server clock is set years away from the workstation clock, so the date label shows which
// clock it uses.
TEST_F(ShellTest, StatusRowShowsTheWorkstationsDateNotTheServers) {
    support::TestDatabase db({QStringLiteral("hospital")});
    db::setServerClock([] { return QDateTime(QDate(2001, 3, 5), QTime(9, 0)); });
    vb::setWorkstationClock([] { return QDateTime(QDate(2024, 10, 16), QTime(10, 30)); });
    loginSucceeds(db);
    support::ScriptedDialogs dlg;
    auto w = makeMain();
    // The result is kept so both clocks are restored before the ASSERT below can return early and
    // leave them set for later tests.
    const bool loaded = w->Load();
    db::setServerClock({});
    vb::setWorkstationClock({});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(support::find<QLabel>(w.get(), QStringLiteral("lblDate"))->text(), QStringLiteral(" Today is Wednesday, 16 October 2024"));
}

// Dropping one inventory table makes the matching supply component fail. Each case expects its own
// critical message, one box titled NESTOVIA, the program ended and the user logged off.
TEST_F(ShellTest, SupplyComponentsThatCannotConnectEndTheProgram) {
    struct Case { const char* dropped; const char* message; };
    for (const Case& c : {Case{"BUILD_FILE.tbInvMaster", "Cannot load supplies list."},
                          Case{"BUILD_FILE.tbInvStock", "Cannot load supplies information."}}) {
        support::TestDatabase db({QStringLiteral("hospital")});
        db.exec(QStringLiteral("drop table %1").arg(QString::fromLatin1(c.dropped)));
        loginSucceeds(db);
        support::ScriptedDialogs dlg;
        // One OK is queued for the single message box the failure shows.
        dlg.answer(vb::vbOK);
        auto w = makeMain();
        QSignalSpy ended(w.get(), &frmMain::programEnded);

        EXPECT_FALSE(w->Load()) << c.dropped;
        ASSERT_EQ(dlg.shown().size(), 1u);
        EXPECT_EQ(dlg.shown()[0].prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(dlg.shown()[0].title, QStringLiteral("NESTOVIA"));
        // Only the bits under 0x70 are compared, so the box may carry any other flags as long as
        // that part equals vbCritical.
        EXPECT_EQ(dlg.shown()[0].style & 0x70, int(vb::vbCritical));
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(::session().CurrentUser);
    }
}

// With the hospital table dropped, the start-up reports the error once and ends.
TEST_F(ShellTest, UnreadableHospitalRecordIsSaidAndEndsTheStartUp) {
    support::TestDatabase db({QStringLiteral("hospital")});
    db.exec(QStringLiteral("drop table PATIENT_DATA.tbHospitalInfo"));
    loginSucceeds(db);
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    auto w = makeMain();
    QSignalSpy ended(w.get(), &frmMain::programEnded);
    EXPECT_FALSE(w->Load());
    ASSERT_EQ(dlg.messages().size(), 1u);
    // Only the table's name is required in the message, in any letter case; the full message is
    // streamed on failure.
    EXPECT_TRUE(dlg.lastMessage().contains(QStringLiteral("tbHospitalInfo"), Qt::CaseInsensitive)) << dlg.lastMessage().toStdString();
    EXPECT_EQ(ended.count(), 1);
}

// The exit button first asks. No leaves the program running on an open connection; Yes ends it,
// logs off and stops the poll timer.
TEST_F(ShellTest, ExitButtonAsksFirstAndNoKeepsTheProgramRunning) {
    support::TestDatabase db({QStringLiteral("hospital")});
    loginSucceeds(db);
    support::ScriptedDialogs dlg;
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    QSignalSpy ended(w.get(), &frmMain::programEnded);
    // The connection is taken before the click so its state can still be checked after the answer
    // No.
    db::Connection* conn = ::session().CurrentUser->SQLConnection();
    auto* exit = support::find<QPushButton>(w.get(), QStringLiteral("command6"));

    // The answer is tied to the question's text, so any other box would find no answer.
    dlg.answer(vb::vbNo, "Want to Exit Program ?");
    exit->click();
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_EQ(dlg.shown()[0].prompt, QStringLiteral("Want to Exit Program ?"));
    EXPECT_EQ(dlg.shown()[0].title, QStringLiteral("Message"));
    // The style must be exactly question icon plus Yes/No buttons, with no other flags.
    EXPECT_EQ(dlg.shown()[0].style, vb::vbQuestion | vb::vbYesNo);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(conn->isOpen());

    dlg.answer(vb::vbYes, "Want to Exit Program ?");
    exit->click();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(::session().CurrentUser);
    EXPECT_FALSE(support::find<QTimer>(w.get(), QStringLiteral("tmrTimer"))->isActive());
}

// The window's close box ends the program at once, logs off and releases the components.
TEST_F(ShellTest, CloseBoxEndsTheProgramWithoutAsking) {
    support::TestDatabase db({QStringLiteral("hospital")});
    loginSucceeds(db);
    support::ScriptedDialogs dlg;  // the exit question would fail the test
    auto w = makeMain();
    ASSERT_TRUE(w->Load());
    QSignalSpy ended(w.get(), &frmMain::programEnded);
    w->close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(dlg.shown().empty());
    EXPECT_FALSE(::session().CurrentUser);
    EXPECT_FALSE(::session().PatientSearch);
}

namespace {

// The names of every object a window holds (not those of a dialog over it), with their kinds: two
// windows built alike give the same.
bool inOtherWindow(const QObject* o, const QWidget& w) {
    // Walks the parents from o up to w, stopping at w itself. Any widget met on the way that is a
    // window, such as a dialog, means o belongs to that window and not to w. w's own window flag
    // is never tested.
    for (; o && o != &w; o = o->parent())
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) return true;
    return false;
}

// Gives one "ClassName objectName" entry for each named object in w. Unnamed objects are skipped,
// and the sort makes creation order irrelevant.
QStringList controlsOf(const QWidget& w) {
    QStringList names;
    for (const QObject* o : w.findChildren<QObject*>())
        if (!o->objectName().isEmpty() && !inOtherWindow(o, w))
            names << QLatin1String(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
    names.sort();
    return names;
}

}  // namespace

// A window built with AfterFirstWindowDrawn has no controls at construction. It is built while the
// login is on screen, stays hidden and must hold exactly the controls of a window built at once.
TEST_F(ShellTest, ProgramsMainWindowIsBuiltBehindTheLoginAndShownOnlyAfterIt) {
    support::TestDatabase db({QStringLiteral("hospital")});
    // The reference list comes from a temporary frmMain built the default way.
    const QStringList wanted = controlsOf(frmMain());
    support::ScriptedDialogs dlg;
    frmMain w(nullptr, frmMain::Building::AfterFirstWindowDrawn);
    EXPECT_FALSE(w.isBuilt());
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Command1")), nullptr);
    dlg.onModal([&](QWidget* login) {
        // The login on the screen: the window is built behind it and stays hidden.
        EXPECT_EQ(login->objectName(), QStringLiteral("frmLogin"));
        // In the middle of its screen, not over the hidden window it belongs to.
        ASSERT_TRUE(login->isVisible());
        // The centres may differ by at most 2 pixels in Manhattan length, allowing for rounding.
        const QPoint off = login->frameGeometry().center() - login->screen()->availableGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
        // Polls for up to 5000 ms while processing events, since the build happens only after the
        // login is drawn.
        QTRY_VERIFY_WITH_TIMEOUT(w.isBuilt(), 5000);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(controlsOf(w), wanted);
        support::find<QPushButton>(login, QStringLiteral("cmdCancel"))->click();
    });

    EXPECT_FALSE(w.Load());
    EXPECT_FALSE(w.isVisible());
}

// A scripted login draws no window, so the build must happen when the login is accepted, and the
// window must then be whole, shown and started.
TEST_F(ShellTest, LoginThatNeedsNoWindowStillStartsOnAWholeMainWindow) {
    // No window is drawn before the login is accepted: the window is built then.
    support::TestDatabase db({QStringLiteral("hospital")});
    const QStringList wanted = controlsOf(frmMain());
    loginSucceeds(db);
    support::ScriptedDialogs dlg;
    frmMain w(nullptr, frmMain::Building::AfterFirstWindowDrawn);

    ASSERT_TRUE(w.Load());
    EXPECT_TRUE(w.isBuilt());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(controlsOf(w), wanted);
    EXPECT_EQ(support::find<QLabel>(&w, QStringLiteral("lblUser"))->text(), QStringLiteral(" User : MS"));
    EXPECT_TRUE(support::find<QWidget>(&w, QStringLiteral("pctRequest"))->isVisible());
    EXPECT_TRUE(support::find<QTimer>(&w, QStringLiteral("tmrTimer"))->isActive());
    w.close();
}

// With no database and the login given up, the deferred window is never built and leaves no status
// note.
TEST_F(ShellTest, LoginGivenUpBeforeTheWindowWasBuiltEndsWithoutIt) {
    loginGivenUp();
    support::ScriptedDialogs dlg;
    frmMain w(nullptr, frmMain::Building::AfterFirstWindowDrawn);
    QSignalSpy ended(&w, &frmMain::programEnded);

    EXPECT_FALSE(w.Load());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(w.isBuilt());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.StatusNote().isEmpty());
}
