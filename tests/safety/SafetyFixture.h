#pragma once
// Stores in temporary folders, child processes of this test program, and the slip the probes save:
// a number drawn from the counter and its lines written to two other files, in one transaction.
#include "db/Connection.h"
#include "db/EmbeddedStore.h"
#include "hospital/Hospital.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace safety {

inline constexpr char kChildVariable[] = "NESTOVIA_SAFETY_CHILD";

// The data folder of a store, not made yet.
struct Folder {
    QTemporaryDir tmp;
    QString path() const { return tmp.path() + QStringLiteral("/Nestovia"); }
    QString file(const QString& name) const { return QDir(path()).filePath(name); }
};

inline std::unique_ptr<db::Connection> openStore(const QString& dir, bool mustWrite = false, int busyMs = 5000) {
    return support::openWorkstation(dir, busyMs, mustWrite);
}

// The message of the failure opening the store gives, or "" when it opens.
inline QString openFailure(const QString& dir, bool mustWrite = false, db::ErrorKind* kind = nullptr) {
    try {
        openStore(dir, mustWrite);
    } catch (const db::Error& e) {
        if (kind) *kind = e.kind();
        return e.message();
    }
    return {};
}

inline int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Reads one file of the store with a connection of its own (as the stock sqlite3 tool would).
inline QString rawScalar(const QString& file, const QString& sql) {
    QString out;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("safety-raw"));
        d.setDatabaseName(file);
        if (d.open()) {
            QSqlQuery q(d);
            if (q.exec(sql) && q.next()) out = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("safety-raw"));
    return out;
}

inline qlonglong count(db::Connection& c, const QString& table) {
    db::Recordset rs = c.open(db::sql(QStringLiteral("select count(*) as N from ") + table));
    return rs.integer(QStringLiteral("N"));
}

constexpr int kLinesPerSlip = 3;

