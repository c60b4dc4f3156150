// The login on the embedded store: no account handed out beside existing data, a first user only
// on a store made new by this start and always with an employee code, and a store that cannot be
// written told at the login.
#include "SafetyFixture.h"

#include "components/TALVOR_User.h"
#include "components/TALVOR_UserStore.h"
#include "support/ScriptedDialogs.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <unistd.h>

using namespace safety;
using TALVOR_User::clsCurrentUser;

namespace {

// The user and group number the login child runs as when the tests run as the superuser, who is
// not held back by file rights; the store's files are handed to it so their modes bind.
constexpr uid_t kNobody = 65534;

// Each test gets a fresh Folder. The destructor clears the embedded data folder set on
// clsCurrentUser, so no later test logs in against this test's store.
class SafeLogin : public ::testing::Test {
protected:
    ~SafeLogin() override { clsCurrentUser::setEmbeddedDataDir({}); }

    // A store that was there before this start: a copy of one, as a restored backup is.
    QString existingStore(const QString& name = QStringLiteral("Existing"), hospital::Data data = hospital::Data::SchemaOnly) {
        // The store is made in f.path() first, then backed up to a folder beside it. The copy
        // counts as not made by this start, so the login must treat it as existing data.
        hospital::install(data);
        openStore(f.path());
        const QString copy = QDir(f.tmp.path()).filePath(name);
        db::store::backup(f.path(), copy);
        EXPECT_FALSE(db::store::createdThisRun(copy));
        return copy;
    }

    static QPushButton* button(QWidget* w, const char* name) { return support::find<QPushButton>(w, QString::fromLatin1(name)); }
    static void tryLogin(QWidget* login) {
        support::typeInto(support::find<QLineEdit>(login, "txtUserID"), "ADMIN");
        support::typeInto(support::find<QLineEdit>(login, "txtPassword"), "Sunrise-2024");
        button(login, "cmdOK")->click();
        button(login, "cmdCancel")->click();
    }

    // A login on `store` that is refused: the messages it was told, and the windows shown.
    struct Refused {
        std::vector<QString> messages;
        size_t windows = 0;
    };
    // Points the login at `store` and answers every message box with OK. tryLogin fills in the
    // login window, clicks OK to be refused, then clicks Cancel to close it, so showmain returns
    // instead of waiting.
    static Refused refusedLogin(const QString& store) {
        clsCurrentUser::setEmbeddedDataDir(store);
        support::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        dlg.onModal(tryLogin);
        clsCurrentUser user;
        user.showmain();
        EXPECT_FALSE(user.Connected());
        return {dlg.messages(), dlg.shown().size()};
    }

    Folder f;
};

}  // namespace

// Demo data with no users: the login must say so in exactly one message, and must not offer a
// first user; a first-user window would raise the count of windows shown above two.
TEST_F(SafeLogin, AnEmptyUserStoreBesideExistingDataHandsOutNoAccount) {
    const QString store = existingStore(QStringLiteral("Existing"), hospital::Data::Demo);
    const Refused refused = refusedLogin(store);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_TRUE(refused.messages[0].startsWith("No user has been set up on this database.")) << refused.messages[0].toStdString();
    EXPECT_EQ(refused.windows, 2u) << "no first-user window";
    auto c = openStore(store);
    EXPECT_EQ(TALVOR_User::UserStore::count(*c), 0);
}

// With PASSWORD.db removed, the last message must name its full native path, and the login must
// leave the file missing rather than make an empty one.
TEST_F(SafeLogin, ALostUserStoreIsNamedAndNeverMadeAgain) {
    const QString store = existingStore();
    ASSERT_TRUE(QFile::remove(QDir(store).filePath("PASSWORD.db")));
    const Refused refused = refusedLogin(store);
    ASSERT_FALSE(refused.messages.empty());
    EXPECT_TRUE(refused.messages.back().contains(QDir::toNativeSeparators(QDir(store).filePath("PASSWORD.db")) + " is missing"))
        << refused.messages.back().toStdString();
    EXPECT_FALSE(QFile::exists(QDir(store).filePath("PASSWORD.db")));
}

