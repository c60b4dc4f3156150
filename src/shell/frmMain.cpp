#include "frmMain.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/Globals.h"
#include "common/StoredProcs.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "db/Connection.h"
#include "common/ColorScheme.h"
#include "frmStandBy.h"
#include "sound/Mci.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QHash>
#include <QIcon>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kMarqueeText = QStringLiteral("There are pending requests issued.");
const QString kUserCaption = QStringLiteral(" User : ");

// Base tops of the five category buttons; the open panel pushes the ones below it down by 6000.
constexpr int kCategoryTop[5] = {0, 300, 600, 900, 1200};
constexpr int kCategoryDrop = 6000;
constexpr int kPictureButtonStep = 1110;
constexpr int kCommandButtonStep = 450;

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

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), soundCommand_(mci::mciSendString) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral(" "));
    buildLayout();
    buildMenus();

    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(30000);
    connect(tmrTimer, &QTimer::timeout, this, &frmMain::tmrTimer_Timer);
    tmrLight = new QTimer(this);
    tmrLight->setObjectName(QStringLiteral("tmrLight"));
    tmrLight->setInterval(50);
    connect(tmrLight, &QTimer::timeout, this, &frmMain::tmrLight_Timer);
}

frmMain::~frmMain() {
    if (unloaded_) return;
    // Gone without an unload (the application is ending): the login and the components still go
    // before the database layer does.
    MP3Stop();
    releaseComponents();
}

void frmMain::releaseComponents() {
    CurrentUser.reset();
    // The outside components were handed the login's connection: they go with it.
    CodeSearch.reset();
    DrugInfo.reset();
    SupplyList.reset();
    PatientSearch.reset();
}

