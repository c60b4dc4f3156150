// The film-count editor and the doctor's-fee box.
#include "charges/ChargeLine.h"
#include "charges/frmFilms.h"
#include "charges/frmPF.h"
#include "support/ScriptedDialogs.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The message expected when no film count is above zero. It is compared whole, so it must match
// the window's text word for word.
const QString kNoFilms = QStringLiteral("You have to enter the film sizes.");

// Writes straight into column 2, the counts column, of one of rows 1 to 7, one row a film size.
// The entry box is bypassed, so OK reads whatever text lies there, as if the clerk had left it.
void setCount(frmFilms* w, int row, const QString& text) { w->grdTable->setTextMatrix(row, 2, text); }

}  // namespace

// Row 0 is the header and column 1 holds the size names. A size that was not handed in shows "0",
// not an empty cell.
TEST(FilmsEntry, ShowsTheSevenSizesWithTheCountsHandedIn) {
    frmFilms w;
    w.setFilm2(3);
    w.setFilm7(1);
    EXPECT_EQ(w.grdTable->TextMatrix(0, 2), "Films Used");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 1), "8x10");
    EXPECT_EQ(w.grdTable->TextMatrix(7, 1), "17x24");
    EXPECT_EQ(w.grdTable->TextMatrix(1, 2), "0");
    EXPECT_EQ(w.grdTable->TextMatrix(2, 2), "3");
    EXPECT_EQ(w.grdTable->TextMatrix(7, 2), "1");
}

// The handler runs while showModal blocks, so the counts are typed and OK is pressed from inside
// it. The counts handed back are read after the window closes.
TEST(FilmsEntry, OkStoresTheCountsReadFromTheirText) {
    frmFilms w;
    w.setFilm1(5);
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* win) {
        auto* f = static_cast<frmFilms*>(win);
        // Film1 was handed in as 5, but its emptied text reads as 0: OK reads every row again and
        // keeps nothing from before.
        setCount(f, 1, QString());
        setCount(f, 2, QStringLiteral("2.5"));
        setCount(f, 3, QStringLiteral("3.5"));
        // Leading blanks are skipped and the number ends at the first character that is no digit,
        // so " 3x" gives 3.
        setCount(f, 4, QStringLiteral(" 3x"));
        setCount(f, 5, QStringLiteral("abc"));
        setCount(f, 6, QStringLiteral("-1"));
        f->cmdSave->click();
        EXPECT_FALSE(f->isVisible());
    });
    vb::showModal(&w);
    EXPECT_EQ(w.Film1(), 0);
    EXPECT_EQ(w.Film2(), 2);   // half to the even neighbour
    EXPECT_EQ(w.Film3(), 4);
    EXPECT_EQ(w.Film4(), 3);
    EXPECT_EQ(w.Film5(), 0);
    EXPECT_EQ(w.Film6(), -1);  // kept as typed while another count is above zero
    EXPECT_EQ(w.Film7(), 0);
}

// A count the window cannot take is told once, the window stays, and nothing is handed back.
TEST(FilmsEntry, OkWithACountItCannotTakeShowsTheMessageAndStays) {
    // Each case sets one count and expects one message. -2 alone leaves no count above zero. 40000
    // is above 32767, the largest signed sixteen-bit count.
    const struct {
        int row;
        const char* count;
        QString message;
    } cases[] = {
        {3, "-2", kNoFilms},  // no count above zero
        {1, "40000", QStringLiteral("The count of film size 8x10 is out of range.")},  // beyond the sixteen-bit range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        frmFilms w;
        support::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        dlg.onModal([&](QWidget* win) {
            auto* f = static_cast<frmFilms*>(win);
            setCount(f, c.row, QString::fromLatin1(c.count));
            f->cmdSave->click();
            EXPECT_TRUE(f->isVisible());
        });
        vb::showModal(&w);
        // Exactly one message: a refused OK must not also raise a second message after the first.
        EXPECT_EQ(dlg.messages().size(), 1u);
        EXPECT_EQ(dlg.lastMessage(), c.message);
        // The counts handed back stay at zero, even Film1 whose row held 40000, because the
        // refused OK stores nothing.
        EXPECT_EQ(w.Film1(), 0);
        EXPECT_EQ(w.Film3(), 0);
    }
}

// Both ways out leave the counts as they were handed in (Film4 stays 2, Film1 stays 0), though two
// rows were edited, and they show no message.
TEST(FilmsEntry, CancelAndTheCloseBoxHandBackTheCountsAsHandedIn) {
    for (bool viaCloseBox : {false, true}) {
        frmFilms w;
        w.setFilm4(2);
        support::ScriptedDialogs dlg;
        dlg.onModal([viaCloseBox](QWidget* win) {
            auto* f = static_cast<frmFilms*>(win);
            setCount(f, 4, QStringLiteral("9"));
            setCount(f, 1, QStringLiteral("1"));
            if (viaCloseBox) f->close();
            else QTest::keyClick(f, Qt::Key_Escape);
            EXPECT_FALSE(f->isVisible());
        });
        vb::showModal(&w);
        EXPECT_EQ(w.Film4(), 2) << viaCloseBox;
        EXPECT_EQ(w.Film1(), 0) << viaCloseBox;
        EXPECT_TRUE(dlg.messages().empty());
    }
}

