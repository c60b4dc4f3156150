// The charge-slip counter settings: the counter the next charge slip is numbered from, the check
// that the number was not issued yet, and the switch of the main window's next-number labels.
#include "NursingFixture.h"

#include "charges/ChargeSlipCounter.h"
#include "db/Connection.h"
#include "requests/frmChargeslipsetting.h"
#include "shell/frmMain.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace nursingtest;

namespace {

// Each call builds a counter on a fresh SQLConnection and draws the next slip number from it. As
// the tests below show, a draw returns the stored counter framed as "C…W" and moves the counter
// past it: from 2500, two draws give C2500W and then C2501W.
QString drawNumber() { return charges::ChargeSlipCounter(SQLConnection()).draw(); }

class ChargeSlipSettings : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Runs after the base fixture's setup, so every test starts from counter 1500 with the
        // switch off. The tests compare against "1500" to show that a refused or abandoned entry
        // wrote nothing.
        db.exec("update RADIOLOGY.tbKRAVOPD set CSlip = 1500, Switch = '0'");
    }

    // Reads the stored values back as text, so the tests compare strings such as "1500" and "1".
    QString counter() { return db.scalar("select CSlip from RADIOLOGY..tbKRAVOPD"); }
    QString switchValue() { return db.scalar("select Switch from RADIOLOGY..tbKRAVOPD"); }

    // Shows the window modally and runs `action` on it while it is up.
    void withWindow(support::ScriptedDialogs& dlg, const std::function<void(frmChargeslipsetting&)>& action, bool fromMenu = false) {
        // fromMenu decides whether the window offers the switch box. The first test checks that
        // chkActive is visible only when it is true.
        frmChargeslipsetting w(nullptr, fromMenu);
        // The hook runs once the window is up. The assert makes any other modal widget fail the
        // test. The action may close the window, for example by Proceed or Enter, and that ends
        // the modal loop below.
        dlg.onModal([&](QWidget* shown) {
            ASSERT_EQ(shown, &w);
            action(w);
        });
        // Blocks until the window closes. The hook has to be registered before this call, because
        // it is the only thing that drives the window while it is modal.
        vb::showModal(&w);
    }

    // Each number becomes a request row whose RefNum holds that slip number. The window's check
    // and the draw treat these as issued slips.
    void issueSlips(std::initializer_list<const char*> numbers) {
        for (const char* n : numbers)
            db.exec(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, RevenueID, ExamID) values ('%1', "
                                   "'000104512', 'WC', 'WC001')").arg(QLatin1String(n)));
    }

    // Clears the box first, so the text typed is the whole counter and not appended to the loaded
    // 1500.
    static void typeCounter(frmChargeslipsetting& w, const QString& text) {
        w.txtChargeslip->clear();
        support::typeInto(w.txtChargeslip, text);
    }

    // Uses isHidden rather than isVisible: the main window is never shown in these tests, so Qt
    // would report its labels as not visible even after they are switched on.
    static bool labelsShown(frmMain& main) {
        return !support::find<QLabel>(&main, "Label4")->isHidden() && !support::find<QLabel>(&main, "lblChargeslip")->isHidden();
    }
};

}  // namespace

// Both opening modes are run, each with its own dialog script. Neither may tick the box while the
// stored switch is 0.
TEST_F(ChargeSlipSettings, LoadingShowsTheCounterAndOffersTheSwitchOnlyWhenOpenedFromTheMenu) {
    for (bool fromMenu : {false, true}) {
        support::ScriptedDialogs dlg;
        withWindow(dlg, [&](frmChargeslipsetting& w) {
            EXPECT_EQ(w.txtChargeslip->text(), "1500");
            EXPECT_EQ(w.chkActive->isVisible(), fromMenu);
            EXPECT_FALSE(w.chkActive->isChecked());
        }, fromMenu);
    }
    // With a stored switch of 0, opening sends no "SELECT Switch" statement. The stored-switch
    // test below expects exactly one.
    EXPECT_TRUE(sentStarting("SELECT Switch").empty()) << "a stored switch of 0 is not written";
}

TEST_F(ChargeSlipSettings, TheMainWindowsButtonOpensTheWindowWithoutTheSwitch) {
    frmMain main;
    support::ScriptedDialogs dlg;
    bool shown = false;
    dlg.onModal([&](QWidget* w) {
        auto* settings = qobject_cast<frmChargeslipsetting*>(w);
        ASSERT_NE(settings, nullptr);
        shown = true;
        EXPECT_FALSE(settings->chkActive->isVisible());
    });
    // The hook checks that this button opens the settings window as the non-menu opening does,
    // with the switch box hidden.
    support::find<QPushButton>(&main, "Command7")->click();
    EXPECT_TRUE(shown);
}

