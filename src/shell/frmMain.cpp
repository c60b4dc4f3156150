#include "frmMain.h"

#include "PendingAlarm.h"
#include "StartUp.h"
#include "cash/DischargeClearance.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "common/ColorScheme.h"
#include "frmStandBy.h"
#include "charges/ChargeSlipCounter.h"
#include "requests/OutPatientCharge.h"
#include "Memory.h"
#include "log/Log.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/ShowFocus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kUserCaption = QStringLiteral(" User : ");
// Milliseconds after the main window is first drawn when the start's freed memory is given back.
constexpr int kSettledAfterStart = 1000;

// The five categories of the left column: their buttons and panels. The open panel pushes the
// buttons below it down by 6000 twips.
struct Category {
    const char* button;
    const char* caption;
    const char* panel;
    int top;
    int panelHeight;
};
constexpr Category kCategories[5] = {
    {"Command1", "&Request", "pctRequest", 0, 5685},     {"Command2", "R&esults", "pctResults", 300, 4635},
    {"Command3", "Re&ports", "pctReports", 600, 3390},   {"Command4", "&Build File", "pctBuildFile", 900, 4635},
    {"Command5", "&Maintenance", "pctMaintenance", 1200, 3390},
};
constexpr int kCategoryDrop = 6000;
constexpr int kPictureButtonStep = 1110;
constexpr int kCommandButtonStep = 450;

int categoryTop(int i, int open) { return i <= open ? kCategories[i].top : kCategories[i].top + kCategoryDrop; }

// The large picture of the right-hand area: an ultrasound fan over the section's name.
QPixmap sectionPicture(int w, int h) {
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF fan(w * 0.1, -h * 0.55, w * 0.8, h * 1.3);
    QRadialGradient g(fan.center().x(), 0, h * 0.75);
    g.setColorAt(0.0, QColor(235, 235, 235));
    g.setColorAt(0.6, QColor(120, 130, 140));
    g.setColorAt(1.0, QColor(40, 45, 55));
    QPainterPath sector;
    sector.moveTo(fan.center().x(), 0);
    sector.arcTo(fan, -60, -60);
    sector.closeSubpath();
    p.fillPath(sector, g);
    p.setPen(QPen(QColor(255, 255, 255, 140), 2));
    for (int i = 1; i <= 3; ++i) {
        const qreal r = h * 0.2 * i;
        p.drawArc(QRectF(fan.center().x() - r, -r, 2 * r, 2 * r), -60 * 16, -60 * 16);
    }
    p.setPen(QColor(60, 60, 70));
    QFont f = p.font();
    f.setPointSize(13);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, h * 0.8, w, h * 0.2), Qt::AlignCenter, QStringLiteral("Obstetric and Gynaecologic Ultrasound"));
    return pm;
}

// The picture of a picture button: a sheet with a band in its panel's colour.
QIcon pictureIcon(const QString& panel, int index) {
    static const QHash<QString, QColor> band = {
        {QStringLiteral("pctRequest"), QColor(0, 122, 94)},     {QStringLiteral("pctResults"), QColor(30, 90, 170)},
        {QStringLiteral("pctReports"), QColor(170, 110, 20)},   {QStringLiteral("pctBuildFile"), QColor(120, 60, 150)},
        {QStringLiteral("pctMaintenance"), QColor(160, 40, 40)}, {QStringLiteral("Picture2"), QColor(70, 70, 70)}};
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = band.value(panel, QColor(70, 70, 70));
    QPainterPath sheet;
    sheet.moveTo(12, 4);
    sheet.lineTo(42, 4);
    sheet.lineTo(54, 16);
    sheet.lineTo(54, 60);
    sheet.lineTo(12, 60);
    sheet.closeSubpath();
    p.fillPath(sheet, Qt::white);
    p.setPen(QPen(c.darker(130), 2));
    p.drawPath(sheet);
    p.fillRect(QRectF(12, 18, 42, 10), c);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    for (int i = 0; i <= index % 4 + 1; ++i) p.drawLine(QPointF(18, 36 + i * 6), QPointF(48, 36 + i * 6));
    return QIcon(pm);
}

}  // namespace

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