// One slip: the counter's number and its lines in REPORTS and BILLING, all or nothing.
inline void saveSlipOnce(db::Connection& c) {
    db::Transaction t(c);
    db::Recordset rs = c.open(db::sql(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")));
    const qlonglong number = rs.integer(QStringLiteral("CSlip"));
    rs.setValue(QStringLiteral("CSlip"), number + 1);
    rs.update();
    for (int line = 0; line < kLinesPerSlip; ++line) {
        c.execute(db::sql(QStringLiteral("insert into REPORTS..tbChargeSlip (UserID, RefNum, Description) values ('PROBE', ?, ?)"),
                          {QString::number(number), line}));
        c.execute(db::sql(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, IdNum, Description) values (?, 'PROBE', ?)"),
                          {QString::number(number), line}));
    }
    t.commit();
}

// One slip; a busy database or a counter changed by another process is tried again.
inline void saveSlip(db::Connection& c) {
    for (int attempt = 0;; ++attempt) {
        try {
            saveSlipOnce(c);
            return;
        } catch (const db::Error& e) {
            if (!db::triedAgain(e) || attempt > 200) throw;
        }
        QThread::msleep(5);
    }
}

// What a store holds of the probes' slips: every number from 1 to the counter's last, once, each
// with all its lines in both files.
struct Census {
    qlonglong counter = 0;
    int slips = 0;
    QStringList faults;
};

inline Census census(db::Connection& c) {
    Census out;
    out.counter = c.open(db::sql(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD"))).integer(QStringLiteral("CSlip"));
    QMap<qlonglong, int> reports, billing;
    for (db::Recordset rs = c.open(db::sql(QStringLiteral("select RefNum, count(*) as N from REPORTS..tbChargeSlip where UserID = 'PROBE' group by RefNum")));
         !rs.eof(); rs.moveNext())
        reports[rs.text(QStringLiteral("RefNum")).toLongLong()] = int(rs.integer(QStringLiteral("N")));
    for (db::Recordset rs = c.open(db::sql(QStringLiteral("select AssessNum, count(*) as N from BILLING..tbCashAssessment where IdNum = 'PROBE' group by AssessNum")));
         !rs.eof(); rs.moveNext())
        billing[rs.text(QStringLiteral("AssessNum")).toLongLong()] = int(rs.integer(QStringLiteral("N")));
    out.slips = int(reports.size());
    for (qlonglong n = 1; n < out.counter; ++n) {
        if (reports.value(n) != kLinesPerSlip || billing.value(n) != kLinesPerSlip)
            out.faults << QStringLiteral("slip %1 has %2 + %3 lines").arg(n).arg(reports.value(n)).arg(billing.value(n));
    }
    for (auto it = reports.cbegin(); it != reports.cend(); ++it)
        if (it.key() < 1 || it.key() >= out.counter) out.faults << QStringLiteral("slip %1 beyond the counter").arg(it.key());
    return out;
}

// A watcher of a backup's steps put in place for one test; none after it.
class WatchBackup {
public:
    explicit WatchBackup(db::store::BackupWatcher watcher) { db::store::setBackupWatcher(std::move(watcher)); }
    ~WatchBackup() { db::store::setBackupWatcher({}); }
    WatchBackup(const WatchBackup&) = delete;
    WatchBackup& operator=(const WatchBackup&) = delete;
};

// This test program again, running one test (named "Child.*") with the given environment.
inline std::unique_ptr<QProcess> startChild(const QString& test, const QMap<QString, QString>& env, const QStringList& more = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    for (auto it = env.cbegin(); it != env.cend(); ++it) e.insert(it.key(), it.value());
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--gtest_filter=Child.") + test} + more);
    return p;
}

inline bool isChild() { return qEnvironmentVariableIsSet(kChildVariable); }

// Two children run at one moment: waits until each says "ready", then writes the signal file `go`
// they wait for, waits for their end and gives, in order, what their lines beginning with `word`
// say after it. Fails the test when a child does not get ready, or ends badly.
inline QStringList runTogether(const std::vector<QProcess*>& children, const QString& go, const QByteArray& word) {
    QStringList said;
    for (QProcess* child : children)
        for (bool ready = false; !ready;) {
            while (!child->canReadLine()) {
                EXPECT_TRUE(child->waitForReadyRead(60000)) << child->readAllStandardError().toStdString();
                if (child->state() == QProcess::NotRunning && !child->canReadLine()) return said;
            }
            ready = child->readLine().trimmed() == "ready";
        }
    QFile(go).open(QIODevice::WriteOnly);
    for (QProcess* child : children) {
        EXPECT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
        for (const QByteArray& line : child->readAllStandardOutput().split('\n'))
            if (line.startsWith(word)) said << QString::fromUtf8(line.mid(word.size())).trimmed();
    }
    return said;
}
inline QString childArgument(const char* name) { return qEnvironmentVariable(name); }

// A small disk of this child process's own, mounted at the folder `disk` of the test's folder:
// it goes when the process ends, whatever happens. Gives the folder, or "" (with the reason in
// `why`) where the system allows no mount: mounting needs the right to (CAP_SYS_ADMIN, which a
// container or an ordinary account lacks).
inline QString smallDisk(const char* size, QString* why) {
    const QString disk = QDir(childArgument("NESTOVIA_SAFETY_DIR")).filePath(QStringLiteral("disk"));
    QDir().mkpath(disk);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, (QByteArray("size=") + size).constData()) != 0) {
        *why = QStringLiteral("a small disk of the test's own cannot be mounted here, which needs the right to mount (CAP_SYS_ADMIN): %1")
                   .arg(QString::fromLocal8Bit(strerror(errno)));
        return {};
    }
    return disk;
}

// Why a child case could not run: what follows "not here: " on a line of its own among what it
// printed (the test program's own lines come first); "" when it ran.
inline QString notHere(const QString& printed) {
    for (const QString& line : printed.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("not here: "))) return line.mid(10).trimmed();
    return {};
}

// What a test that could not run says it left untried, and why.
inline std::string notTried(const char* what, const QString& why) {
    return QStringLiteral("NOT TRIED: %1. Why: %2").arg(QString::fromLatin1(what), why.trimmed()).toStdString();
}

}  // namespace safety