// f.path() holds no store yet, so the store is made new by this start and a first user is offered;
// Yes takes that offer. The form is filled in with everything but the employee code.
TEST_F(SafeLogin, TheFirstUserNeedsAnEmployeeCode) {
    clsCurrentUser::setEmbeddedDataDir(f.path());
    hospital::install(hospital::Data::SchemaOnly);
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbYes, "No user has been set up on this database yet.").answer(vb::vbOK);
    dlg.onModal([](QWidget* login) {
        support::typeInto(support::find<QLineEdit>(login, "txtUserID"), "ADMIN");
        button(login, "cmdOK")->click();
        button(login, "cmdCancel")->click();
    });
    dlg.onModal([](QWidget* first) {
        support::typeInto(support::find<QLineEdit>(first, "txtEmployeeName"), "MARIA SANTOS");
        support::typeInto(support::find<QLineEdit>(first, "txtInitial"), "MS");
        support::typeInto(support::find<QLineEdit>(first, "txtPassword"), "Sunrise-2024");
        support::typeInto(support::find<QLineEdit>(first, "txtConfirm"), "Sunrise-2024");
        button(first, "cmdOK")->click();
        // OK with no employee code must leave the form open; Cancel then closes it, so no user is
        // made.
        EXPECT_TRUE(first->isVisible());
        button(first, "cmdCancel")->click();
    });
    clsCurrentUser user;
    user.showmain();
    EXPECT_FALSE(user.Connected());
    EXPECT_EQ(dlg.lastMessage(), "Please type the user's employee code.");
    auto c = openStore(f.path());
    EXPECT_EQ(TALVOR_User::UserStore::count(*c), 0);
    // The store refuses it too, whoever calls.
    try {
        // The employee code here is only blanks, and the store must refuse it as a BadValue, so
        // blanks count as no code even when the login form is bypassed.
        TALVOR_User::UserStore::createFirst(*c, {"ADMIN", "  ", "MARIA SANTOS", "MS"}, "Sunrise-2024");
        ADD_FAILURE() << "a user without an employee code";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::BadValue);
    }
    EXPECT_EQ(TALVOR_User::UserStore::count(*c), 0);
}

// File rights do not bind the superuser: the login then runs in a child process as nobody.
TEST_F(SafeLogin, AStoreThatCannotBeWrittenIsToldAtTheLogin) {
    // A path of "." makes the target the store folder itself: mode 0555 leaves the folder
    // unwritable, and 0444 leaves the one file unwritable. `says` is text the message must
    // contain.
    struct Case { const char* what; const char* path; int mode; const char* says; };
    int round = 0;
    for (const Case& k : {Case{"file", "RADIOLOGY.db", 0444, "RADIOLOGY.db is read-only"},
                          Case{"folder", ".", 0555, "is read-only"}}) {
        const QString store = existingStore(QStringLiteral("Existing%1").arg(++round));
        const QString target = QDir(store).filePath(k.path);
        // Under the superuser, the temporary folder is opened to others (0755) so nobody can reach
        // the store, and the store and its files are given to nobody, so the mode set next is what
        // the child meets.
        if (geteuid() == 0) {
            ::chmod(QFile::encodeName(f.tmp.path()).constData(), 0755);
            for (const QString& name : QDir(store).entryList(QDir::Files)) ::chown(QFile::encodeName(QDir(store).filePath(name)).constData(), kNobody, kNobody);
            ::chown(QFile::encodeName(store).constData(), kNobody, kNobody);
        }
        ::chmod(QFile::encodeName(target).constData(), mode_t(k.mode));
        auto child = startChild("LogsIn", {{"NESTOVIA_SAFETY_DIR", store}});
        ASSERT_TRUE(child->waitForFinished(60000));
        const QString shown = QString::fromUtf8(child->readAllStandardOutput());
        EXPECT_TRUE(shown.contains("MESSAGE: ")) << k.what << ": " << shown.toStdString() << child->readAllStandardError().toStdString();
        EXPECT_TRUE(shown.contains(k.says)) << k.what << ": " << shown.toStdString();
        EXPECT_TRUE(shown.contains(k.mode == 0555 ? "The data folder" : "The database file")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("CONNECTED: no")) << shown.toStdString();
        ::chmod(QFile::encodeName(target).constData(), k.mode == 0555 ? 0700 : 0600);
    }
}

TEST(Child, LogsIn) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    // The group is dropped before the user: once the user is nobody, the process can no longer
    // change its group.
    if (geteuid() == 0) {
        ASSERT_EQ(::setgid(kNobody), 0);
        ASSERT_EQ(::setuid(kNobody), 0);
    }
    hospital::install(hospital::Data::SchemaOnly);
    clsCurrentUser::setEmbeddedDataDir(childArgument("NESTOVIA_SAFETY_DIR"));
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    dlg.onModal([](QWidget* login) {
        support::typeInto(support::find<QLineEdit>(login, "txtUserID"), "ADMIN");
        support::find<QPushButton>(login, "cmdOK")->click();
        support::find<QPushButton>(login, "cmdCancel")->click();
    });
    clsCurrentUser user;
    user.showmain();
    // The parent reads these two lines from standard output: the last message the login showed,
    // and whether the user ended up connected.
    std::printf("MESSAGE: %s\nCONNECTED: %s\n", dlg.lastMessage().toUtf8().constData(), user.Connected() ? "yes" : "no");
    clsCurrentUser::setEmbeddedDataDir({});
}