// ---------------------------------------------------------------- layout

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

    // The left column: categories, their panels, the exit button.
    pctMainMenu = new QWidget(central);
    pctMainMenu->setObjectName(QStringLiteral("pctMainMenu"));
    vb::placeTwips(pctMainMenu, 0, 480, 2115, 7875);

    auto category = [this](const char* name, const QString& caption, int k, void (frmMain::*route)()) {
        auto* b = new QPushButton(caption, pctMainMenu);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::TabFocus);
        vb::placeTwips(b, 0, k == 0 ? kCategoryTop[0] : kCategoryTop[k] + kCategoryDrop, 2055, 315);
        connect(b, &QPushButton::clicked, this, route);
        return b;
    };
    auto panel = [this](const char* name, int k, int height) {
        auto* p = new QWidget(pctMainMenu);
        p->setObjectName(QString::fromLatin1(name));
        vb::placeTwips(p, 60, kCategoryTop[k] + 315, 1935, height);
        return p;
    };
    Command1 = category("Command1", QStringLiteral("&Request"), 0, &frmMain::Command1_Click);
    Command2 = category("Command2", QStringLiteral("R&esults"), 1, &frmMain::Command2_Click);
    Command3 = category("Command3", QStringLiteral("Re&ports"), 2, &frmMain::Command3_Click);
    Command4 = category("Command4", QStringLiteral("&Build File"), 3, &frmMain::Command4_Click);
    Command5 = category("Command5", QStringLiteral("&Maintenance"), 4, &frmMain::Command5_Click);
    command6 = new QPushButton(QStringLiteral("E&xit Application"), pctMainMenu);
    command6->setObjectName(QStringLiteral("command6"));
    vb::placeTwips(command6, 0, 7500, 2055, 315);
    connect(command6, &QPushButton::clicked, this, &frmMain::command6_Click);

    pctRequest = panel("pctRequest", 0, 5685);
    btnAssessment = pictureButton(pctRequest, "btnAssessment", QStringLiteral("Assessment"), 0, &frmMain::btnAssessment_Press);
    btnOutRequest = pictureButton(pctRequest, "btnOutRequest", QStringLiteral("Out-Patient Request"), 1, &frmMain::btnOutRequest_Press);
    btnInRequest = pictureButton(pctRequest, "btnInRequest", QStringLiteral("In-Patient Request"), 2, &frmMain::btnInRequest_Press);
    btnCSRRequest = pictureButton(pctRequest, "btnCSRRequest", QStringLiteral("CSSR Request"), 3, &frmMain::btnCSRRequest_Press);
    btnLBRequest = pictureButton(pctRequest, "btnLBRequest", QStringLiteral("Laboratory Request"), 4, &frmMain::btnLBRequest_Press);

    pctResults = panel("pctResults", 1, 4635);
    btnResultEntry = pictureButton(pctResults, "btnResultEntry", QStringLiteral("Result Entry"), 0, &frmMain::btnResultEntry_Press);
    btnInquiry = pictureButton(pctResults, "btnInquiry", QStringLiteral("Inquiry / Retrieve"), 1, &frmMain::btnInquiry_Press);
    btnVerify = pictureButton(pctResults, "btnVerify", QStringLiteral("Verification"), 2, &frmMain::btnVerify_Press);
    btnBorrow = pictureButton(pctResults, "btnBorrow", QStringLiteral("Borrowed Film"), 3, &frmMain::btnBorrow_Press);

    pctReports = panel("pctReports", 2, 3390);
    btnTransReport = pictureButton(pctReports, "btnTransReport", QStringLiteral("Monthly Transaction Report"), 0, &frmMain::btnTransReport_Press);
    btnDailyCensus = pictureButton(pctReports, "btnDailyCensus", QStringLiteral("Daily Census  Report"), 1, &frmMain::btnDailyCensus_Press);
    btnOtherReports = pictureButton(pctReports, "btnOtherReports", QStringLiteral("Other Reports"), 2, &frmMain::btnOtherReports_Press);

    pctBuildFile = panel("pctBuildFile", 3, 4635);
    btnInterpretation = pictureButton(pctBuildFile, "btnInterpretation", QStringLiteral("Interpretation"), 0, &frmMain::btnInterpretation_Press);
    btnDefault = pictureButton(pctBuildFile, "btnDefault", QStringLiteral("Default Radiologist"), 1, &frmMain::btnDefault_Press);
    btnExam = pictureButton(pctBuildFile, "btnExam", QStringLiteral("Examination"), 2, &frmMain::btnExam_Press);
    btnFilms = pictureButton(pctBuildFile, "btnFilms", QStringLiteral("Films"), 3, &frmMain::btnFilms_Press);

    pctMaintenance = panel("pctMaintenance", 4, 3390);
    btnCancellation = pictureButton(pctMaintenance, "btnCancellation", QStringLiteral("Request Cancellation"), 0, &frmMain::btnCancellation_Press);
    btnOtherOptions = pictureButton(pctMaintenance, "btnOtherOptions", QStringLiteral("Other Options"), 1, &frmMain::btnOtherOptions_Press);
    btnAdjust = pictureButton(pctMaintenance, "btnAdjust", QStringLiteral("Film Adjustment"), 2, &frmMain::btnAdjust_Press);
    btnWaste = pictureButton(pctMaintenance, "btnWaste", QStringLiteral("Film Wastage"), 2, &frmMain::btnWaste_Press);

    // Hidden in this program: nothing shows them.
    for (QToolButton* hidden : {btnBorrow, btnExam, btnFilms, btnAdjust, btnWaste}) hidden->hide();
    // Stored state: the Request panel open, the others closed.
    for (QWidget* p : {pctResults, pctReports, pctBuildFile, pctMaintenance}) p->hide();

    // The right-hand area.
    Picture2 = new QWidget(central);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    vb::placeTwips(Picture2, 2130, 480, 9855, 7875);
    picLogo = new QLabel(Picture2);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    vb::placeTwips(picLogo, 3480, 600, 6240, 6240);
    picLogo->setPixmap(sectionPicture(picLogo->width(), picLogo->height()));
    ToolbarButton1 = pictureButton(Picture2, "ToolbarButton1", QStringLiteral("Request Forms"), 0, &frmMain::ToolbarButton1_Press);
    ToolbarButton1->move(vb::twips(120), vb::twips(90));
    captionOf_.value(ToolbarButton1)->move(vb::twips(120), vb::twips(90 + 630));

    pctOutType = commandPanel("pctOutType", QStringLiteral("Out-Patient Options"), 60, 1620, 3255, 1830);
    cmdCash = commandButton(pctOutType, "cmdCash", QStringLiteral("Cash Patient Entry"), 0, &frmMain::cmdCash_Click);
    cmdCharge = commandButton(pctOutType, "cmdCharge", QStringLiteral("Charge Patient Entry"), 1, &frmMain::cmdCharge_Click);
    cmdBack = commandButton(pctOutType, "cmdBack", QStringLiteral("Back to Menu"), 2, &frmMain::cmdBack_Click);

    pctDailyCensus = commandPanel("pctDailyCensus", QStringLiteral("Daily Census Report"), 60, 3450, 3255, 1830);
    cmdInDaily = commandButton(pctDailyCensus, "cmdInDaily", QStringLiteral("In-Patient Daily Census"), 0, &frmMain::cmdInDaily_Click);
    cmdOutDaily = commandButton(pctDailyCensus, "cmdOutDaily", QStringLiteral("Out-Patient Daily Census"), 1, &frmMain::cmdOutDaily_Click);
    cmdBackDaily = commandButton(pctDailyCensus, "cmdBackDaily", QStringLiteral("Back to Menu"), 2, &frmMain::cmdBackDaily_Click);

    pctOtherOptions = commandPanel("pctOtherOptions", QStringLiteral("Other Options"), 60, 2340, 3255, 4080);
    cmdWalkInUpdate = commandButton(pctOtherOptions, "cmdWalkInUpdate", QStringLiteral("&Walk-in Master File Update"), 0, &frmMain::cmdWalkInUpdate_Click);
    cmdDuplicate = commandButton(pctOtherOptions, "cmdDuplicate", QStringLiteral("Charge Slip &Duplicate"), 1, &frmMain::cmdDuplicate_Click);
    cmdSlip = commandButton(pctOtherOptions, "cmdSlip", QStringLiteral("Slip &Verification"), 2, &frmMain::cmdSlip_Click);
    cmdLedger = commandButton(pctOtherOptions, "cmdLedger", QStringLiteral("Patient's &Ledger"), 3, &frmMain::cmdLedger_Click);
    cmdFileNumbers = commandButton(pctOtherOptions, "cmdFileNumbers", QStringLiteral("&File Numbers Used"), 4, &frmMain::cmdFileNumbers_Click);
    cmdFileNumbers->hide();
    cmdCensus = commandButton(pctOtherOptions, "cmdCensus", QStringLiteral("&Inpatient Census"), 4, &frmMain::cmdCensus_Click);
    cmdSchedule = commandButton(pctOtherOptions, "cmdSchedule", QStringLiteral("&Scheduling"), 5, &frmMain::cmdSchedule_Click);
    Command7 = commandButton(pctOtherOptions, "Command7", QStringLiteral("Charge Slip Settings"), 6, &frmMain::Command7_Click);
    cmdOtherOptionsBack = commandButton(pctOtherOptions, "cmdOtherOptionsBack", QStringLiteral("Back to Menu"), 7, &frmMain::cmdOtherOptionsBack_Click);
    pctOtherOptions->hide();

    // The next charge-slip number; the charge-slip settings window shows or hides them.
    Label4 = new QLabel(QStringLiteral("Next Chargeslip # :"), Picture2);
    Label4->setObjectName(QStringLiteral("Label4"));
    vb::placeTwips(Label4, 6360, 7380, 1695, 315);
    lblChargeslip = new QLabel(Picture2);
    lblChargeslip->setObjectName(QStringLiteral("lblChargeslip"));
    vb::placeTwips(lblChargeslip, 8100, 7380, 1635, 315);
    Label4->hide();
    lblChargeslip->hide();

    // The status row.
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

