/*
 * Shows a frameless, modal lock form that fills the main window's screen and holds the program
 * until a new login succeeds. cmdOK_Click moves the current login into locked_ and closes its
 * connection. It then opens a fresh login over this form, and on success hands the new connection
 * to the components before accepting. The flag unlocked_ is the one gate that reject, closeEvent,
 * changeEvent, eventFilter and comeBack all read. The event filter installed on the main window
 * lets a minimising of either window be undone through comeBack.
 */
#include "frmStandBy.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "StartUp.h"
#include "frmMain.h"
#include "log/Log.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

frmStandBy::frmStandBy(frmMain* mainWindow) : vb::Form(mainWindow), main_(mainWindow) {
    setObjectName(QStringLiteral("frmStandBy"));
    setWindowTitle(QStringLiteral("NESTOVIA"));
    // No frame, hence no control box: only "&UNLOCK" leaves it. It covers the main window's screen.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAutoFillBackground(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    // The picture is the style's standard information icon, drawn at 64 x 64.
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    auto* label = new QLabel(QStringLiteral("STAND BY"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    QFont f = label->font();
    f.setPointSize(24);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    cmdOK = new QPushButton(QStringLiteral("&UNLOCK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    // The picture, the frame and the button sit in the middle of the screen.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctPanel"));
    // These widgets were created on the form itself; moving them under the panel lets the panel's
    // layout place them.
    picture->setParent(panel);
    frame->setParent(panel);
    cmdOK->setParent(panel);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(frame, 1);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(top);
    panelLayout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    panel->setFixedSize(panel->sizeHint().expandedTo(QSize(360, 160)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 0, Qt::AlignCenter);

    // Without a main window the primary screen is used; a null screen leaves the geometry as Qt
    // sets it.
    QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    if (screen) setGeometry(screen->geometry());
    setWindowState(Qt::WindowFullScreen);
    // Without this filter, eventFilter would never see the main window being minimised.
    if (main_) main_->installEventFilter(this);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

frmStandBy::~frmStandBy() = default;

void frmStandBy::cmdOK_Click() {
    // Log the locked user out: nothing may run on that login any more.
    if (!locked_) {
        if (session().CurrentUser) qCInfo(logLogin).noquote() << "locked by" << session().CurrentUser->UserID();
        locked_ = std::move(session().CurrentUser);
        if (locked_ && locked_->SQLConnection()) locked_->SQLConnection()->close();
    }
    session().CurrentUser = std::make_unique<TALVOR_User::clsCurrentUser>();
    session().CurrentUser->setPasswordDeptcode(session().DeptPasswordCode);
    session().CurrentUser->sethwndParentForm(this);  // the login opens over the lock screen, not behind it
    session().CurrentUser->showmain();
    if (!session().CurrentUser->Connected()) {
        qCInfo(logLogin) << "unlock given up";
        // The lock stays up with unlocked_ false, so the next click starts a fresh login.
        if (main_) main_->showMaximized();
        return;
    }
    qCInfo(logLogin).noquote() << "unlocked by" << session().CurrentUser->UserID();
    shell::HandConnectionToComponents(*session().CurrentUser->SQLConnection());
    // This form is about to close, so the login's parent goes back to the main window.
    session().CurrentUser->sethwndParentForm(main_);
    if (main_) main_->lblUser->setText(QStringLiteral(" User : ") + session().CurrentUser->Initial());
    locked_.reset();
    // Set before accept(), because every closing path tests unlocked_.
    unlocked_ = true;
    accept();
}

void frmStandBy::reject() {
    // While locked, Escape and any other reject do nothing.
    if (unlocked_) vb::Form::reject();
}

void frmStandBy::closeEvent(QCloseEvent* e) {
    if (unlocked_) e->accept();
    else e->ignore();
}

void frmStandBy::changeEvent(QEvent* e) {
    vb::Form::changeEvent(e);
    // The restore is deferred by one event-loop turn so the minimise finishes before comeBack
    // undoes it.
    if (e->type() == QEvent::WindowStateChange && !unlocked_ && isMinimized())
        QTimer::singleShot(0, this, [this] { comeBack(); });
}

bool frmStandBy::eventFilter(QObject* watched, QEvent* e) {
    // Returning the base result lets the main window still receive the event.
    if (watched == main_ && e->type() == QEvent::WindowStateChange && !unlocked_ && isVisible() && main_->isMinimized())
        QTimer::singleShot(0, this, [this] { comeBack(); });
    return vb::Form::eventFilter(watched, e);
}

void frmStandBy::comeBack() {
    // Checked again because the deferred call may run after an unlock or a hide.
    if (unlocked_ || !isVisible()) return;
    // Only the minimised bit is cleared: maximised plus minimised becomes maximised.
    if (main_ && main_->isMinimized()) main_->setWindowState(main_->windowState() & ~Qt::WindowMinimized);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
    show();
    raise();
    activateWindow();
}