// ---------------------------------------------------------------- layout

void frmMain::build() {
    if (isBuilt()) return;
    applog::Phase phase("main window");
    buildLayout();
    buildRoutes();
    orderCategoryStops();
    alarm_ = new PendingAlarm(pctPending, Text1, [this](const QString& note) { setNote(note); }, this);
}

void frmMain::buildLayout() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(central);
    central->setMinimumSize(vb::twips(11985), vb::twips(8355));

    lblTitle = new QLabel(QStringLiteral("OB-GYN ULTRASOUND SECTION"), central);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = lblTitle->font();
    tf.setPointSize(16);
    tf.setBold(true);
    lblTitle->setFont(tf);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    vb::placeTwips(lblTitle, 120, 0, 6960, 480);

    // The pending panel, top right.
    pctPending = new QWidget(central);
    pctPending->setObjectName(QStringLiteral("pctPending"));
    vb::placeTwips(pctPending, 7140, 0, 4695, 495);
    Image6 = new QLabel(pctPending);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(vb::twips(420), vb::twips(420)));
    Image6->setToolTip(QStringLiteral("Pending nursing requests"));
    Image6->setCursor(Qt::PointingHandCursor);
    // The keyboard's road to the pending list: Tab reaches the picture, Enter opens the list.
    Image6->setFocusPolicy(Qt::StrongFocus);
    Image6->setAccessibleName(QStringLiteral("Pending nursing requests"));
    Image6->setStyleSheet(QStringLiteral("QLabel:focus { border: 1px dotted palette(text); }"));
    vb::placeTwips(Image6, 0, 30, 450, 450);
    Image6->installEventFilter(this);
    Text1 = new QLineEdit(QStringLiteral("There are pending requests."), pctPending);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    {
        QPalette p = Text1->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 192));
        p.setColor(QPalette::Text, QColor(192, 0, 0));
        Text1->setPalette(p);
        QFont f = Text1->font();
        f.setBold(true);
        Text1->setFont(f);
    }
    vb::placeTwips(Text1, 510, 60, 4155, 375);

    buildCategories(central);

    // The right-hand area.
    Picture2 = new QWidget(central);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    vb::placeTwips(Picture2, 2130, 480, 9855, 7875);
    picLogo = new QLabel(Picture2);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    vb::placeTwips(picLogo, 3480, 600, 6240, 6240);
    picLogo->setPixmap(sectionPicture(picLogo->width(), picLogo->height()));

    pctOutType = commandPanel("pctOutType", QStringLiteral("Out-Patient Options"), 60, 1620, 3255, 1830);
    pctDailyCensus = commandPanel("pctDailyCensus", QStringLiteral("Daily Census Report"), 60, 3450, 3255, 1830);
    pctOtherOptions = commandPanel("pctOtherOptions", QStringLiteral("Other Options"), 60, 2340, 3255, 4080);

    // The next charge-slip number; the charge-slip settings window shows or hides them.
    Label4 = new QLabel(QStringLiteral("Next Chargeslip # :"), Picture2);
    Label4->setObjectName(QStringLiteral("Label4"));
    vb::placeTwips(Label4, 6360, 7380, 1695, 315);
    lblChargeslip = new QLabel(Picture2);
    lblChargeslip->setObjectName(QStringLiteral("lblChargeslip"));
    vb::placeTwips(lblChargeslip, 8100, 7380, 1635, 315);
    Label4->hide();
    lblChargeslip->hide();
    const auto& counter = charges::ChargeSlipCounter::notifier();
    connect(&counter, &charges::ChargeSlipCounterNotifier::nextCounterChanged, lblChargeslip, &QLabel::setText);
    connect(&counter, &charges::ChargeSlipCounterNotifier::labelsSwitched, this, [this](bool on) {
        Label4->setVisible(on);
        lblChargeslip->setVisible(on);
    });

    buildStatusRow();
}

