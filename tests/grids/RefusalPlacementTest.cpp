// A quantity refused in a grid is told in a message box in the middle of the window the clerk
// types in, as the real message box shows it (no scripted answer): a box placed before its text was
// laid out ended up off the middle once the text made it smaller (seen under X11).
#include "assessment/frmAssess.h"
#include "charges/ChargeEntryWindow.h"
#include "requests/frmOutPatient.h"
#include "support/DemoPatients.h"
#include "support/Session.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Placed {
    QRect box;
    QString text;
};

// Types the refused quantity and Enter; the box that shows is looked at once it has settled, then
// answered with OK.
Placed refuse(QWidget& window, const QString& typed) {
    Placed seen;
    std::function<void()> look = [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                QTest::qWait(150);
                seen = {box->frameGeometry(), box->text()};
                box->accept();
                return;
            }
        QTimer::singleShot(50, look);
    };
    QTimer::singleShot(50, look);
    support::typeKeys(&window, typed + QStringLiteral("\n"));
    return seen;
}

void expectCentred(QWidget& window) {
    for (const char* typed : {"1/2", "2.."}) {
        const Placed p = refuse(window, QString::fromLatin1(typed));
        ASSERT_FALSE(p.text.isEmpty()) << typed << ": no message box was shown";
        const QPoint off = p.box.center() - window.frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << typed << ": the box is " << off.x() << "," << off.y() << " off the window's middle";
    }
}

std::unique_ptr<QWidget> onScreen(std::unique_ptr<QWidget> w) {
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
    QApplication::processEvents();
    return w;
}

}  // namespace

TEST(RefusalPlacement, TheQuantityRefusalStandsInTheMiddleOfTheOutPatientEntry) {
    support::Session s{{}, hospital::Data::Demo};
    auto entry = std::make_unique<frmOutPatient>();
    entry->setPatient(support::demo::malabanan());
    frmOutPatient* w = entry.get();
    auto window = onScreen(std::move(entry));
    w->lines().EnterCell();
    support::typeKeys(w, QStringLiteral("\nWC004\n"));
    expectCentred(*w);
}

TEST(RefusalPlacement, TheQuantityRefusalStandsInTheMiddleOfTheAssessmentEntry) {
    support::Session s{{}, hospital::Data::Demo};
    auto entry = std::make_unique<frmAssess>();
    frmAssess* w = entry.get();
    auto window = onScreen(std::move(entry));
    w->optReg->click();
    w->txtSname->setText(QStringLiteral("OPD2410-0451"));
    w->cmdFind->click();
    w->txtDoctorID->setText(QStringLiteral("D0210"));
    w->txtDoctor->setText(QStringLiteral("DR. RAFAEL BUENCAMINO"));
    w->lines().EnterCell();
    support::typeKeys(w, QStringLiteral("\nWC004\n"));
    expectCentred(*w);
}
