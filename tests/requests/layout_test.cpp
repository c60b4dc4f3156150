// The entry windows on the screens the section uses: nothing cut, a long slip in view, the
// keyboard's roads. With NESTOVIA_SHOTS set to a folder, each window is saved there as a picture.
#include "EntryFixtures.h"

#include "vb/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>

using namespace charges;
using requests_test::BothEntries;
using requests_test::Typist;

namespace {

// Sixteen lines: examinations and supplies, written as the lookups write them.
void fillSixteenLines(ChargeEntryWindow& w) {
    vb::FlexGrid* g = w.grdTable;
    g->setRows(17);
    for (int r = 1; r <= 16; ++r) {
        const bool exam = r % 2;
        g->setTextMatrix(r, colDepartment, exam ? QStringLiteral("WC") : QStringLiteral("CS"));
        g->setTextMatrix(r, colCode, exam ? QStringLiteral("WC00%1").arg(r % 9) : QStringLiteral("100232"));
        g->setTextMatrix(r, colExam, exam ? QStringLiteral("PELVIC ULTRASOUND (GYNECOLOGIC) %1").arg(r) : QStringLiteral("PROBE COVER, LATEX-FREE"));
        g->setTextMatrix(r, colPrice, exam ? QStringLiteral("1200.00") : QStringLiteral("35.00"));
        g->setTextMatrix(r, colQuantity, QStringLiteral("1"));
        g->setTextMatrix(r, colAmount, exam ? QStringLiteral("1200.00") : QStringLiteral("35.00"));
    }
    w.lines().ComputeTotal();
}

// Boxes and labels whose text does not fit their width.
QStringList cutTexts(QWidget* w) {
    QStringList cut;
    for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || box->text().isEmpty() || box->objectName() == QLatin1String("txtEntry")) continue;
        const int room = box->contentsRect().width() - 6;
        if (box->fontMetrics().horizontalAdvance(box->text()) > room) cut << box->objectName() + QStringLiteral(": ") + box->text();
    }
    return cut;
}

}  // namespace

TEST_P(BothEntries, LaysOutWithoutClippingWithASixteenLineSlip) {
    charges::PatientDetails p = GetParam().patient;
    p.birthDate = QStringLiteral("11/28/1980");
    p.age = QStringLiteral("44");
    p.house = QStringLiteral("1284 Sampaguita Extension");
    p.barangay = QStringLiteral("Bagong Silang Poblacion");
    p.town = QStringLiteral("MARISOL CITY, KALAYAAN DEL NORTE");
    window->setPatient(p);
    fillSixteenLines(*window);
    window->lines().goToCell(16, colQuantity);
    QApplication::processEvents();

    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << "the window stays on the screen";
    EXPECT_EQ(cutTexts(window.get()), QStringList());
    vb::FlexGrid* g = window->grdTable;
    // Eight lines at least in view, the current one among them, the editor inside the lines.
    EXPECT_GE(g->viewport()->height(), 8 * g->verticalHeader()->defaultSectionSize());
    const QModelIndex current = g->model()->index(16 - g->FixedRows(), colQuantity - g->FixedCols());
    EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(current)));
    // Every heading shown whole; the columns fill the grid.
    QHeaderView* header = g->horizontalHeader();
    int used = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) <= 1) continue;
        used += header->sectionSize(i);
        EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << g->TextMatrix(0, i + g->FixedCols()).toStdString();
    }
    EXPECT_GE(used, g->viewport()->width() - 2 - g->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    if (const QByteArray dir = qgetenv("NESTOVIA_SHOTS"); !dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        const QString name = QStringLiteral("%1/%2-%3x%4.png")
                                 .arg(QString::fromLocal8Bit(dir), QString::fromLatin1(GetParam().name))
                                 .arg(screen.width())
                                 .arg(screen.height());
        window->grab().save(name);
    }
}

TEST_P(BothEntries, EnterOnAFocusedButtonPressesIt) {
    window->activateWindow();
    window->cmdSave->setFocus();
    dlg.answer(vb::vbOK);
    QTest::keyClick(window->cmdSave, Qt::Key_Return);
    EXPECT_EQ(dlg.lastMessage(), "There are no entries to be saved.");
}