TEST_F(ChargeSlipSettings, TheCounterSetIsTheOneTheNextChargeSlipIsNumberedFrom) {
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmChargeslipsetting& w) {
        typeCounter(w, "2500");
        support::pressKey(w.txtChargeslip, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible()) << "an accepted counter closes the window";
        EXPECT_EQ(w.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(dlg.messages().empty());
    // The typed counter is first checked as the slip number it would give (2500 becomes C2500W).
    // Only then is it stored by the profile procedure, which takes the bare number.
    EXPECT_EQ(sentStarting("Laboratory..Verifiy_Chargeslip"), std::vector<QString>{"Laboratory..Verifiy_Chargeslip 'C2500W'"});
    EXPECT_EQ(sentStarting("Radiology..spOB_ChargeslipProfile"), std::vector<QString>{"Radiology..spOB_ChargeslipProfile '2500'"});
    EXPECT_EQ(counter(), "2500");
    EXPECT_EQ(drawNumber(), "C2500W");
    EXPECT_EQ(drawNumber(), "C2501W");
}

TEST_F(ChargeSlipSettings, LeadingZerosAndBlanksGiveTheCounterTheyStandFor) {
    // Emptying the issued slips keeps 42 from being refused as lying at or below an issued number.
    db.exec("delete from RADIOLOGY.tbKRAVRequest");  // a station that has issued no slip yet
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmChargeslipsetting& w) {
        typeCounter(w, " 0042 ");
        // " 0042 " is read with its blanks and leading zeros dropped, so both the check and the
        // first draw use 42, giving C42W.
        w.Proceed();
    });
    EXPECT_EQ(sentStarting("Laboratory..Verifiy_Chargeslip"), std::vector<QString>{"Laboratory..Verifiy_Chargeslip 'C42W'"});
    EXPECT_EQ(drawNumber(), "C42W");
}

TEST_F(ChargeSlipSettings, ACounterWhoseNumberWasIssuedIsRefusedAndNothingIsWritten) {
    // Marks C1500W as issued, so the counter exactly as loaded is refused.
    db.exec("insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, RevenueID, ExamID) values ('C1500W', '000104512', 'WC', 'WC001')");
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmChargeslipsetting& w) {
        dlg.answer(vb::vbOK);
        w.Proceed();  // the counter as loaded: its number was issued already
        EXPECT_TRUE(w.isVisible());
    });
    ASSERT_EQ(dlg.messages(), std::vector<QString>{"Charge Slip Number Already Exist, Try Another One."});
    EXPECT_EQ(dlg.shown().back().title, "Message");
    EXPECT_EQ(dlg.shown().back().style, vb::vbInformation);
    EXPECT_TRUE(sentStarting("Radiology..spOB_ChargeslipProfile").empty());
    EXPECT_EQ(counter(), "1500");
}

// The highest issued number is 1024. Typed 1020 and 1003 name free slips but lie at or below 1024,
// so each is refused with the same message. Typed 1025 is the first accepted, and it replaces
// 1500.
TEST_F(ChargeSlipSettings, ACounterAtOrBelowTheHighestIssuedNumberIsRefusedEvenWhenItsOwnNumberIsFree) {
    // Slips were issued up to C1024W; C1020W and C1003W never were.
    issueSlips({"C1019W", "C1021W", "C1022W", "C1023W", "C1024W"});
    for (const char* typed : {"1020", "1003"}) {
        support::ScriptedDialogs dlg;
        withWindow(dlg, [&](frmChargeslipsetting& w) {
            typeCounter(w, typed);
            dlg.answer(vb::vbOK);
            w.Proceed();
            EXPECT_TRUE(w.isVisible()) << typed;
        });
        ASSERT_EQ(dlg.messages().size(), 1u) << typed;
        EXPECT_EQ(dlg.lastMessage(), "Charge slips up to C1024W were already issued. The next number must be above 1024.");
    }
    EXPECT_TRUE(sentStarting("Radiology..spOB_ChargeslipProfile").empty());
    EXPECT_EQ(counter(), "1500");
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmChargeslipsetting& w) {
        typeCounter(w, "1025");
        w.Proceed();
    });
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_EQ(counter(), "1025");
}

