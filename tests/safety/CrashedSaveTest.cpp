// A save that spans several files, killed at the moment it commits, and the workstations that clear
// after it: each rolls back the files it reads from their journals, and the last one done removes
// the save's own journal that names them all. Two doing so at once, one meets that journal gone
// in the moment between looking for it and opening it; that read is tried again, never told to the
// clerk as a database that cannot be opened.
#include "SafetyFixture.h"

#include <functional>
#include <sqlite3.h>
#include <unistd.h>

using namespace safety;

namespace {

// The default file system of SQLite with one call of it watched, in place (as the default) while
// it lives: connections opened meanwhile use it.
class WatchedFiles {
public:
    using Open = std::function<void(const char* name, int flags)>;
    using Delete = std::function<void(const char* name)>;

    WatchedFiles(Open beforeOpen, Delete beforeDelete)
        : real_(sqlite3_vfs_find(nullptr)), beforeOpen_(std::move(beforeOpen)), beforeDelete_(std::move(beforeDelete)) {
        vfs_ = *real_;
        vfs_.zName = "nestovia-watched";
        vfs_.pNext = nullptr;
        vfs_.xOpen = &WatchedFiles::open;
        vfs_.xDelete = &WatchedFiles::remove;
        current() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~WatchedFiles() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        current() = nullptr;
    }
    WatchedFiles(const WatchedFiles&) = delete;
    WatchedFiles& operator=(const WatchedFiles&) = delete;

    sqlite3_vfs* real() const { return real_; }

private:
    static WatchedFiles*& current() {
        static WatchedFiles* w = nullptr;
        return w;
    }
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        WatchedFiles* w = current();
        if (w->beforeOpen_ && name) w->beforeOpen_(name, flags);
        return w->real_->xOpen(w->real_, name, file, flags, outFlags);
    }
    static int remove(sqlite3_vfs*, const char* name, int syncDir) {
        WatchedFiles* w = current();
        if (w->beforeDelete_) w->beforeDelete_(name);
        return w->real_->xDelete(w->real_, name, syncDir);
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    Open beforeOpen_;
    Delete beforeDelete_;
};

// A save's own journal, which names the journals of every file it wrote ("<main file>-mj<number>").
bool isSavesJournal(const char* name) { return QByteArray(name).contains("-mj"); }

// Another workstation clearing after the same save: it reads each file of `folder` whose journal
// is still there on a connection of its own (the file is rolled back as it does).
void clearAsAnotherWorkstation(const QString& folder, sqlite3_vfs* plain) {
    const QDir dir(folder);
    for (const QString& journal : dir.entryList({QStringLiteral("*.db-journal")}, QDir::Files)) {
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(dir.filePath(journal.chopped(8))).constData(), &h, SQLITE_OPEN_READWRITE, plain->zName) ==
            SQLITE_OK)
            sqlite3_exec(h, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
}

QStringList leftBeside(const Folder& f) {
    return QDir(f.path()).entryList({QStringLiteral("*-journal"), QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden);
}

}  // namespace

// The clerk's workstation meets the other clearing in its first read (open before the save and
// idle while it was killed), or while it opens the store after it.
TEST(CrashedSave, AReadThatFindsTheSavesJournalGoneAsAnotherWorkstationClearsIsTriedAgainAndNothingHalfSavedStands) {
    for (const bool openBefore : {true, false}) {
        SCOPED_TRACE(openBefore ? "open before" : "opened after");
        Folder f;
        hospital::install(hospital::Data::SchemaOnly);
        openStore(f.path());
        bool met = false;
        std::unique_ptr<WatchedFiles> watched;
        watched = std::make_unique<WatchedFiles>(
            [&](const char* name, int flags) {
                // The moment this workstation, done with a file, goes to open the save's journal to
                // see whether it may go: the other one, done with the other files, removes it just
                // before.
                if (met || !(flags & SQLITE_OPEN_SUPER_JOURNAL) || !isSavesJournal(name)) return;
                met = true;
                clearAsAnotherWorkstation(f.path(), watched->real());
            },
            nullptr);
        std::unique_ptr<db::Connection> clerk;
        if (openBefore) clerk = openStore(f.path());

        auto saver = startChild("DiesCommittingASlip", {{"NESTOVIA_SAFETY_DIR", f.path()}});
        ASSERT_TRUE(saver->waitForFinished(60000));
        ASSERT_EQ(saver->exitCode(), 3) << "the save was not cut short at its commit: " << saver->readAllStandardError().toStdString();
        ASSERT_EQ(leftBeside(f).size(), 4) << leftBeside(f).join(", ").toStdString();  // three files' journals and the save's own

        // The clerk's first read of one of the files finds its journal and clears it.
        qlonglong lines = -1;
        try {
            if (!clerk) clerk = openStore(f.path());
            lines = count(*clerk, QStringLiteral("REPORTS..tbChargeSlip"));
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        EXPECT_TRUE(met) << "the other workstation never cleared in the moment";
        ASSERT_TRUE(clerk);
        EXPECT_EQ(lines, 0);
        EXPECT_TRUE(leftBeside(f).isEmpty()) << leftBeside(f).join(", ").toStdString();
        const Census c = census(*clerk);
        EXPECT_TRUE(c.faults.isEmpty()) << c.faults.join("\n").toStdString();
        EXPECT_EQ(c.counter, 1);
        EXPECT_EQ(c.slips, 0);
        // The clerk's next save goes through.
        EXPECT_NO_THROW(saveSlipOnce(*clerk));
        EXPECT_EQ(census(*clerk).slips, 1);
        clerk.reset();
        watched.reset();
    }
}

// Saves one slip and dies at the moment the save commits: every file it wrote is written, and
// the journals that undo them are all still there.
TEST(Child, DiesCommittingASlip) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    hospital::install(hospital::Data::SchemaOnly);
    WatchedFiles dies(nullptr, [](const char* name) {
        if (isSavesJournal(name)) ::_exit(3);
    });
    auto saving = openStore(childArgument("NESTOVIA_SAFETY_DIR"));
    saveSlipOnce(*saving);
}