QToolButton* frmMain::pictureButton(QWidget* panel, const char* name, const QString& caption, int index, void (frmMain::*route)()) {
    // The picture, with its caption label beneath it; hiding the button hides the label too.
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(caption);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setIcon(pictureIcon(panel->objectName(), index));
    b->setIconSize(QSize(vb::twips(540), vb::twips(540)));
    vb::placeTwips(b, 60, 60 + index * kPictureButtonStep, 1815, 615);
    auto* label = new QLabel(caption, panel);
    label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name).mid(3));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    vb::placeTwips(label, 60, 60 + index * kPictureButtonStep + 630, 1815, 420);
    b->installEventFilter(this);
    captionOf_.insert(b, label);
    connect(b, &QToolButton::clicked, this, route);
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

QPushButton* frmMain::commandButton(QWidget* panel, const char* name, const QString& caption, int index, void (frmMain::*route)()) {
    auto* b = new QPushButton(caption, panel);
    b->setObjectName(QString::fromLatin1(name));
    vb::placeTwips(b, 120, 420 + index * kCommandButtonStep, panel->width() * 15 - 240, 390);
    connect(b, &QPushButton::clicked, this, route);
    return b;
}

QAction* frmMain::menuItem(QMenu* menu, const char* name, const QString& caption, void (frmMain::*route)(), bool available) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // The items stored unavailable are drawn greyed: the user cannot choose them.
    a->setEnabled(available);
    if (route) connect(a, &QAction::triggered, this, route);
    return a;
}

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    auto menu = [this, bar](QMenu* parent, const char* name, const QString& caption, bool available = true) {
        QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setEnabled(available);
        return m;
    };

    mnuResultEntry = menu(nullptr, "mnuResultEntry", QStringLiteral("Result Entry"), false);
    menuItem(mnuResultEntry, "mnuResultFree", QStringLiteral("Free Typing Result "), &frmMain::mnuResultFree_Click, false);
    menuItem(mnuResultEntry, "mnuResultFormatted", QStringLiteral("Formatted Results"), &frmMain::mnuResultFormatted_Click);

    mnuReports = menu(nullptr, "mnuReports", QStringLiteral("Other &Reports"));
    menuItem(mnuReports, "mnuReportAssess", QStringLiteral("&Assessment Status"), &frmMain::mnuReportAssess_Click);
    menuItem(mnuReports, "mnuReportAudit", QStringLiteral("A&udit Report"), &frmMain::mnuReportAudit_Click);
    mnuReportIncome = menu(mnuReports, "mnuReportIncome", QStringLiteral("&Income Report"), false);
    menuItem(mnuReportIncome, "mnuIPD", QStringLiteral("Income Reportt"), &frmMain::mnuIPD_Click);
    menuItem(mnuReportIncome, "mnuOPD", QStringLiteral("Out-Patient"), &frmMain::mnuOPD_Click, false);
    menuItem(mnuReports, "mnuReportBorrow", QStringLiteral("&Borrowed Films Report"), &frmMain::mnuReportBorrow_Click, false);
    menuItem(mnuReports, "mnuReportReturn", QStringLiteral("&Returned Films Report"), &frmMain::mnuReportReturn_Click, false);
    menuItem(mnuReports, "mnuXrayConsumption", QStringLiteral("Xray Film Consumption Reports"), &frmMain::mnuXrayConsumption_Click, false);
    menuItem(mnuReports, "mnuWasteFilm", QStringLiteral("Xray Film Wastage Reports"), &frmMain::mnuWasteFilm_Click, false);
    menuItem(mnuReports, "mnu24HrsFilm", QStringLiteral("Xray Film 24 Hours Report"), &frmMain::mnu24HrsFilm_Click, false);
    menuItem(mnuReports, "mnuDipsReport", QStringLiteral("Radiology D.I.P.S. Report"), &frmMain::mnuDipsReport_Click, false);
    mnuReports->addSeparator();
    menuItem(mnuReports, "mnuReportStat", QStringLiteral("&Statistical Monthly Report"), &frmMain::mnuReportStat_Click);
    menuItem(mnuReports, "mnuReportStatGrouped", QStringLiteral("Statiscal Report (Grouped)"), &frmMain::mnuReportStatGrouped_Click, false);
    menuItem(mnuReports, "mnuReportStatGroupedExams", QStringLiteral("Statiscal Report (Grouped-WithExams)"),
             &frmMain::mnuReportStatGroupedExams_Click, false);
    menuItem(mnuReports, "mnuReportStatDoctor", QStringLiteral("Statistical Report by Referring &Doctor"), &frmMain::mnuReportStatDoctor_Click, false);
    menuItem(mnuReports, "mnuReportStatPirenna", QStringLiteral("Statiscal Report (Pirenna)"), &frmMain::mnuReportStatPirenna_Click, false);
    menuItem(mnuReports, "mnuReportDoctorsContribution", QStringLiteral("Doctors &Contribution"),
             &frmMain::mnuReportDoctorsContribution_Click, false);

    mnuRequest = menu(nullptr, "mnuRequest", QStringLiteral("&Request"));
    menuItem(mnuRequest, "mnuAssessment", QStringLiteral("Assessment Entry"), &frmMain::mnuAssessment_Click)->setShortcut(Qt::Key_F1);

    mnuResult = menu(nullptr, "mnuResult", QStringLiteral("Result"));
    menuItem(mnuResult, "mnuEntry", QStringLiteral("Result Entry"), &frmMain::mnuEntry_Click)->setShortcut(Qt::Key_F2);
    menuItem(mnuResult, "mnuInquiry", QStringLiteral("Result Inquiry"), &frmMain::mnuInquiry_Click)->setShortcut(Qt::Key_F3);

    mnuFile = menu(nullptr, "mnuFile", QStringLiteral("&Others"));
    mnuLock = menuItem(mnuFile, "mnuLock", QStringLiteral("&Lock Computer"), &frmMain::mnuLock_Click);
    mnuLock->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuLock->setCheckable(true);
    menuItem(mnuFile, "mnuChargeslipSettings", QStringLiteral("Chargeslip Settings"), &frmMain::mnuChargeslipSettings_Click, false);

    // The result formats as a menu: stored unavailable, its items do nothing.
    mnuResultFormat = menu(nullptr, "mnuResultFormat", QStringLiteral("Result Format"), false);
    for (const char* f : {"Gynecologic Report", "Obstetric Report", "Congenital Anomaly Scan", "Biophysical Profile", "1st Trimester Report",
                          "Twin Obstetrical Report", "Gynecologic Report (HSSG)", "Fetal Echocardiography Report"})
        mnuResultFormat->addAction(QString::fromLatin1(f));

    // The shortcuts act from anywhere in the main window, without opening a menu.
    for (QMenu* m : {mnuRequest, mnuResult, mnuFile})
        for (QAction* a : m->actions())
            if (!a->shortcut().isEmpty()) addAction(a);
}