TEST_F(ChargeSlipSettings, ADrawPassesOverNumbersASavedSlipHolds) {
    // A counter set back behind issued slips (directly in the table, as an older program could).
    issueSlips({"C1019W", "C1021W", "C1022W", "C1023W", "C1024W"});
    // Sets the counter directly in the table, which skips the window's check against issued slips.
    db.exec("update RADIOLOGY.tbKRAVOPD set CSlip = 1020");
    EXPECT_EQ(drawNumber(), "C1020W");
    // Working through the draw: 1020 is free, so it is drawn. 1021 to 1024 are held by saved
    // slips, so the next draw skips to 1025, and the counter ends one past it at 1026.
    EXPECT_EQ(drawNumber(), "C1025W");  // C1021W to C1024W are held by saved slips
    EXPECT_EQ(counter(), "1026");
}

TEST_F(ChargeSlipSettings, ACounterThatIsNotAWholeNumberInRangeIsRefusedWithAMessage) {
    // The refused texts cover empty, blanks only, letters, a sign, zero, a fraction, an exponent,
    // an inner blank, one above 999999999, and a value too long for any integer type.
    const QStringList refused = {"", "   ", "abc", "12a", "-5", "+5", "0", "000", "1.5", "1e3", "1 500",
                                 "1000000000", "99999999999999999999999"};
    for (const QString& typed : refused) {
        support::ScriptedDialogs dlg;
        // Clears the recorded statements on each pass, so the checks below see only this attempt.
        clearSent();
        withWindow(dlg, [&](frmChargeslipsetting& w) {
            typeCounter(w, typed);
            dlg.answer(vb::vbOK);
            support::pressKey(w.txtChargeslip, Qt::Key_Return);
            EXPECT_TRUE(w.isVisible()) << '"' << typed.toStdString() << '"';
        });
        EXPECT_EQ(dlg.messages(), std::vector<QString>{"The charge slip number must be a whole number from 1 to 999999999."})
            << '"' << typed.toStdString() << '"';
        EXPECT_TRUE(sentStarting("Laboratory..Verifiy_Chargeslip").empty()) << '"' << typed.toStdString() << '"';
        EXPECT_TRUE(sentStarting("Radiology..spOB_ChargeslipProfile").empty()) << '"' << typed.toStdString() << '"';
    }
    EXPECT_EQ(counter(), "1500");
}

TEST_F(ChargeSlipSettings, TheCounterProcedureRefusesWhatIsNoCounterAndMakesTheRowWhenThereIsNone) {
    // The procedure does its own checking: each bad value throws db::Error and leaves the counter
    // at 1500.
    for (const char* bad : {"", "abc", "0", "-3", "1000000000"}) {
        EXPECT_THROW(db.conn().execute(db::proc("Radiology..spOB_ChargeslipProfile", {QString::fromLatin1(bad)})), db::Error) << bad;
    }
    EXPECT_EQ(counter(), "1500");
    // With no row left, a valid call creates one. The count of 1 shows a single row, and the next
    // draw starts from 77.
    db.exec("delete from RADIOLOGY.tbKRAVOPD");
    db.conn().execute(db::proc("Radiology..spOB_ChargeslipProfile", {"77"}));
    EXPECT_EQ(db.scalar("select count(*) from RADIOLOGY..tbKRAVOPD"), "1");
    EXPECT_EQ(drawNumber(), "C77W");
}

TEST_F(ChargeSlipSettings, AStoredSwitchIsWrittenAgainOnOpeningAndShowsTheNextNumberOnTheMainWindow) {
    db.exec("update RADIOLOGY.tbKRAVOPD set Switch = '1'");
    frmMain main;
    ASSERT_FALSE(labelsShown(main));
    // Opened from the button: the box is ticked even while it is hidden.
    support::ScriptedDialogs dlg;
    // Opened without fromMenu, the hidden box still reflects the stored '1'. The main window's
    // labels come up showing the current counter.
    withWindow(dlg, [&](frmChargeslipsetting& w) {
        EXPECT_TRUE(w.chkActive->isChecked());
        EXPECT_TRUE(labelsShown(main));
        EXPECT_EQ(support::find<QLabel>(&main, "lblChargeslip")->text(), "1500");
    });
    // Exactly one switch query is sent while the window opens, and the stored value stays '1'.
    EXPECT_EQ(sentStarting("SELECT Switch FROM RADIOLOGY..tbKRAVOPD").size(), 1u);
    EXPECT_EQ(switchValue(), "1");
}

