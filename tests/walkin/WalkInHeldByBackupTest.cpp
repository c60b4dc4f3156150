// A walk-in saved while a backup holds the store longer than a backup of it takes (one stopped
// under its read locks): the clerk is told, the window keeps what was typed, and Save again
// registers her once the backup lets go.
#include "WalkInFixture.h"

#include "cash/frmWalkIn.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using support::typeInto;
using walkin_test::WalkInTest;

namespace {

// What a backup holds while it takes its snapshot, held here as a stopped backup holds it: its mark
// in the data folder, held by a lock as the backup's process holds it, and a read lock on a file of
// the store (no save can write the file while it is held).
class HeldAsByABackup {
public:
    HeldAsByABackup(const QString& dataDir, const QString& file)
        : mark_(QDir(dataDir).filePath(QStringLiteral(".nestovia-snapshot-%1").arg(QCoreApplication::applicationPid()))) {
        fd_ = ::open(QFile::encodeName(mark_).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(QDir(dataDir).filePath(file)).constData(), &h_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h_, "begin; select count(*) from sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldAsByABackup() { letGo(); }
    HeldAsByABackup(const HeldAsByABackup&) = delete;
    HeldAsByABackup& operator=(const HeldAsByABackup&) = delete;
    void letGo() {
        if (!h_) return;
        sqlite3_exec(h_, "commit", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h_);
        h_ = nullptr;
        QFile::remove(mark_);
        ::close(fd_);
    }

private:
    QString mark_;
    int fd_ = -1;
    sqlite3* h_ = nullptr;
};

class WalkInHeldByBackup : public WalkInTest {};

}  // namespace

TEST_F(WalkInHeldByBackup, TheClerkIsToldTheStoreIsHeldByABackupAndTheWindowKeepsWhatWasTyped) {
    frmWalkIn w;
    showActive(&w);
    typeInto(w.txtSname, QStringLiteral("dela cruz"));
    typeInto(w.txtFname, QStringLiteral("maria"));
    typeInto(w.txtMname, QStringLiteral("o'hara"));
    typeInto(w.txtBirth, QStringLiteral("03/15/1990"));
    typeInto(w.txtHouse, QStringLiteral("12 mabini st."));
    typeInto(w.txtBarangay, QStringLiteral("san roque"));
    const int before = walkIns();

    HeldAsByABackup backup(session.db.dataDir(), QStringLiteral("PATIENT_DATA.db"));
    dialogs.answer(vb::vbOK, QStringLiteral("The database is held by a backup"));
    // A save still waiting well past that is let go: it fails the test without waiting on for minutes.
    std::atomic<bool> told{false};
    std::thread watch([&] {
        QElapsedTimer t;
        t.start();
        while (!told && t.elapsed() < 40000) QThread::msleep(20);
        if (!told) backup.letGo();
    });
    QElapsedTimer waited;
    waited.start();
    w.cmdSave->click();
    told = true;
    watch.join();
    EXPECT_GE(waited.elapsed(), 5000) << "a backup of a small store may hold it 5 s";
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("The database is held by a backup for longer than a backup of it takes (the backup may "
                                                    "have been stopped): nothing was saved. Save again once the backup goes on or ends."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtSname->text(), "DELA CRUZ");
    EXPECT_EQ(w.txtFname->text(), "MARIA");
    EXPECT_EQ(w.txtMname->text(), "O'HARA");
    EXPECT_EQ(w.txtBirth->text(), "03/15/1990");
    EXPECT_EQ(w.txtHouse->text(), "12 MABINI ST.");
    EXPECT_EQ(w.txtBarangay->text(), "SAN ROQUE");
    EXPECT_EQ(counter(), "W0099") << "no number spent";

    backup.letGo();
    EXPECT_EQ(walkIns(), before);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.lastMessage().toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.WalkInNumber(), "W100");
    db::Recordset row = stored(QStringLiteral("W100"));
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.text("LastName"), "DELA CRUZ");
    EXPECT_EQ(row.text("MiddleName"), "O'HARA");
    EXPECT_EQ(row.date("BirthDate"), QDate(1990, 3, 15));
    EXPECT_EQ(walkIns(), before + 1);
}
