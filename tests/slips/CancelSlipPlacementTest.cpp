// The cancellation's question and its "completed" message open over the cancellation window (their
// parent), reached by the main window's road: the request list, then the window, then Save.
#include "SlipsFixture.h"

#include "cash/frmCancelChargeSlip.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace slips {
namespace {

struct BoxSeen {
    QString text;
    QString parent;  // the parent window's name, "" for none
    QRect geometry;
    QRect parentGeometry;
};

}  // namespace

TEST_F(SlipsTest, TheCancellationsBoxesOpenOverTheCancellationWindow) {
    const QString ref = saveSlip(session.conn(), outPatient());
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMain"));
    main.setGeometry(0, 0, 760, 740);
    main.show();
    QApplication::processEvents();
    std::vector<BoxSeen> boxes;
    bool saved = false;
    // The clerk's part, done as each window comes up: the request picked, Save, Yes and OK.
    std::function<void()> act = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("frmSearchRequest")) {
            auto* list = modal->findChild<vb::FlexGrid*>();
            for (int r = 1; r < list->Rows(); ++r)
                if (list->TextMatrix(r, 1) == ref || list->TextMatrix(r, 2) == ref) list->setRow(r);
            Q_EMIT list->DblClick();
        } else if (modal && modal->objectName() == QLatin1String("frmCancelChargeSlip") && !saved) {
            saved = true;
            QTimer::singleShot(0, modal, [modal] { modal->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click(); });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QWidget* parent = box->parentWidget();
            boxes.push_back({box->text(), parent ? parent->objectName() : QString(), box->geometry(), parent ? parent->geometry() : QRect()});
            for (QAbstractButton* b : box->buttons()) {
                const auto role = box->buttonRole(b);
                if (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole) {
                    b->click();  // Yes, then OK
                    break;
                }
            }
        }
        if (boxes.size() < 2) QTimer::singleShot(20, act);
    };
    QTimer::singleShot(20, act);
    CancelChargeSlip(&main);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cancel every line of charge slip %1?").arg(ref));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Charge slip cancellation completed."));
    for (const BoxSeen& b : boxes) {
        SCOPED_TRACE(b.text.toStdString());
        EXPECT_EQ(b.parent, QStringLiteral("frmCancelChargeSlip"));
        const QPoint off = b.geometry.center() - b.parentGeometry.center();
        EXPECT_LE(off.manhattanLength(), 8) << "box at " << b.geometry.x() << "," << b.geometry.y();
    }
}

}  // namespace slips
