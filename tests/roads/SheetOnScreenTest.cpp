// The obstetric result sheet as the result entry road (F2) opens it on the workstation's screen:
// the whole sheet on the screen, every box wide enough for what it shows, and the box that has the
// focus always in view. With NESTOVIA_SHOT_DIR set, the sheet is also kept as a picture there.
#include "RoadsFixture.h"

#include "results/roads/ResultRoads.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

using roads_test::RoadsTest;

namespace {

// Whether `w` lies whole inside what its scroll area shows (true when it is not in one).
bool inView(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
            const QRect shown = scroll->viewport()->rect();
            const QRect at(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
            return shown.contains(at);
        }
    return true;
}

}  // namespace

TEST_F(RoadsTest, TheObstetricSheetFromF2ShowsWholeOnTheScreenAndKeepsTheFocusInView) {
    support::ScriptedDialogs dlg;
    dlg.onModal(roads_test::pickRequest("2001"));
    dlg.onModal([&dlg](QWidget* chooser) {
        dlg.onModal([&dlg](QWidget* sheet) {
            const QRect screen = sheet->screen()->availableGeometry();
            QTest::qWait(50);  // the window system places the window
            // The section's screens are 1024 x 768 and larger (ctest runs this at 1024 x 768 too).
            const bool sectionScreen = screen.width() >= 1024 && screen.height() >= 740;
            if (sectionScreen) {
                EXPECT_TRUE(screen.contains(sheet->frameGeometry()))
                    << sheet->frameGeometry().x() << "," << sheet->frameGeometry().y() << " " << sheet->frameGeometry().width()
                    << "x" << sheet->frameGeometry().height() << " on " << screen.width() << "x" << screen.height();
            }
            // Every box shows what it holds, whole.
            for (QLineEdit* box : sheet->findChildren<QLineEdit*>()) {
                if (!box->isVisibleTo(sheet) || box->text().isEmpty()) continue;
                const int needed = box->fontMetrics().horizontalAdvance(box->text());
                EXPECT_GE(box->width(), needed) << box->objectName().toStdString() << ": " << box->text().toStdString();
            }
            // Tab and Enter through the result boxes: the focused box is always in view.
            auto* tabs = support::find<QTabWidget>(sheet, "tabResult");
            QWidget* first = support::find<QWidget>(sheet, "txtResult18");
            tabs->setCurrentIndex(0);
            first->setFocus();
            for (int step = 0; step < 30; ++step) {
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                if (focus->objectName().startsWith("txtResult")) {
                    EXPECT_TRUE(inView(focus)) << focus->objectName().toStdString();
                }
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            if (const QByteArray dir = qgetenv("NESTOVIA_SHOT_DIR"); !dir.isEmpty()) {
                tabs->setCurrentIndex(0);
                sheet->grab().save(QDir(QString::fromLocal8Bit(dir))
                                       .filePath(QStringLiteral("sheet-%1x%2.png").arg(screen.width()).arg(screen.height())));
            }
        });
        roads_test::chooseFormats({"OBSTETRIC REPORT"})(chooser);
    });
    results::ResultEntryRoad();
}
