// The main window itself: made (its controls at once, or behind the login), its events, and what
// goes with it when it goes. What it shows is built in frmMain_Layout.cpp and frmMain_Panels.cpp,
// the start-up and the end of the program are in frmMain_Session.cpp, the pending alarm's entry
// points in frmMain_Alarm.cpp, its routes in frmMain_Table.cpp and frmMain_Routes.cpp.
#include "frmMain.h"

#include "PendingAlarm.h"
#include "StartUp.h"
#include "cash/DischargeClearance.h"
#include "common/ColorScheme.h"
#include "log/Log.h"
#include "requests/OutPatientCharge.h"
#include "vb/Runtime.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

frmMain::frmMain(QWidget* parent, Building building) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral(" "));
    if (building == Building::AtOnce) {
        build();
    } else {
        // The first window on the screen is the login: the window is built behind it.
        shell::whenAnyWindowFirstDrawn([self = QPointer<frmMain>(this)] {
            if (self) self->build();
        });
    }
    // The assistant's timers have no handlers: the discharge clearance windows stop and start them.
    tmrMerlin = new QTimer(this);
    tmrMerlin->setObjectName(QStringLiteral("tmrMerlin"));
    tmrMerlin->setInterval(20000);
    tmrNotice = new QTimer(this);
    tmrNotice->setObjectName(QStringLiteral("tmrNotice"));
    tmrNotice->setInterval(60000);
    tmrMerlin->start();
    tmrNotice->start();
    cash::setMainWindowAssistant({{}, [this](const QString& timer, bool enabled) {
                                      if (QTimer* t = findChild<QTimer*>(timer)) enabled ? t->start() : t->stop();
                                  }});
}

frmMain::~frmMain() {
    cash::setMainWindowAssistant({});
    // The out-patient road's hook opens this window's cash road: it goes with the window.
    requests::setCashPatientEntry({});
    if (unloaded_) return;
    // Gone without an unload (the application is ending): the login and the components still go
    // before the database layer does.
    if (alarm_) MP3Stop();
    shell::releaseSession();
}

void frmMain::build() {
    if (isBuilt()) return;
    applog::Phase phase("main window");
    buildLayout();
    buildRoutes();
    orderCategoryStops();
    alarm_ = new PendingAlarm(pctPending, Text1, [this](const QString& note) { setNote(note); }, this);
}

void frmMain::closeEvent(QCloseEvent* e) {
    // The close box ends the program without asking.
    Form_Unload();
    e->accept();
}

bool frmMain::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QMainWindow::event(e);
}

void frmMain::Form_Activate() {
    // Only the right-hand area follows the colour scheme.
    if (isBuilt()) vb::setBackColor(Picture2, ColorScheme::BackColor());
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image6 && event->type() == QEvent::MouseButtonDblClick) {
        showNursingRequest();
        return true;
    }
    if (watched == Image6 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            showNursingRequest();
            return true;
        }
    }
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        if (QLabel* caption = captionOf_.value(watched)) caption->setVisible(event->type() == QEvent::ShowToParent);
    return QMainWindow::eventFilter(watched, event);
}