// Row 1 and column 2 are made current first, so the click opens the entry box over the first
// count. The box stays open while Return and Up move it between rows.
TEST(FilmsEntry, EditorMovesDownOnEnterAndUpOnTheArrow) {
    frmFilms w;
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* win) {
        auto* f = static_cast<frmFilms*>(win);
        f->grdTable->setRow(1);
        f->grdTable->setCol(2);
        QTest::mouseClick(f->grdTable->viewport(), Qt::LeftButton, {},
                          f->grdTable->visualRect(f->grdTable->model()->index(0, 0)).center());
        ASSERT_TRUE(f->txtEntry->isVisible());
        f->txtEntry->selectAll();
        QTest::keyClicks(f->txtEntry, QStringLiteral("4"));
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
        // Return stores 4 in row 1 and carries the box down to row 2.
        EXPECT_EQ(f->grdTable->Row(), 2);
        QTest::keyClicks(f->txtEntry, QStringLiteral("7"));
        QTest::keyClick(f->txtEntry, Qt::Key_Up);
        EXPECT_EQ(f->grdTable->Row(), 1);
        // A second Up on row 1 stays on row 1: there is no count row above it, the header being
        // fixed.
        QTest::keyClick(f->txtEntry, Qt::Key_Up);
        EXPECT_EQ(f->grdTable->Row(), 1);
        f->cmdSave->click();
    });
    vb::showModal(&w);
    EXPECT_EQ(w.Film1(), 4);
    EXPECT_EQ(w.Film2(), 7);
}

// The fee box writes into the amount column of the charge grid's current row, here row 2. It needs
// only a grid with the charge line's cells, no entry window.
TEST(DoctorsFeeBox, LettersAreRefusedAndANumberGoesToTheAmountWithTwoDecimals) {
    vb::FlexGrid lines;
    lines.setCols(charges::ChargeLineCells);
    lines.setRows(3);
    lines.setRow(2);
    frmPF box(&lines);
    support::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    dlg.onModal([](QWidget* win) {
        auto* pf = static_cast<frmPF*>(win);
        support::typeInto(pf->Text1, QStringLiteral("abc"));
        pf->cmdOK->click();
        EXPECT_TRUE(pf->isVisible());
        pf->Text1->clear();
        support::typeInto(pf->Text1, QStringLiteral("350"));
        QTest::keyClick(pf->Text1, Qt::Key_Return);
        EXPECT_FALSE(pf->isVisible());
    });
    vb::showModal(&box);
    // Exactly one message: the letters' refusal. The accepted 350 raises none, and it is stored
    // with two decimals.
    EXPECT_EQ(dlg.messages(), (std::vector<QString>{QStringLiteral("EnterNumeric Value")}));
    EXPECT_EQ(lines.TextMatrix(2, charges::colAmount), "350.00");
}

// What is no amount of money is refused by the box: "inf" or an exponent as no number, a
// negative or too large fee by the box's name.
TEST(DoctorsFeeBox, RefusesWhatIsNoFeeInRange) {
    // A null message means the range message below is expected. Words that parse as no number get
    // "EnterNumeric Value" instead.
    struct Case {
        const char* typed;
        const char* message;
    };
    const QString range = QStringLiteral("PF Fee: please enter an amount from 0.00 to 9,999,999.99.");
    // "inf", "nan" and an exponent are refused as no number, though a general number parser would
    // take them. -100 and 10,000,000 parse but fall outside 0.00 to 9,999,999.99.
    for (const Case& c : {Case{"inf", "EnterNumeric Value"}, Case{"nan", "EnterNumeric Value"}, Case{"1e3", "EnterNumeric Value"},
                          Case{"-100", nullptr}, Case{"10,000,000", nullptr}}) {
        vb::FlexGrid lines;
        lines.setCols(charges::ChargeLineCells);
        lines.setRows(2);
        lines.setRow(1);
        frmPF box(&lines);
        box.show();
        support::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        support::typeInto(box.Text1, QString::fromLatin1(c.typed));
        box.cmdOK->click();
        EXPECT_EQ(dlg.lastMessage(), c.message ? QString::fromLatin1(c.message) : range) << c.typed;
        EXPECT_TRUE(box.isVisible()) << c.typed;
        // On every refusal the amount cell of the current row stays empty and the box stays open.
        EXPECT_EQ(lines.TextMatrix(1, charges::colAmount), "") << c.typed;
    }
}

// The box swallows both Escape and the close event, so only an accepted fee closes it. "1,500" is
// read with its thousands separator as 1500.00.
TEST(DoctorsFeeBox, EscapeAndTheCloseBoxDoNotCloseIt) {
    vb::FlexGrid lines;
    lines.setCols(charges::ChargeLineCells);
    frmPF box(&lines);
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    box.close();
    EXPECT_TRUE(box.isVisible());
    support::typeInto(box.Text1, QStringLiteral("1,500"));
    box.cmdOK->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(lines.TextMatrix(1, charges::colAmount), "1500.00");
}