TEST_F(ChargeSlipSettings, TheSwitchTakesEffectAtOnceBothWays) {
    frmMain main;
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmChargeslipsetting& w) {
        // The click writes the switch at once, without Proceed, and shows the main window's labels
        // straight away.
        w.chkActive->click();
        EXPECT_EQ(switchValue(), "1");
        EXPECT_TRUE(labelsShown(main));
        EXPECT_EQ(support::find<QLabel>(&main, "lblChargeslip")->text(), "1500");

        // A new counter is shown at once while the labels are up.
        typeCounter(w, "1600");
        w.Proceed();
    }, true);
    // Because the labels are up, the accepted 1600 reaches the main window's next-number label.
    EXPECT_EQ(support::find<QLabel>(&main, "lblChargeslip")->text(), "1600");

    withWindow(dlg, [&](frmChargeslipsetting& w) {
        // The second opening reads back the '1' written by the click above. Clicking again writes
        // '0' and hides the labels.
        ASSERT_TRUE(w.chkActive->isChecked());
        w.chkActive->click();
        EXPECT_EQ(switchValue(), "0");
        EXPECT_FALSE(labelsShown(main));
    }, true);
}

TEST_F(ChargeSlipSettings, TheProceedPictureChangesColourUnderTheMouseAndAClickProceeds) {
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmChargeslipsetting& w) {
        const QColor darkBlue = vb::color(0x800000), purple = vb::color(0x800080);
        auto colour = [&] { return w.Label2->palette().color(QPalette::WindowText); };
        EXPECT_EQ(colour(), darkBlue);
        // Pressing turns the label purple. Moving the mouse within the label restores dark blue.
        // Releasing then proceeds with the typed 1700 and closes the window.
        QTest::mousePress(w.Label2, Qt::LeftButton);
        EXPECT_EQ(colour(), purple);
        QTest::mouseMove(w.Label2, QPoint(5, 5));
        EXPECT_EQ(colour(), darkBlue);
        typeCounter(w, "1700");
        QTest::mouseRelease(w.Label2, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(counter(), "1700");
}

TEST_F(ChargeSlipSettings, EscapeLeavesTheWindowWithoutChangingTheCounter) {
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmChargeslipsetting& w) {
        typeCounter(w, "3000");
        // Escape rejects the window, so no question is asked and neither the check nor the profile
        // procedure is sent.
        support::pressKey(w.txtChargeslip, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
    });
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_TRUE(sentStarting("Radiology..spOB_ChargeslipProfile").empty());
    EXPECT_EQ(counter(), "1500");
}

// Another workstation sets the counter while this window shows it: the question names the box's
// caption, No keeps theirs and the window and the main window's next number show it, and saving
// the number now shown asks nothing more.
TEST_F(ChargeSlipSettings, ACounterSetElsewhereMeanwhileIsAskedAboutByItsCaptionAndShownAfterNo) {
    // The switch is on so that the main window's label follows the counter and can be checked
    // after No.
    db.exec("update RADIOLOGY.tbKRAVOPD set Switch = '1'");
    frmMain main;
    auto* next = support::find<QLabel>(&main, "lblChargeslip");
    support::ScriptedDialogs dlg;
    withWindow(dlg, [&](frmChargeslipsetting& w) {
        ASSERT_EQ(w.txtChargeslip->text(), "1500");
        // The other workstation's own statement, in its own program.
        db.openAnother()->execute(db::proc(QStringLiteral("Radiology..spOB_ChargeslipProfile"), {QStringLiteral("1530")}));
        typeCounter(w, "1540");
        dlg.answer(vb::vbNo, QStringLiteral("Replace it with this entry?"));
        w.Proceed();
        ASSERT_EQ(dlg.messages().size(), 1u);
        EXPECT_EQ(dlg.messages().front(), "The charge-slip counter was changed at another workstation after this window showed it:\n\n"
                                          "Charge Slip: \"1500\" is now \"1530\"\n\nReplace it with this entry?");
        EXPECT_EQ(counter(), "1530");
        EXPECT_TRUE(w.isVisible());
        // After No, the window shows the other workstation's 1530, so a further Proceed compares
        // equal and saves without another question.
        EXPECT_EQ(w.txtChargeslip->text(), "1530");
        EXPECT_EQ(next->text(), "1530");
        // The number that now stands, proceeded with, is saved unasked.
        support::pressKey(w.txtChargeslip, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(dlg.messages().size(), 1u);
    EXPECT_EQ(counter(), "1530");
    EXPECT_EQ(next->text(), "1530");
}