void frmMain::buildCategories(QWidget* central) {
    // The left column: categories, their panels, the exit button.
    pctMainMenu = new QWidget(central);
    pctMainMenu->setObjectName(QStringLiteral("pctMainMenu"));
    vb::placeTwips(pctMainMenu, 0, 480, 2115, 7875);

    QPushButton** buttons[5] = {&Command1, &Command2, &Command3, &Command4, &Command5};
    QWidget** panels[5] = {&pctRequest, &pctResults, &pctReports, &pctBuildFile, &pctMaintenance};
    for (int k = 0; k < 5; ++k) {
        const Category& c = kCategories[k];
        auto* b = new QPushButton(QString::fromLatin1(c.caption), pctMainMenu);
        b->setObjectName(QString::fromLatin1(c.button));
        b->setFocusPolicy(Qt::TabFocus);
        vb::placeTwips(b, 0, categoryTop(k, 0), 2055, 315);
        connect(b, &QPushButton::clicked, this, [this, k] { chooseCategory(k); });
        *buttons[k] = b;
    }
    command6 = new QPushButton(QStringLiteral("E&xit Application"), pctMainMenu);
    command6->setObjectName(QStringLiteral("command6"));
    vb::placeTwips(command6, 0, 7500, 2055, 315);
    connect(command6, &QPushButton::clicked, this, &frmMain::command6_Click);

    for (int k = 0; k < 5; ++k) {
        auto* p = new QWidget(pctMainMenu);
        p->setObjectName(QString::fromLatin1(kCategories[k].panel));
        vb::placeTwips(p, 60, kCategories[k].top + 315, 1935, kCategories[k].panelHeight);
        // Stored state: the Request panel open, the others closed.
        if (k > 0) p->hide();
        *panels[k] = p;
    }
}

