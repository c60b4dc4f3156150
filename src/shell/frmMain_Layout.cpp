// The main window's controls: the title, the pending panel, the right-hand area with its picture
// and command panels, and the buttons and menus its table of routes lists.
#include "frmMain.h"

#include "charges/ChargeSlipCounter.h"
#include "vb/Runtime.h"

#include <QAction>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

// Vertical distance in twips between picture-button slots. pictureButton makes each button 615
// twips high and puts its caption 630 below the button's top, 420 high, so a slot uses 1050 of its
// 1110. Slot 4, the Request panel's last, ends at 60 + 4440 + 1050 = 5550, inside that panel's
// 5685.
constexpr int kPictureButtonStep = 1110;
// Vertical distance in twips between command-button slots; each button is 390 high, leaving 60
// between them. The first starts at 420, below the title strip that ends at 360, so slot 7 of
// Other Options runs from 3570 to 3960 within that panel's 4080.
constexpr int kCommandButtonStep = 450;

// The large picture of the right-hand area: an ultrasound fan over the section's name.
QPixmap sectionPicture(int w, int h) {
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The fan's ellipse is centred at (0.5w, 0.1h) and reaches 0.65h below that centre, so its
    // lowest point is at 0.75h, just above the caption strip that begins at 0.8h.
    const QRectF fan(w * 0.1, -h * 0.55, w * 0.8, h * 1.3);
    // The gradient is centred on the fan's apex at the top edge, and its 0.75h radius reaches
    // exactly the fan's lowest point, so it runs from light at the apex to dark at the outer arc.
    QRadialGradient g(fan.center().x(), 0, h * 0.75);
    g.setColorAt(0.0, QColor(235, 235, 235));
    g.setColorAt(0.6, QColor(120, 130, 140));
    g.setColorAt(1.0, QColor(40, 45, 55));
    QPainterPath sector;
    sector.moveTo(fan.center().x(), 0);
    // arcTo takes degrees, anticlockwise from three o'clock: starting at -60 and sweeping a
    // further -60 traces the lower arc from 60° below the right-hand horizontal to 60° below the
    // left-hand one, joined to the apex by a straight edge before closeSubpath closes it.
    sector.arcTo(fan, -60, -60);
    sector.closeSubpath();
    p.fillPath(sector, g);
    p.setPen(QPen(QColor(255, 255, 255, 140), 2));
    for (int i = 1; i <= 3; ++i) {
        const qreal r = h * 0.2 * i;
        // drawArc takes sixteenths of a degree, hence the factor 16. The three arcs, of radii
        // 0.2h, 0.4h and 0.6h about the apex, span the same 60° as the sector.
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
    // Built on first call and kept. The keys are the object names of the panels the buttons sit
    // on, as pictureButton passes them. A panel not listed gets the same grey as Picture2 through
    // value()'s default.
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
    // The coloured band starts at y 18, just below the folded corner, which ends at y 16.
    p.fillRect(QRectF(12, 18, 42, 10), c);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    // The number of ruled lines follows the slot: index % 4 + 2 lines. Slots 0 to 3 give 2 to 5
    // lines, and slot 4 starts again at 2. Five lines reach y 60, the sheet's bottom edge.
    for (int i = 0; i <= index % 4 + 1; ++i) p.drawLine(QPointF(18, 36 + i * 6), QPointF(48, 36 + i * 6));
    return QIcon(pm);
}

}  // namespace

void frmMain::buildLayout() {
    // Every position and size here is given in twips and turned into pixels by the vb helpers.
    // buildRoutes finds the panels made here by object name, so it can place its buttons only once
    // they exist.
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(central);
    // The minimum is the right-hand area's far corner: 2130 + 9855 = 11985 across and 480 + 7875 =
    // 8355 down, so the whole area fits at the smallest size.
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
    // The picture is the style's warning icon drawn 420 twips square. It is placed as a 450-twip
    // square inside the 495-high panel.
    Image6->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(vb::twips(420), vb::twips(420)));
    Image6->setToolTip(QStringLiteral("Pending nursing requests"));
    Image6->setCursor(Qt::PointingHandCursor);
    // The keyboard's road to the pending list: Tab reaches the picture, Enter opens the list.
    Image6->setFocusPolicy(Qt::StrongFocus);
    Image6->setAccessibleName(QStringLiteral("Pending nursing requests"));
    Image6->setStyleSheet(QStringLiteral("QLabel:focus { border: 1px dotted palette(text); }"));
    vb::placeTwips(Image6, 0, 30, 450, 450);
    // The picture's events also pass through this window's eventFilter.
    Image6->installEventFilter(this);
    Text1 = new QLineEdit(QStringLiteral("There are pending requests."), pctPending);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // The notice is read-only and never takes focus, so Tab never stops on it.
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

    // buildCategories places the left column 480 twips down, under the title row.
    buildCategories(central);

    // The right-hand area.
    Picture2 = new QWidget(central);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    // The area starts at 2130 twips, just right of the 2115-wide left column, and 480 down,
    // beneath the title row.
    vb::placeTwips(Picture2, 2130, 480, 9855, 7875);
    picLogo = new QLabel(Picture2);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    vb::placeTwips(picLogo, 3480, 600, 6240, 6240);
    // placeTwips runs first, so the label already has its pixel size when the picture is drawn to
    // match it.
    picLogo->setPixmap(sectionPicture(picLogo->width(), picLogo->height()));

    // commandPanel makes each panel hidden. Out-Patient Options and Daily Census share their size
    // and differ only in top (1620, 3450); Other Options is 4080 twips high.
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
    // Connected with the label as context, so the connection ends when the label is destroyed; the
    // counter's text is shown as sent.
    connect(&counter, &charges::ChargeSlipCounterNotifier::nextCounterChanged, lblChargeslip, &QLabel::setText);
    // The caption and the number are shown or hidden together, whichever way the switch is sent.
    connect(&counter, &charges::ChargeSlipCounterNotifier::labelsSwitched, this, [this](bool on) {
        Label4->setVisible(on);
        lblChargeslip->setVisible(on);
    });

    buildStatusRow();
}

