// A store whose folder cannot be written, or whose disk is full: the save is told by the folder or
// the disk and what to do, never in the database engine's words, and nothing saved before is lost.
// Each case runs in a process of its own on a real folder (made read-only for an account that
// cannot get round it) or a real small disk.
#include "SafetyFixture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <unistd.h>

using namespace safety;

namespace {

// Runs a child case and gives what it printed; "" with the reason when the system does not allow it.
QString runChild(const char* name, const QString& dir, QString* skipped) {
    auto child = startChild(QString::fromLatin1(name), {{"NESTOVIA_SAFETY_DIR", dir}});
    EXPECT_TRUE(child->waitForFinished(60000));
    const QString out = QString::fromUtf8(child->readAllStandardOutput());
    *skipped = notHere(out);
    EXPECT_EQ(child->exitCode(), 0) << out.toStdString() << child->readAllStandardError().toStdString();
    return out;
}

// One save, told as the clerk hears it.
void trySave(db::Connection& clerk, const char* when) {
    try {
        saveSlipOnce(clerk);
        std::printf("%s: saved\n", when);
    } catch (const db::Error& e) {
        std::printf("%s: refused (%s): %s\n", when, platform::kindName(e.kind()), e.message().toUtf8().constData());
    }
    std::fflush(stdout);
}

}  // namespace

TEST(Disk, AReadOnlyDataFolderIsToldByNameWithWhatToDoAndNothingIsLost) {
    Folder f;
    QString skipped;
    const QString out = runChild("SavesInAFolderMadeReadOnly", f.tmp.path(), &skipped);
    if (!skipped.isEmpty())
        GTEST_SKIP() << notTried("a save into a data folder made read-only is not tried: whether it is told by the folder and "
                                 "what to do, and whether what was saved before stands",
                                 skipped);
    const QString data = QDir::toNativeSeparators(f.path());
    EXPECT_TRUE(out.contains(QStringLiteral("read-only: refused (ReadOnly): The data folder %1 is read-only: nothing was saved. "
                                            "Give this account the right to write in it, then save again.")
                                 .arg(data)))
        << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("disk I/O error"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("unable to open"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("writable again: saved"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("slips 2"))) << out.toStdString();
}

TEST(Child, SavesInAFolderMadeReadOnly) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    const QString dir = childArgument("NESTOVIA_SAFETY_DIR");
    // The superuser writes in any folder: the case runs as an account without that right.
    if (::geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        if (::chown(QFile::encodeName(dir).constData(), kNobody, kNobody) != 0 || ::setgroups(0, nullptr) != 0 ||
            ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            std::printf("not here: the superuser writes in any folder, and no account without that right can be run as (%s)\n", strerror(errno));
            return;
        }
    }
    const QString data = QDir(dir).filePath(QStringLiteral("Nestovia"));
    hospital::install(hospital::Data::SchemaOnly);
    auto clerk = openStore(data, true, 300);
    trySave(*clerk, "before");
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0500), 0);
    trySave(*clerk, "read-only");
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0700), 0);
    trySave(*clerk, "writable again");
    std::printf("slips %d\n", census(*clerk).slips);
}

TEST(Disk, AFullDiskIsToldByItsFolderWithWhatToDoAndNothingIsLost) {
    Folder f;
    QString skipped;
    const QString out = runChild("SavesOnADiskThatFills", f.tmp.path(), &skipped);
    if (!skipped.isEmpty())
        GTEST_SKIP() << notTried("a save on a full disk is not tried: whether it is told by the disk of the data folder and what "
                                 "to do, whether nothing of it stands, and whether saves go on once there is room again",
                                 skipped);
    const QString data = QDir::toNativeSeparators(QDir(f.tmp.path()).filePath(QStringLiteral("disk/Nestovia")));
    EXPECT_TRUE(out.contains(QStringLiteral("full: refused (Unavailable): The disk of the data folder %1 is full").arg(data)))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String(": nothing was saved. Free some room on that disk, then save again."))) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("database or disk is full"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("disk I/O error"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("room again: saved"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("slips 2"))) << out.toStdString();
}

TEST(Child, SavesOnADiskThatFills) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    QString why;
    const QString disk = smallDisk("8m", &why);
    if (disk.isEmpty()) {
        std::printf("not here: %s\n", qPrintable(why));
        return;
    }
    const QString data = QDir(disk).filePath(QStringLiteral("Nestovia"));
    hospital::install(hospital::Data::SchemaOnly);
    auto clerk = openStore(data, true, 300);
    trySave(*clerk, "before");
    // Another program takes the rest of the disk.
    const QString filler = QDir(disk).filePath(QStringLiteral("filler"));
    {
        QFile fill(filler);
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'f');
        while (fill.write(block) == block.size() && fill.flush()) {}
    }
    trySave(*clerk, "full");
    ASSERT_TRUE(QFile::remove(filler));
    trySave(*clerk, "room again");
    std::printf("slips %d\n", census(*clerk).slips);
    clerk.reset();
    ::umount(QFile::encodeName(disk).constData());
}