// ---------------------------------------------------------------- start-up and shut-down

bool frmMain::Load() {
    // The desktop assistant character: this platform has no assistant and nothing visible uses
    // it, so a missing merlin.acs does not hold up the start-up.
    agentCharacterLoaded_ = vb::FileExists(vb::AppPath() + QStringLiteral("/merlin.acs"));

    // The outside components, in this order.
    CodeSearch.reset();
    PatientSearch = std::make_unique<Ferrago::clsFerrago>();
    SupplyList = std::make_unique<Wellumar::clsListDrugs>();
    DrugInfo = std::make_unique<Ostravin::clsDrug>();
    CurrentUser = std::make_unique<TALVOR_User::clsCurrentUser>();

    // The login.
    CurrentUser->setPasswordDeptcode(DeptPasswordCode);
    CurrentUser->sethwndParentForm(this);
    CurrentUser->showmain();
    if (!CurrentUser->Connected()) {
        Form_Unload();
        return false;
    }

    try {
        db::Connection& conn = SQLConnection();
        conn.setCommandTimeout(120);
        conn.setCursorLocation(3);

        // The hospital record. A store without one leaves the texts empty, which the rest of the
        // program takes in its stride.
        db::Recordset info = conn.open(db::sql(QStringLiteral("select * from PATIENT_DATA..tbHospitalInfo")));
        HospitalName = info.isEmpty() ? QString() : info.text("Company");
        HospitalAddress = info.isEmpty() ? QString() : info.text("Address1");
        HospitalTitle = info.isEmpty() ? QString() : info.text("Title");
        ClientName = info.isEmpty() ? QString() : info.text("ClientName");

        PatientSearch->Initialize_Classes();
        PatientSearch->setInitConnection(&conn);
        PatientSearch->setHospital(HospitalName);
        DeptRevenueID = QStringLiteral("WC");
        PatientSearch->setRevenueID(QStringLiteral("WC"));

        db::Recordset options = conn.open(db::sql(QStringLiteral("select * from RADIOLOGY..tbRadioOptions where RevenueID = ?"), {DeptRevenueID}));
        IncludeDoctorFee = !options.isEmpty() && options.boolean("IncludeDoctorFee");

        CodeSearch = std::make_unique<Morvane::clsCodeSearch>();
        CodeSearch->setMTS_Server(QString());
        CodeSearch->setSearchMode(true);
        CodeSearch->setCompanyName(HospitalName);
        CodeSearch->Initialize_Classes();
        CodeSearch->setConnection(&conn);

        for (QWidget* p : {pctResults, pctBuildFile, pctMaintenance, pctReports, pctOutType, pctDailyCensus, pctPending}) p->hide();
        tmrLight->stop();

        NursingRequestFlag = QStringLiteral("0");

        lblUser->setText(kUserCaption + CurrentUser->Initial());
        // The workstation's date, not the server's.
        lblDate->setText(QStringLiteral(" Today is ") + vb::Format(QDate::currentDate(), QStringLiteral("dddd, dd mmmm yyyy")));

        if (!SupplyList->InitConnection(&conn)) {
            vb::MsgBox(QStringLiteral("Cannot load supplies list."), vb::vbCritical);
            Form_Unload();
            return false;
        }
        if (!DrugInfo->InitConnect(&conn)) {
            vb::MsgBox(QStringLiteral("Cannot load supplies information."), vb::vbCritical);
            Form_Unload();
            return false;
        }

        LoadDefaultRadiologist();

        pctReports->resize(pctReports->width(), vb::twips(4635));
        setWindowTitle(QStringLiteral("Nestovia") + QStringLiteral(": ") + HospitalName);

        tmrTimer_Timer();
        tmrTimer->start();
    } catch (const db::Error& e) {
        // The start-up cannot go on without its records: say why, then end.
        vb::MsgBox(e.message(), vb::vbCritical);
        Form_Unload();
        return false;
    }

    // Without a window manager a maximised window keeps its size: fill the screen ourselves.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
    Form_Activate();
    return true;
}

