#pragma once
// A main window started on a test database, with the login scripted and the alarm's multimedia
// commands recorded. The stores are small named fixtures: TestDatabase db({"hospital"}) holds the
// hospital record, the section's options and its default radiologist.
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "shell/frmMain.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"
#include "vb/Runtime.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace shelltest {

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        support::resetProgramState();
        // The settings store and the program's folder are the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        vb::setAppPath(appDir.path());
        TALVOR_User::clsCurrentUser::setEmbeddedDataDir(dataDir.path());
    }
    // The login and its connection go while the database layer is still there.
    ~ShellTest() override { support::resetProgramState(); }

    // The next logins succeed on this database (a new connection each), as user "MS".
    void loginSucceeds(support::TestDatabase& db) {
        TALVOR_User::clsCurrentUser::setLoginScript([this, &db](const TALVOR_User::clsCurrentUser&) {
            ++logins;
            auto conn = db.openAnother();
            auto sent = sentByProgram;
            conn->setObserver([sent](const db::Statement& s) { sent->push_back(s.render()); });
            return TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("MSANTOS"), QStringLiteral("E0001"),
                                                         QStringLiteral("MARIA SANTOS"), QStringLiteral("MS"));
        });
    }
    void loginGivenUp() {
        TALVOR_User::clsCurrentUser::setLoginScript([this](const TALVOR_User::clsCurrentUser&) {
            ++logins;
            return std::unique_ptr<TALVOR_User::clsCurrentUser>();
        });
    }

    // The window, its multimedia commands recorded (answered with success).
    std::unique_ptr<frmMain> makeMain() {
        auto w = std::make_unique<frmMain>();
        w->setSoundCommand([this](const QString& c) {
            sound.push_back(c);
            return soundAnswer(c);
        });
        return w;
    }

    // Puts an alarm file beside the program.
    QString placeAlarmFile() {
        const QString path = appDir.path() + QStringLiteral("/Dangerous.mp3");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("ID3");
        return path;
    }

    QTemporaryDir settingsDir, appDir, dataDir;
    std::shared_ptr<std::vector<QString>> sentByProgram = std::make_shared<std::vector<QString>>();
    std::vector<QString> sound;
    std::function<int(const QString&)> soundAnswer = [](const QString&) { return 0; };
    int logins = 0;
};

}  // namespace shelltest
