#pragma once
// The program's log. Each part of the program logs under its category through Qt's logging
// (qCInfo(logStartUp) << ...); applog::openFile() sends every message of these categories to a log
// file as well, one line each with its time, kind and category. A password, and a whole statement
// with personal data, are never logged.
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(logStartUp)  // "nestovia.startup": the start-up's phases and their times
Q_DECLARE_LOGGING_CATEGORY(logLogin)    // "nestovia.login": logins, lock and unlock (user ID, never a password)
Q_DECLARE_LOGGING_CATEGORY(logSave)     // "nestovia.save": what was saved (its kind and key)
Q_DECLARE_LOGGING_CATEGORY(logFailure)  // "nestovia.failure": failures caught and said to the user

namespace applog {

// The log file in the per-user data folder: <data folder>/nestovia.log.
QString defaultFilePath();

// Appends the program's messages (categories "nestovia.*") to the file at path from now on; other
// messages go where they went before. False when the file cannot be opened: the program goes on
// without a log file.
bool openFile(const QString& path);
// Stops writing to the file and closes it.
void closeFile();
// The file being written, or empty.
QString filePath();

// Times one phase of the start-up: logs "<phase>: <n> ms" under nestovia.startup when it ends.
class Phase {
public:
    explicit Phase(const char* name);
    ~Phase();
    Phase(const Phase&) = delete;
    Phase& operator=(const Phase&) = delete;

private:
    const char* name_;
    QElapsedTimer timer_;
};

}  // namespace applog