void frmMain::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    tmrTimer->stop();
    tmrLight->stop();
    MP3Stop();
    if (CurrentUser && CurrentUser->SQLConnection() && CurrentUser->SQLConnection()->state() != 0) CurrentUser->SQLConnection()->close();
    releaseComponents();
    hide();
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
    vb::setBackColor(Picture2, ColorScheme::BackColor());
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

QString frmMain::StatusNote() const { return lblNote->text(); }

void frmMain::setNote(const QString& text) { lblNote->setText(text); }

// ---------------------------------------------------------------- panels

void frmMain::chooseCategory(int k) {
    QWidget* panels[5] = {pctRequest, pctResults, pctReports, pctBuildFile, pctMaintenance};
    QPushButton* buttons[5] = {Command1, Command2, Command3, Command4, Command5};
    for (int i = 0; i < 5; ++i) panels[i]->setVisible(i == k);
    for (int i = 0; i < 5; ++i) buttons[i]->move(0, vb::twips(i <= k ? kCategoryTop[i] : kCategoryTop[i] + kCategoryDrop));
}

void frmMain::openCommandPanel(QWidget* panel) {
    pctMainMenu->setEnabled(false);
    panel->show();
    panel->raise();
}

void frmMain::closeCommandPanel(QWidget* panel) {
    pctMainMenu->setEnabled(true);
    panel->hide();
}

