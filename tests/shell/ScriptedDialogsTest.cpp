// The harness's scripted dialogs: a test whose script the road never used fails, naming what was
// left and where it was queued; an answer meant for one prompt takes no other.
#include "support/ScriptedDialogs.h"
#include "vb/Dialogs.h"

#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using support::ScriptedDialogs;

TEST(ScriptedDialogs, WhatTheRoadNeverShowedFailsTheTestAtTheLineThatQueuedIt) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.answer(vb::vbYes, QStringLiteral("Abandon current entry?"));
        },
        "never shown: message box answer vbYes for \"Abandon current entry?\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.type(QStringLiteral("C1042W"));
        },
        "never shown: input box text \"C1042W\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.onModal([](QWidget*) { ADD_FAILURE() << "never runs"; });
        },
        "never shown: modal window action");
    // The report names this file and the queueing line, not the harness.
    ::testing::TestPartResultArray results;
    int queuedAt = 0;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &results);
        ScriptedDialogs dlg;
        dlg.answer(vb::vbNo); queuedAt = __LINE__;
    }
    ASSERT_EQ(results.size(), 1);
    EXPECT_NE(std::string(results.GetTestPartResult(0).file_name()).find("ScriptedDialogsTest.cpp"), std::string::npos);
    EXPECT_EQ(results.GetTestPartResult(0).line_number(), queuedAt);
}

TEST(ScriptedDialogs, UsedOptionalOrAllowedToBeLeftTheScriptPasses) {
    {
        ScriptedDialogs dlg;
        dlg.answer(vb::vbYes, "Save?").type(QStringLiteral("x"));
        bool ran = false;
        dlg.onModal([&](QWidget*) { ran = true; });
        EXPECT_EQ(vb::MsgBox(QStringLiteral("Save?"), vb::vbYesNo), vb::vbYes);
        EXPECT_EQ(vb::InputBox(QStringLiteral("Number?")), QStringLiteral("x"));
        QDialog window;
        vb::showModal(&window);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(dlg.allAnswersUsed());
    }
    {
        ScriptedDialogs dlg;
        dlg.answer(vb::vbYes, QStringLiteral("Abandon")).optional();
        dlg.onModal([](QWidget*) {}).optional();
        EXPECT_TRUE(dlg.allAnswersUsed());
    }
    {
        ScriptedDialogs dlg;
        dlg.mayLeaveUnused().answer(vb::vbOK).type(QStringLiteral("y"));
        EXPECT_FALSE(dlg.allAnswersUsed());
        EXPECT_EQ(dlg.unused().size(), 2u);
    }
}

TEST(ScriptedDialogs, AnAnswerForOnePromptTakesNoOther) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.answer(vb::vbYes, QStringLiteral("Replace that result"));
            vb::MsgBox(QStringLiteral("Delete this request?"), vb::vbYesNo);
        },
        "is for a prompt holding \"Replace that result\", but the box shown said: \"Delete this request?\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.onModal(QStringLiteral("frmObstetrics"), [](QWidget*) {});
            QDialog window;
            window.setObjectName(QStringLiteral("frmReport"));
            vb::showModal(&window);
        },
        "is for frmObstetrics, but the window shown was frmReport");
    // An optional answer for a prompt the road did not show is passed over for the next.
    ScriptedDialogs dlg;
    dlg.answer(vb::vbYes, QStringLiteral("Abandon current entry?")).optional().answer(vb::vbNo, QStringLiteral("Print"));
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Print the result now?"), vb::vbYesNo), vb::vbNo);
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// A question (a box of more than one button) is answered only by an answer that names it; an
// unnamed answer still serves a box that only tells.
TEST(ScriptedDialogs, AnAnswerToAQuestionNamesIt) {
    for (const int buttons : {vb::vbYesNo, vb::vbOKCancel, vb::vbYesNoCancel, vb::vbRetryCancel}) {
        SCOPED_TRACE(buttons);
        EXPECT_NONFATAL_FAILURE(
            {
                ScriptedDialogs dlg;
                dlg.answer(vb::vbYes);
                vb::MsgBox(QStringLiteral("Replace it with this entry?"), buttons);
            },
            "names no prompt, but the box it answered asks a question: \"Replace it with this entry?\"");
    }
    ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Requests have been saved."), vb::vbInformation), vb::vbOK);
    EXPECT_TRUE(dlg.allAnswersUsed());
}

// A box allowed by its prompt may show any number of times, or never, and is answered as closed
// (OK, No or Cancel); any other box still fails the test. A window allowed by name is closed.
TEST(ScriptedDialogs, OnlyTheBoxesAndWindowsAllowedByNameMayShowUnscripted) {
    {
        ScriptedDialogs dlg;
        dlg.allow(QStringLiteral("was already charged with")).allowWindow(QStringLiteral("frmSearchRequest"));
        EXPECT_EQ(vb::MsgBox(QStringLiteral("Patient was already charged with (WC001)"), vb::vbExclamation), vb::vbOK);
        EXPECT_EQ(vb::MsgBox(QStringLiteral("Patient was already charged with (WC003)"), vb::vbYesNo), vb::vbNo);
        EXPECT_EQ(vb::MsgBox(QStringLiteral("Patient was already charged with (WC004)"), vb::vbOKCancel), vb::vbCancel);
        QDialog list;
        list.setObjectName(QStringLiteral("frmSearchRequest"));
        EXPECT_EQ(vb::showModal(&list), int(QDialog::Rejected));
        EXPECT_EQ(dlg.messages().size(), 3u);
    }
    {
        ScriptedDialogs dlg;
        dlg.allow(QStringLiteral("has no price"));  // never shown: nothing fails
    }
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.allow(QStringLiteral("was already charged with"));
            vb::MsgBox(QStringLiteral("Replace it with this entry?"), vb::vbYesNo);
        },
        "unexpected message box: Replace it with this entry?");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.allowWindow(QStringLiteral("frmSearchRequest"));
            QDialog window;
            window.setObjectName(QStringLiteral("frmRetrieve"));
            vb::showModal(&window);
        },
        "unexpected modal window: frmRetrieve");
}
