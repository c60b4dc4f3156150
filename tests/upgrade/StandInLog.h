#pragma once
// The program's log file, written while a test runs, and the stand-in's lines of it.
#include "log/Log.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace upgrade_test {

class LogFile {
public:
    LogFile() { EXPECT_TRUE(applog::openFile(dir_.filePath(QStringLiteral("nestovia.log")))); }
    ~LogFile() { applog::closeFile(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    // The lines of the stand-in's own messages.
    QStringList standInLines() const {
        QFile f(dir_.filePath(QStringLiteral("nestovia.log")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList out;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String(" nestovia.standin: "))) out << line;
        return out;
    }
    QStringList linesContaining(const QString& text) const { return standInLines().filter(text); }

private:
    QTemporaryDir dir_;
};

}  // namespace upgrade_test