// ---------------------------------------------------------------- picture buttons

void frmMain::btnAssessment_Press() { showAssess(); }
void frmMain::btnOutRequest_Press() { openCommandPanel(pctOutType); }
void frmMain::btnInRequest_Press() { showInPatient(); }
void frmMain::btnCSRRequest_Press() { showCSEntry(); }
void frmMain::btnLBRequest_Press() { showRequestLab(); }
void frmMain::btnResultEntry_Press() { mnuResult->popup(QCursor::pos()); }
void frmMain::btnInquiry_Press() { runResultInquiry(); }
void frmMain::btnVerify_Press() { showVerificationList(); }
void frmMain::btnBorrow_Press() { runBorrowedFilmRoad(); }
void frmMain::btnTransReport_Press() { showDateRange(QStringLiteral("MONTH")); }
void frmMain::btnDailyCensus_Press() { openCommandPanel(pctDailyCensus); }
void frmMain::btnOtherReports_Press() { mnuReports->popup(QCursor::pos()); }
void frmMain::btnInterpretation_Press() { showInterpretBuild(); }
void frmMain::btnDefault_Press() { showDefaultRadio(); }
void frmMain::btnExam_Press() { showExamBuild(); }
void frmMain::btnFilms_Press() { showBuildFilms(); }
void frmMain::btnCancellation_Press() { runChargeSlipCancellation(); }