// Tab walks the left column as it shows: each category's button, then the buttons of its panel
// (open below it), then the next category; the exit button last.
void frmMain::orderCategoryStops() {
    QWidget* panels[5] = {pctRequest, pctResults, pctReports, pctBuildFile, pctMaintenance};
    QWidget* buttons[5] = {Command1, Command2, Command3, Command4, Command5};
    QList<QWidget*> stops;
    for (int k = 0; k < 5; ++k) {
        stops << buttons[k];
        for (QObject* o : panels[k]->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && (w->focusPolicy() & Qt::TabFocus)) stops << w;
    }
    stops << command6;
    vb::chainTabStops(stops);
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

void frmMain::buildRoutes() {
    QHash<QString, QMenu*> menus;
    for (const Route& r : routes()) {
        const QString name = QString::fromLatin1(r.name);
        const QString place = r.place ? QString::fromLatin1(r.place) : QString();
        switch (r.kind) {
        case Route::PictureButton: {
            QToolButton* b = pictureButton(findChild<QWidget*>(place), r);
            // Hidden in this program: nothing shows them.
            if (!r.available) b->hide();
            break;
        }
        case Route::CommandButton: {
            QPushButton* b = commandButton(findChild<QWidget*>(place), r);
            if (!r.available) b->hide();
            break;
        }
        case Route::Menu: {
            QMenu* m = r.place ? menus.value(place)->addMenu(r.caption) : menuBar()->addMenu(r.caption);
            m->setObjectName(name);
            m->menuAction()->setObjectName(name);
            m->menuAction()->setEnabled(r.available);
            menus.insert(name, m);
            break;
        }
        case Route::MenuItem: {
            QAction* a = menus.value(place)->addAction(r.caption);
            if (!name.isEmpty()) a->setObjectName(name);
            // The items stored unavailable are drawn greyed: the user cannot choose them.
            a->setEnabled(r.available);
            if (r.go) connect(a, &QAction::triggered, this, [this, go = r.go] { go(*this); });
            if (!r.shortcut.isEmpty()) {
                a->setShortcut(r.shortcut);
                // The shortcuts act from anywhere in the main window, without opening a menu.
                addAction(a);
            }
            break;
        }
        case Route::Separator:
            menus.value(place)->addSeparator();
            break;
        }
    }

    // The request forms sit at the top left of the right-hand area, not in a panel's column.
    auto* forms = findChild<QToolButton*>(QStringLiteral("ToolbarButton1"));
    forms->move(vb::twips(120), vb::twips(90));
    captionOf_.value(forms)->move(vb::twips(120), vb::twips(90 + 630));

    mnuLock = findChild<QAction*>(QStringLiteral("mnuLock"));
    mnuLock->setCheckable(true);
}

QToolButton* frmMain::pictureButton(QWidget* panel, const Route& route) {
    // The picture, with its caption label beneath it; hiding the button hides the label too.
    const QString name = QString::fromLatin1(route.name);
    auto* b = new QToolButton(panel);
    b->setObjectName(name);
    b->setText(route.caption);
    b->setToolTip(route.caption);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setIcon(pictureIcon(panel->objectName(), route.slot));
    b->setIconSize(QSize(vb::twips(540), vb::twips(540)));
    vb::placeTwips(b, 60, 60 + route.slot * kPictureButtonStep, 1815, 615);
    auto* label = new QLabel(route.caption, panel);
    label->setObjectName(QStringLiteral("lbl") + name.mid(3));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    vb::placeTwips(label, 60, 60 + route.slot * kPictureButtonStep + 630, 1815, 420);
    b->installEventFilter(this);
    captionOf_.insert(b, label);
    connect(b, &QToolButton::clicked, this, [this, go = route.go] { go(*this); });
    return b;
}

QWidget* frmMain::commandPanel(const char* name, const QString& title, int left, int top, int width, int height) {
    auto* p = new QFrame(Picture2);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    vb::placeTwips(p, left, top, width, height);
    auto* t = new QLabel(title, p);
    t->setAlignment(Qt::AlignCenter);
    t->setAutoFillBackground(true);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    vb::setBackColor(t, vb::color(0x808080));
    vb::setForeColor(t, vb::color(0xFFFFFF));
    vb::placeTwips(t, 30, 30, width - 60, 330);
    p->hide();
    return p;
}

QPushButton* frmMain::commandButton(QWidget* panel, const Route& route) {
    auto* b = new QPushButton(route.caption, panel);
    b->setObjectName(QString::fromLatin1(route.name));
    vb::placeTwips(b, 120, 420 + route.slot * kCommandButtonStep, panel->width() * 15 - 240, 390);
    connect(b, &QPushButton::clicked, this, [this, go = route.go] { go(*this); });
    return b;
}

void frmMain::popupMenu(const char* name) {
    if (auto* m = findChild<QMenu*>(QString::fromLatin1(name))) m->popup(QCursor::pos());
}

// ---------------------------------------------------------------- start-up and shut-down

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

QString frmMain::StatusNote() const { return lblNote ? lblNote->text() : QString(); }

void frmMain::setNote(const QString& text) { lblNote->setText(text); }

// ---------------------------------------------------------------- panels

void frmMain::chooseCategory(int k) {
    QWidget* panels[5] = {pctRequest, pctResults, pctReports, pctBuildFile, pctMaintenance};
    QPushButton* buttons[5] = {Command1, Command2, Command3, Command4, Command5};
    for (int i = 0; i < 5; ++i) panels[i]->setVisible(i == k);
    for (int i = 0; i < 5; ++i) buttons[i]->move(0, vb::twips(categoryTop(i, k)));
}

void frmMain::openCommandPanel(QWidget* panel) {
    pctMainMenu->setEnabled(false);
    panel->show();
    panel->raise();
    // The panel's buttons take the keyboard: the left column they replace is disabled.
    vb::focusFirst(panel);
}

void frmMain::closeCommandPanel(QWidget* panel) {
    pctMainMenu->setEnabled(true);
    panel->hide();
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

// ---------------------------------------------------------------- the pending-request alarm

void frmMain::tmrTimer_Timer() {
    build();
    alarm_->check();
}
void frmMain::tmrLight_Timer() {
    build();
    alarm_->step();
}
void frmMain::MP3Play(QWidget* /*wndHandle*/, const QString& sFileName) {
    build();
    alarm_->play(sFileName);
}
void frmMain::MP3Stop() {
    build();
    alarm_->silence();
}
void frmMain::setSoundCommand(SoundCommand send) {
    build();
    alarm_->setSoundCommand(std::move(send));
}
