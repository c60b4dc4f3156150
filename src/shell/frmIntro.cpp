/*
 * Shows a frameless, fixed-size department chooser. A painted picture holds the title and the four
 * choice texts, and four blank labels placed over the same rows take the mouse. Hovering marks a
 * label without moving the keyboard choice; the arrow keys move selected_ and Enter chooses it.
 * Choosing a department copies its codes into the session globals and calls showMain_, which by
 * default shows the existing frmMain or loads a new one. The fourth choice closes the chooser.
 */
#include "frmIntro.h"

#include "common/Globals.h"
#include "frmColorScheme.h"
#include "frmMain.h"
#include "vb/Runtime.h"
#include "common/SectionCodes.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

struct Department {
    const char* passwordCode;  // the section's department code of this installation
    const char* name;
    const char* number;
    const char* revenueId;
    const char* drawn;         // the choice as the picture shows it
};
// Indexed by menu position: choices 0 to 2 are these rows, and index 3, the quit choice, has no
// row.
constexpr Department kDepartments[3] = {
    {"01", "CTSCAN", "1", sections::kCTScan.data(), "CT SCAN"},
    {"02", "XRAY", "2", sections::kXRay.data(), "X-RAY"},
    {"03", "ULTRA", "3", sections::kUltrasound.data(), "ULTRASOUND"},
};
// Rows are placed in the units vb::placeTwips takes. Choice i has its top at kMenuTop + i *
// kMenuStep, so QUIT (i = 3) sits at 2160 + 3 * 480 = 3600.
constexpr int kMenuTop = 2160, kMenuStep = 480, kMenuLeft = 1440;

void showMainWindow() {
    // An existing main window is shown and raised, so choosing twice never makes a second one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMain*>(w)) {
            m->show();
            m->raise();
            return;
        }
    auto* m = new frmMain;
    m->setAttribute(Qt::WA_DeleteOnClose);
    // If Load fails, the new window is deleted later.
    if (!m->Load()) m->deleteLater();
}

}  // namespace

frmIntro::frmIntro(QWidget* parent) : vb::Form(parent), showMain_(showMainWindow) {
    setObjectName(QStringLiteral("frmIntro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    vb::sizeTwips(this, 6000, 4500);
    setFixedSize(size());

    // The background picture carries the headers and the four choices.
    picIntro = new QLabel(this);
    picIntro->setObjectName(QStringLiteral("picIntro"));
    // The picture covers the whole form, beneath the menu labels that are made after it.
    picIntro->setGeometry(rect());
    QPixmap pm(size());
    pm.fill(QColor(32, 48, 80));
    {
        QPainter p(&pm);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPointSize(15);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, vb::twips(360), width(), vb::twips(480)), Qt::AlignCenter, QStringLiteral("RADIOLOGY"));
        f.setPointSize(10);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(0, vb::twips(900), width(), vb::twips(360)), Qt::AlignCenter, QStringLiteral("Choose the department"));
        for (int i = 0; i < 4; ++i)
            p.drawText(QRect(vb::twips(kMenuLeft), vb::twips(kMenuTop + i * kMenuStep), vb::twips(3120), vb::twips(360)), Qt::AlignLeft | Qt::AlignVCenter,
                       i < 3 ? QString::fromLatin1(kDepartments[i].drawn) : QStringLiteral("QUIT"));
    }
    picIntro->setPixmap(pm);

    for (int i = 0; i < 4; ++i) {
        // The label's text is only spaces. The visible choice text is on the picture behind it,
        // and the label adds only the frame and underline.
        auto* l = new QLabel(QStringLiteral("        "), this);
        l->setObjectName(QStringLiteral("lblMenu"));
        l->setProperty("Index", i);
        vb::placeTwips(l, kMenuLeft, kMenuTop + i * kMenuStep, 3120, 360);
        l->setMouseTracking(true);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        lblMenu[size_t(i)] = l;
    }
    // Starts with the first choice marked, matching selected_ = 0.
    underline(0);
}

void frmIntro::underline(int index) {
    for (int i = 0; i < 4; ++i) {
        QLabel* l = lblMenu[size_t(i)];
        // Exactly one label gets the frame and underline; an index outside 0 to 3 clears them all.
        l->setFrameShape(i == index ? QFrame::StyledPanel : QFrame::NoFrame);
        QFont f = l->font();
        f.setUnderline(i == index);
        l->setFont(f);
    }
}

bool frmIntro::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 4; ++i) {
        if (watched != lblMenu[size_t(i)]) continue;
        // Hovering only redraws the mark and leaves selected_ unchanged, so Enter still picks the
        // keyboard choice.
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) underline(i);  // the keyboard choice stays
        if (event->type() == QEvent::MouseButtonRelease) choose(i);
    }
    return vb::Form::eventFilter(watched, event);
}

void frmIntro::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Down:
        // Wraps around: Down from 3 gives 0.
        selected_ = (selected_ + 1) % 4;
        underline(selected_);
        return;
    case Qt::Key_Up:
        // Adding 3 modulo 4 steps back one without going negative: Up from 0 gives 3.
        selected_ = (selected_ + 3) % 4;
        underline(selected_);
        return;
    case Qt::Key_F9:
        // The editor is made once, as the chooser's child, and the same one is shown again on
        // later F9 presses.
        if (!colorScheme_) colorScheme_ = new frmColorScheme(this);
        colorScheme_->show();  // not modal
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(selected_);
        return;
    case Qt::Key_Escape:
        // Escape is ignored here, not passed on to the form.
        return;
    default:
        vb::Form::keyPressEvent(e);
    }
}

void frmIntro::choose(int index) {
    // Index 3 is quit, and it closes only the chooser.
    if (index == 3) {
        close();
        return;
    }
    const Department& d = kDepartments[index];
    // The four globals are set before showMain_, so the main window starts with the chosen
    // department.
    session().DeptPasswordCode = QString::fromLatin1(d.passwordCode);
    session().DepartmentName = QString::fromLatin1(d.name);
    session().DepartmentNumber = QString::fromLatin1(d.number);
    session().DeptRevenueID = QString::fromLatin1(d.revenueId);
    // The chooser stays open behind the main window.
    if (showMain_) showMain_();
}