void frmMain::btnOtherOptions_Press() {
    pctOtherOptions->move(vb::twips(60), vb::twips(2340));
    openCommandPanel(pctOtherOptions);
}

void frmMain::btnAdjust_Press() {
    setFilmAdjustOrWaste(1);
    runFilmRoad();
}

void frmMain::btnWaste_Press() {
    setFilmAdjustOrWaste(2);
    runFilmRoad();
}

void frmMain::ToolbarButton1_Press() { showTransaction(); }

// ---------------------------------------------------------------- command buttons

void frmMain::cmdCash_Click() {
    closeCommandPanel(pctOutType);
    showCashList();
}

void frmMain::cmdCharge_Click() {
    closeCommandPanel(pctOutType);
    runOutPatientChargeCheck();
}

void frmMain::cmdBack_Click() { closeCommandPanel(pctOutType); }
void frmMain::cmdBackDaily_Click() { closeCommandPanel(pctDailyCensus); }
void frmMain::cmdOtherOptionsBack_Click() { closeCommandPanel(pctOtherOptions); }

void frmMain::cmdInDaily_Click() {
    // The daily panel stays shown; the left column works again.
    pctMainMenu->setEnabled(true);
    DailyReportCode = QStringLiteral("IN");
    showDaily();
}

void frmMain::cmdOutDaily_Click() {
    pctMainMenu->setEnabled(true);
    DailyReportCode = QStringLiteral("OUT");
    showDaily();
}

void frmMain::cmdWalkInUpdate_Click() {
    closeCommandPanel(pctOtherOptions);
    showWalkInUpdate();
}

void frmMain::cmdDuplicate_Click() {
    closeCommandPanel(pctOtherOptions);
    showReprint();
}

void frmMain::cmdSlip_Click() {
    closeCommandPanel(pctOtherOptions);
    showVerifySlip();
}

void frmMain::cmdLedger_Click() {
    closeCommandPanel(pctOtherOptions);
    showLedger();
}

void frmMain::cmdCensus_Click() {
    closeCommandPanel(pctOtherOptions);
    showCensus();
}

void frmMain::cmdFileNumbers_Click() {
    closeCommandPanel(pctOtherOptions);
    showFileNumbers();
}

// These two leave the panel open and the left column disabled.
void frmMain::cmdSchedule_Click() { showScheduling(); }
void frmMain::Command7_Click() { showChargeslipSetting(); }

// ---------------------------------------------------------------- menu items

void frmMain::mnuResultFree_Click() { showEntry(); }
void frmMain::mnuResultFormatted_Click() { runFormattedResultEntry(); }
void frmMain::mnuReportAssess_Click() { showAssessStatus(); }
void frmMain::mnuReportAudit_Click() { showDateRange(QStringLiteral("audit")); }
void frmMain::mnuIPD_Click() { showDateRange(QStringLiteral("incomeipd")); }
void frmMain::mnuOPD_Click() { showDateRange(QStringLiteral("incomeopd")); }
void frmMain::mnuReportBorrow_Click() { showBorrowReport(); }
void frmMain::mnuReportReturn_Click() { showReturnReport(); }

void frmMain::mnuXrayConsumption_Click() {
    DailyReportCode = QStringLiteral("XRAY-FILM");
    showDaily();
}

