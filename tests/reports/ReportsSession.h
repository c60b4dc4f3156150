#pragma once
// A logged-in session over a small section whose totals are known (fixture.sql beside this file),
// and the steps of printing from the report dialogs with the viewer scripted.
#include "common/Globals.h"
#include "report/Document.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace reportstest {

class ReportsSession : public ::testing::Test {
protected:
    ReportsSession() : session({QStringLiteral("hospital")}) {
        QFile f(QStringLiteral(NESTOVIA_SOURCE_DIR "/tests/reports/fixture.sql"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        session.exec(QString::fromUtf8(f.readAll()));
        report::setLastDocument(nullptr);
    }

    // What the last print put on paper: every page, top to bottom.
    static QString printedText() {
        const auto doc = report::lastDocument();
        return doc ? doc->pageTexts().join(QLatin1Char('\n')) : QString();
    }
    static QString printedFile() {
        const auto doc = report::lastDocument();
        return doc ? doc->fileName() : QString();
    }

    // The last print has these lines (cells joined by tabs) or parts of lines, and not those.
    static void expectOnPaper(const std::vector<const char*>& printed, const std::vector<const char*>& absent) {
        const QString text = printedText();
        for (const char* line : printed) EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
        for (const char* line : absent) EXPECT_FALSE(text.contains(QString::fromUtf8(line))) << line;
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1"))) << "the page count in the footer";
    }

    // Runs `click` with the next modal window (the viewer) scripted; gives its caption.
    QString viewerCaptionOf(const std::function<void()>& click) {
        QString caption;
        dialogs.onModal([&](QWidget* viewer) { caption = viewer->windowTitle(); });
        click();
        return caption;
    }

    support::Session session;
    support::ScriptedDialogs dialogs;
};

}  // namespace reportstest
