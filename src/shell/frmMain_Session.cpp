// The main window's start-up and end: the login, the session's records, the window as the start
// leaves it with its status row, the exit and the lock.
#include "frmMain.h"

#include "Memory.h"
#include "PendingAlarm.h"
#include "StartUp.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "frmStandBy.h"
#include "log/Log.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

const QString kUserCaption = QStringLiteral(" User : ");
// Milliseconds after the main window is first drawn when the start's freed memory is given back.
constexpr int kSettledAfterStart = 1000;

}  // namespace

bool frmMain::Load() {
    applog::Phase whole("start-up");
    // The desktop assistant character: this platform has no assistant and nothing visible uses
    // it, so a missing merlin.acs does not hold up the start-up.
    agentCharacterLoaded_ = vb::FileExists(vb::AppPath() + QStringLiteral("/merlin.acs"));

    // The outside components, in this order, the login last.
    shell::createComponents();
    session().CurrentUser = std::make_unique<TALVOR_User::clsCurrentUser>();

    // The login.
    {
        applog::Phase phase("login");
        session().CurrentUser->setPasswordDeptcode(session().DeptPasswordCode);
        session().CurrentUser->sethwndParentForm(this);
        session().CurrentUser->showmain();
    }
    if (!session().CurrentUser->Connected()) {
        qCInfo(logLogin) << "login given up: the program ends";
        Form_Unload();
        return false;
    }
    qCInfo(logLogin).noquote() << "logged in:" << session().CurrentUser->UserID() << "on" << session().CurrentUser->ServerName();
    shell::markLoginAccepted();
    // Built behind the login as a rule; a login that needed no window (or a very quick one) has
    // it built now.
    build();

    try {
        const QString refusal = shell::startSession(SQLConnection());
        if (!refusal.isEmpty()) {
            qCWarning(logFailure).noquote() << "start-up ended:" << refusal;
            vb::MsgBox(refusal, vb::vbCritical);
            Form_Unload();
            return false;
        }
    } catch (const db::Error& e) {
        // The start-up cannot go on without its records: say why, then end.
        qCWarning(logFailure).noquote() << "start-up ended by a database error:" << e.message();
        vb::MsgBox(e.message(), vb::vbCritical);
        Form_Unload();
        return false;
    }

    showSession();
    return true;
}

void frmMain::showSession() {
    for (QWidget* p : {pctResults, pctBuildFile, pctMaintenance, pctReports, pctOutType, pctDailyCensus, pctPending}) p->hide();
    alarm_->stopMarquee();
    lblUser->setText(kUserCaption + session().CurrentUser->Initial());
    // The workstation's date, not the server's.
    lblDate->setText(QStringLiteral(" Today is ") + vb::Format(vb::Date(), QStringLiteral("dddd, dd mmmm yyyy")));
    pctReports->resize(pctReports->width(), vb::twips(4635));
    setWindowTitle(QStringLiteral("Nestovia") + QStringLiteral(": ") + session().HospitalName);

    {
        applog::Phase phase("first pending-request check");
        alarm_->start();
    }

    // Without a window manager a maximised window keeps its size: fill the screen ourselves.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
    // The alarm's sound, when the first check found requests waiting, once the window is on the
    // screen and what already waited for the event loop has been done.
    shell::whenFirstDrawn(this, [this] {
        QTimer::singleShot(0, alarm_, [this] { alarm_->soundIfDue(); });
        // What the start built and let go of (the login, the stores' first reading, the window's
        // first drawing) goes back to the system once the window has settled.
        QTimer::singleShot(kSettledAfterStart, this, [] { platform::trimHeap(); });
    });
    Form_Activate();
}

void frmMain::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (alarm_) alarm_->stop();
    if (session().CurrentUser && session().CurrentUser->SQLConnection() && session().CurrentUser->SQLConnection()->state() != 0) session().CurrentUser->SQLConnection()->close();
    shell::releaseSession();
    hide();
    qCInfo(logStartUp) << "the program ends";
    emit programEnded();
}

void frmMain::command6_Click() {
    if (vb::MsgBox(QStringLiteral("Want to Exit Program ?"), vb::vbQuestion | vb::vbYesNo, QStringLiteral("Message")) == vb::vbYes) close();
}

void frmMain::mnuLock_Click() {
    mnuLock->setChecked(true);
    frmStandBy standBy(this);
    vb::showModal(&standBy);
    QApplication::processEvents();
    show();
    mnuLock->setChecked(false);
}

void frmMain::buildStatusRow() {
    lblUser = new QLabel(kUserCaption, this);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblDate = new QLabel(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(lblUser);
    statusBar()->addWidget(lblCaption);
    statusBar()->addWidget(lblNote, 1);
    statusBar()->addPermanentWidget(lblDate);
}

QString frmMain::StatusNote() const { return lblNote ? lblNote->text() : QString(); }

void frmMain::setNote(const QString& text) { lblNote->setText(text); }