void frmMain::mnuWasteFilm_Click() {
    DailyReportCode = QStringLiteral("XRAY-WASTE");
    showDaily();
}

void frmMain::mnu24HrsFilm_Click() {
    DailyReportCode = QStringLiteral("24HOURS");
    showDaily();
}

void frmMain::mnuDipsReport_Click() {
    DailyReportCode = QStringLiteral("DIPS-REPORT");
    showDaily();
}

void frmMain::mnuReportStat_Click() { showDateRange(QStringLiteral("stat")); }
void frmMain::mnuReportStatGrouped_Click() { showDateRange(QStringLiteral("statgrouped")); }
void frmMain::mnuReportStatGroupedExams_Click() { showDateRange(QStringLiteral("statgroupedexams")); }
void frmMain::mnuReportStatDoctor_Click() { showDateRange(QStringLiteral("statdoc")); }
void frmMain::mnuReportStatPirenna_Click() { showDateRange(QStringLiteral("statpirenna")); }
void frmMain::mnuReportDoctorsContribution_Click() { showDateRange(QStringLiteral("DocContribution")); }
void frmMain::mnuAssessment_Click() { showAssess(); }
void frmMain::mnuEntry_Click() { runFormattedResultEntry(); }
void frmMain::mnuInquiry_Click() { runResultInquiry(); }

void frmMain::mnuChargeslipSettings_Click() {
    ChargeSlipSettingsFromMenu = true;
    showChargeslipSetting();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image6 && event->type() == QEvent::MouseButtonDblClick) {
        Image6_DblClick();
        return true;
    }
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        if (QLabel* caption = captionOf_.value(watched)) caption->setVisible(event->type() == QEvent::ShowToParent);
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Image6_DblClick() { showNursingRequest(); }

// ---------------------------------------------------------------- the pending-request alarm

void frmMain::tmrTimer_Timer() {
    // During an unlock nobody is logged in: the panel stays as it was.
    if (!CurrentUser || !CurrentUser->Connected()) return;
    QVariant total;
    try {
        db::Recordset rs = SQLConnection().open(PendingRequestsQuery());
        if (!rs.isEmpty()) total = rs.value("TotalPending");
    } catch (const db::Error& e) {
        // A check that fails is said quietly and tried again at the next tick; a message box
        // every 30 seconds would pile up at a desk nobody is watching.
        setNote(QStringLiteral("The check for pending requests failed: ") + e.message());
        return;
    }
    if (!total.isNull() && db::Recordset::toNumber(total) > 0) {
        tmrLight->start();
        pctPending->show();
        MP3Stop();
        PlayPendingAlarm();
    } else {
        MP3Stop();
        tmrLight->stop();
        pctPending->hide();
    }
}

void frmMain::tmrLight_Timer() {
    if (marqueePosition_ > kMarqueeText.size()) {
        marqueePosition_ = 1;
        return;
    }
    Text1->setText(kMarqueeText.left(marqueePosition_));
    ++marqueePosition_;
}

void frmMain::PlayPendingAlarm() { MP3Play(this, vb::AppPath() + QStringLiteral("/Dangerous.mp3")); }

void frmMain::MP3Play(QWidget* /*wndHandle*/, const QString& sFileName) {
    if (!vb::FileExists(sFileName)) return;
    // A path with blanks travels in quotes (there is no short form of a path here).
    const QString path = sFileName.contains(QLatin1Char(' ')) ? QLatin1Char('"') + sFileName + QLatin1Char('"') : sFileName;
    int rc = soundCommand_(QStringLiteral("open ") + path + QStringLiteral(" type MPEGVideo Alias MP3Play"));
    if (rc == 0) rc = soundCommand_(QStringLiteral("play MP3Play"));
    if (rc != 0) {
        // Said once, in the status row; the panel and the marquee go on, the next poll tries again.
        if (!soundFailureSaid_) setNote(QStringLiteral("The alarm sound could not be played: ") + mci::mciGetErrorString(rc));
        soundFailureSaid_ = true;
    }
}

void frmMain::MP3Stop() {
    soundCommand_(QStringLiteral("stop MP3Play"));
    soundCommand_(QStringLiteral("close MP3Play"));
}