// Walks the table in order and makes each row's control. Menus are remembered by name as they are
// made, so a menu row must come before any item, separator or submenu that names it as its place.
// Buttons find their panel by object name, so buildLayout's panels must already exist.
void frmMain::buildRoutes() {
    QHash<QString, QMenu*> menus;
    for (const Route& r : routes()) {
        const QString name = QString::fromLatin1(r.name);
        // A null place becomes an empty string; for a menu row it means a top-level menu on the
        // menu bar.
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
            // A menu with a place becomes a submenu of that earlier menu, as Income Report is
            // under Other Reports.
            QMenu* m = r.place ? menus.value(place)->addMenu(r.caption) : menuBar()->addMenu(r.caption);
            m->setObjectName(name);
            m->menuAction()->setObjectName(name);
            // Disabling the menu's own action greys its title, so none of its items can be reached
            // through it.
            m->menuAction()->setEnabled(r.available);
            menus.insert(name, m);
            break;
        }
        case Route::MenuItem: {
            QAction* a = menus.value(place)->addAction(r.caption);
            // Rows with an empty name, such as the result formats, keep an empty object name.
            if (!name.isEmpty()) a->setObjectName(name);
            // The items stored unavailable are drawn greyed: the user cannot choose them.
            a->setEnabled(r.available);
            // Only rows with a function get a connection. The Go is copied into the lambda and
            // called with this window.
            if (r.go) connect(a, &QAction::triggered, this, [this, go = r.go] { go(*this); });
            if (!r.shortcut.isEmpty()) {
                a->setShortcut(r.shortcut);
                // The shortcuts act from anywhere in the main window, without opening a menu.
                addAction(a);
            }
            break;
        }
        case Route::Separator:
            // The separator is appended to the named menu, between the rows before and after it in
            // the table.
            menus.value(place)->addSeparator();
            break;
        }
    }

    // The request forms sit at the top left of the right-hand area, not in a panel's column.
    auto* forms = findChild<QToolButton*>(QStringLiteral("ToolbarButton1"));
    // As a slot-0 picture button it would sit at (60, 60). Here it moves to (120, 90), and its
    // caption follows to 90 + 630 = 720, the same 630 offset that pictureButton uses.
    forms->move(vb::twips(120), vb::twips(90));
    captionOf_.value(forms)->move(vb::twips(120), vb::twips(90 + 630));

    // The action comes from its table row by name. It is made checkable so mnuLock_Click can tick
    // it while the stand-by window is up.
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
    // The icon's band colour comes from the panel's object name and its line count from the slot.
    b->setIcon(pictureIcon(panel->objectName(), route.slot));
    b->setIconSize(QSize(vb::twips(540), vb::twips(540)));
    // Slot 2 gives a top of 60 + 2 × 1110 = 2280 twips; its caption goes 630 lower, at 2910.
    vb::placeTwips(b, 60, 60 + route.slot * kPictureButtonStep, 1815, 615);
    auto* label = new QLabel(route.caption, panel);
    // The label's name swaps the first three letters of the button's name for lbl: btnAssessment
    // gives lblAssessment.
    label->setObjectName(QStringLiteral("lbl") + name.mid(3));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    vb::placeTwips(label, 60, 60 + route.slot * kPictureButtonStep + 630, 1815, 420);
    b->installEventFilter(this);
    // captionOf_ ties each button to its label; buildRoutes reads it to move a caption along with
    // its button.
    captionOf_.insert(b, label);
    // route.go is copied into the lambda, which calls it on this window at each click.
    connect(b, &QToolButton::clicked, this, [this, go = route.go] { go(*this); });
    return b;
}

QWidget* frmMain::commandPanel(const char* name, const QString& title, int left, int top, int width, int height) {
    // Panels sit inside the right-hand area and start hidden. openCommandPanel shows one, and
    // closeCommandPanel hides it again.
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
    // The title strip is inset 30 twips at the top and sides: width - 60 across and 330 high, so
    // it ends at 360.
    vb::placeTwips(t, 30, 30, width - 60, 330);
    p->hide();
    return p;
}

QPushButton* frmMain::commandButton(QWidget* panel, const Route& route) {
    auto* b = new QPushButton(route.caption, panel);
    b->setObjectName(QString::fromLatin1(route.name));
    // Multiplying the panel's pixel width by 15 gives twips, less 240 for a 120-twip margin on
    // each side: a panel 217 pixels wide gives 3255 - 240 = 3015.
    vb::placeTwips(b, 120, 420 + route.slot * kCommandButtonStep, panel->width() * 15 - 240, 390);
    connect(b, &QPushButton::clicked, this, [this, go = route.go] { go(*this); });
    return b;
}

void frmMain::popupMenu(const char* name) {
    // The menu is found by the object name buildRoutes gave it; a name with no menu does nothing.
    // It opens at the mouse pointer.
    if (auto* m = findChild<QMenu*>(QString::fromLatin1(name))) m->popup(QCursor::pos());
}
