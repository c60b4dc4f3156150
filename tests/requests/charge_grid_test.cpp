// The charge grid: editing scheme, key filters, moves, totals and the duplicate scan.
#include "common/Globals.h"
#include "charges/ChargeGrid.h"
#include "support/ScriptedDialogs.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QLineEdit>
#include <QMap>
#include <QVBoxLayout>

using namespace charges;

namespace {

// A host window holding the grid's controls, as the entry windows do.
struct GridHost {
    // The section's department is set before the grid is built, since entering the first line's
    // Department fills it from DeptRevenueID, here WC.
    explicit GridHost(ChargeGrid::Style style = ChargeGrid::inPatientStyle()) {
        ::session().DeptRevenueID = QStringLiteral("WC");
        window.resize(700, 300);
        grid = new vb::FlexGrid(&window);
        editor = new QLineEdit(&window);
        total = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(total);
        lines = new ChargeGrid(grid, editor, total, style, &window);
        // isFixedRate counts its calls so a test can see the grid asked, and answers fixed for
        // every code not put into notFixed.
        lines->isFixedRate = [this](const QString& code) {
            ++fixedRateQueries;
            return !notFixed.contains(code);
        };
        // Each call is logged as department/text. A known code fills exam, price and the can-edit
        // flag (Y only for codes in notFixed) and marks the line looked up before moving on. An
        // unknown code returns without moving, so the cursor stays; any other column just moves
        // on.
        lines->processCellEntry = [this](const QString& text, const QString& dept) {
            lookups << dept + QLatin1Char('/') + text;
            if (lines->col() == colCode && prices.contains(text)) {
                const int r = lines->row();
                lines->setCell(r, colExam, QStringLiteral("EXAM ") + text);
                lines->setCell(r, colPrice, prices[text]);
                lines->setCell(r, colCanEdit, notFixed.contains(text) ? QStringLiteral("Y") : QStringLiteral("N"));
                lines->markLookedUp(r);
            } else if (lines->col() == colCode) {
                return;  // an unknown code: the cursor stays
            }
            lines->moveOn();
        };
        lines->InitGrid();
        window.show();
    }

    void type(const QString& text) { QTest::keyClicks(editor, text); }
    void enter() { QTest::keyClick(editor, Qt::Key_Return); }
    // Department, code, quantity of a new line, as the user types them.
    void addLine(const QString& code, const QString& quantity = QString()) {
        enter();  // Department confirmed
        // Selecting all first makes the typed code or quantity replace what the editor opened
        // with; an empty quantity leaves the cell's default in place.
        editor->selectAll();
        type(code);
        enter();
        if (!quantity.isEmpty()) {
            editor->selectAll();
            type(quantity);
        }
        enter();
    }

    QWidget window;
    vb::FlexGrid* grid;
    QLineEdit* editor;
    QLineEdit* total;
    ChargeGrid* lines;
    QSet<QString> notFixed;
    // Only these three codes are priced; any other code is unknown to the host's lookup.
    QMap<QString, QString> prices{{QStringLiteral("US01"), QStringLiteral("1000.00")},
                                  {QStringLiteral("US02"), QStringLiteral("250.00")},
                                  {QStringLiteral("US09"), QStringLiteral("800.00")}};
    QStringList lookups;
    int fixedRateQueries = 0;
};

}  // namespace

TEST(ChargeGrid, SetUpGivesTheLineShapeHeadersAndColumnTables) {
    GridHost h;
    // There are 21 columns and 2 rows: the header and one empty line. isColumnHidden takes the
    // model's column, which, like the model index in the last test, sits one below the grid's
    // column number.
    EXPECT_EQ(h.grid->Cols(), 21);
    EXPECT_EQ(h.grid->Rows(), 2);
    EXPECT_EQ(h.grid->TextMatrix(0, colDepartment), "Department");
    EXPECT_EQ(h.grid->TextMatrix(0, colAmount), "Amount");
    EXPECT_EQ(h.grid->TextMatrix(0, colInventoryCode), "inventory code");
    EXPECT_EQ(h.grid->ColWidth(colExam), 3000);
    EXPECT_TRUE(h.grid->isColumnHidden(colCanEdit - 1));
    // Only Department, Code and Quantity start unlocked; every other column of the line is locked.
    for (int c = 1; c < ChargeLineCells; ++c)
        EXPECT_EQ(bool(h.lines->ColumnLocked[size_t(c)]), !(c == colDepartment || c == colCode || c == colQuantity))
            << "column " << c;
    // Department and Code are looked up on Enter, Quantity is not, which is why the lookup log
    // never holds a quantity.
    EXPECT_TRUE(h.lines->ColumnLookup[colDepartment] && h.lines->ColumnLookup[colCode]);
    EXPECT_FALSE(h.lines->ColumnLookup[colQuantity]);
    EXPECT_EQ(h.total->text(), "0.00");
}

TEST(ChargeGrid, EnteringTheFirstCellOpensTheEditorOnTheSectionsDepartment) {
    GridHost h;
    h.lines->EnterCell();
    EXPECT_TRUE(h.editor->isVisible());
    EXPECT_EQ(h.editor->text(), "WC");
    EXPECT_EQ(h.grid->TextMatrix(1, colDepartment), "WC");
}

// filterKey returns the key to insert, or 0 to drop it. UnsignedNumber drops minus and letters but
// lets plus, the point, space and backspace (8) through. SignedNumber also takes minus, and
// NoFilter passes everything.
TEST(ChargeGrid, KeyFiltersByColumnKind) {
    struct Case { int kind; char typed; int expected; };
    const Case cases[] = {
        {ChargeGrid::UpperCase, 'a', 'A'},   {ChargeGrid::UpperCase, '5', '5'},   {ChargeGrid::UnsignedNumber, '-', 0},
        {ChargeGrid::UnsignedNumber, '+', '+'}, {ChargeGrid::UnsignedNumber, '.', '.'}, {ChargeGrid::UnsignedNumber, 'x', 0},
        {ChargeGrid::SignedNumber, '-', '-'}, {ChargeGrid::SignedNumber, 'e', 0},  {ChargeGrid::NoFilter, 'q', 'q'},
        {ChargeGrid::UnsignedNumber, ' ', ' '}, {ChargeGrid::UnsignedNumber, 8, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChargeGrid::filterKey(c.typed, c.kind), c.expected) << "kind " << c.kind << " key " << int(c.typed);
}

// The code column upper-cases as it is typed, so "us0" is already US0 in the cell before Enter. In
// Quantity both the minus and the x are dropped, and only 2 reaches the cell.
TEST(ChargeGrid, TypedTextGoesIntoTheCellUpperCasedAndFiltered) {
    GridHost h;
    h.lines->EnterCell();
    h.enter();  // department
    h.type(QStringLiteral("us0"));
    EXPECT_EQ(h.grid->TextMatrix(1, colCode), "US0");
    h.type(QStringLiteral("1"));
    h.enter();
    ASSERT_EQ(h.lines->col(), colQuantity);
    h.editor->selectAll();
    h.type(QStringLiteral("-2x"));
    EXPECT_EQ(h.grid->TextMatrix(1, colQuantity), "2");
}

// The log holds the department's own lookup, WC/WC, then WC/US01. The quantity defaults to 1, so
// the amount is 1 × 1000.00, and the grid adds row 2 with the editor on its Department.
TEST(ChargeGrid, ANewExaminationLineRunsDepartmentCodeQuantityThenTheNextLine) {
    GridHost h;
    h.lines->EnterCell();
    h.addLine(QStringLiteral("US01"));
    EXPECT_EQ(h.lookups, (QStringList{"WC/WC", "WC/US01"}));
    EXPECT_EQ(h.grid->TextMatrix(1, colQuantity), "1");
    EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "1000.00");
    EXPECT_EQ(h.total->text(), "1000.00");
    // A fixed-rate line passes over Amount: the editor stands on the next line's Department.
    EXPECT_EQ(h.grid->Rows(), 3);
    EXPECT_EQ(h.lines->row(), 2);
    EXPECT_EQ(h.lines->col(), colDepartment);
    EXPECT_TRUE(h.lines->editorOpen());
}

// In the in-patient style both a typed 0 and an empty quantity are confirmed as 1, keeping the
// amount equal to the price, 250.00.
TEST(ChargeGrid, ZeroOrEmptyQuantityBecomesOneAndTheAmountFollowsThePrice) {
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("")}) {
        GridHost h;
        h.lines->EnterCell();
        h.enter();
        h.editor->selectAll();
        h.type(QStringLiteral("US02"));
        h.enter();
        h.editor->clear();
        h.type(typed);
        h.enter();
        EXPECT_EQ(h.grid->TextMatrix(1, colQuantity), "1") << typed.toStdString();
        EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "250.00");
    }
}

// After 3 × 250.00 = 750.00, returning to Quantity at once resets editor and cell to 1. The amount
// and the total stay 750.00 until Enter recomputes them as 1 × 250.00.
TEST(ChargeGrid, ReenteringTheQuantityShowsOneAndKeepsTheAmountUntilEnter) {
    GridHost h;
    h.lines->EnterCell();
    h.addLine(QStringLiteral("US02"), QStringLiteral("3"));
    ASSERT_EQ(h.grid->TextMatrix(1, colAmount), "750.00");
    h.lines->goToCell(1, colQuantity);
    EXPECT_EQ(h.editor->text(), "1");
    EXPECT_EQ(h.grid->TextMatrix(1, colQuantity), "1");
    EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "750.00");
    h.enter();
    EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "250.00");
    EXPECT_EQ(h.total->text(), "250.00");
}

// The out-patient style keeps the 3 when the cell is re-entered and accepts 0, giving 0 × 250.00 =
// 0.00.
TEST(ChargeGrid, OutPatientKeepsATypedQuantityAndAZero) {
    GridHost h(ChargeGrid::outPatientStyle());
    h.lines->EnterCell();
    h.addLine(QStringLiteral("US02"), QStringLiteral("3"));
    h.lines->goToCell(1, colQuantity);
    EXPECT_EQ(h.editor->text(), "3");
    h.editor->selectAll();
    h.type(QStringLiteral("0"));
    h.enter();
    EXPECT_EQ(h.grid->TextMatrix(1, colQuantity), "0");
    EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "0.00");
}

// In the in-patient style, stepping onto a Department held by another department writes the
// section's WC back into editor and cell. The out-patient style shows PH as it stands.
TEST(ChargeGrid, ClickingTheDepartmentOfAnotherDepartmentsLineSetsItBackToTheSection) {
    GridHost h;
    h.grid->setTextMatrix(1, colDepartment, QStringLiteral("PH"));
    h.lines->goToCell(1, colDepartment);
    EXPECT_EQ(h.editor->text(), "WC");
    EXPECT_EQ(h.grid->TextMatrix(1, colDepartment), "WC");

    GridHost out(ChargeGrid::outPatientStyle());
    out.grid->setTextMatrix(1, colDepartment, QStringLiteral("PH"));
    out.lines->goToCell(1, colDepartment);
    EXPECT_EQ(out.editor->text(), "PH");
}

// US09 is not fixed-rate, so after its lookup the cursor stops on Amount instead of passing over
// it. The 12.5 typed is written with two decimals, becomes the total, and Enter moves to the next
// line's Department.
TEST(ChargeGrid, AmountOfAnEditableLineTakesTheEditorAndIsWrittenWithTwoDecimals) {
    GridHost h;
    h.notFixed << QStringLiteral("US09");
    h.lines->EnterCell();
    h.addLine(QStringLiteral("US09"));
    ASSERT_EQ(h.lines->col(), colAmount);
    EXPECT_FALSE(h.lines->ColumnLocked[colAmount]);
    h.editor->selectAll();
    h.type(QStringLiteral("12.5"));
    h.enter();
    EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "12.50");
    EXPECT_EQ(h.total->text(), "12.50");
    EXPECT_EQ(h.lines->row(), 2);
    EXPECT_EQ(h.lines->col(), colDepartment);

    // The Amount column stays open; a fixed-rate line still passes over it.
    h.addLine(QStringLiteral("US01"));
    EXPECT_EQ(h.lines->row(), 3);
    EXPECT_EQ(h.lines->col(), colDepartment);
}

// Price opens the editor only when isFixedRate says no for the line's code: US01 gets none, US09
// gets one. The count shows isFixedRate was consulted at least twice.
TEST(ChargeGrid, PriceTakesTheEditorOnlyForAnItemWhosePriceIsNotFixed) {
    GridHost h;
    h.notFixed << QStringLiteral("US09");
    h.grid->setTextMatrix(1, colCode, QStringLiteral("US01"));
    h.lines->goToCell(1, colPrice);
    EXPECT_FALSE(h.lines->editorOpen());
    h.grid->setTextMatrix(1, colCode, QStringLiteral("US09"));
    h.lines->goToCell(1, colPrice);
    EXPECT_TRUE(h.lines->editorOpen());
    EXPECT_GE(h.fixedRateQueries, 2);
}

// A price typed over is money as every money box reads it: "1,250" is 1250.00, the quantity's
// amount follows; a price with a lost key ("1,2x5") or that is no amount ("1,25") is refused where
// it was typed, never taken as another price.
TEST(ChargeGrid, APriceTypedOverIsReadAsEveryMoneyBoxReadsIt) {
    support::ScriptedDialogs dlg;
    GridHost h;
    h.notFixed << QStringLiteral("US09");
    h.grid->setTextMatrix(1, colCode, QStringLiteral("US09"));
    h.grid->setTextMatrix(1, colPrice, QStringLiteral("400.00"));
    h.grid->setTextMatrix(1, colQuantity, QStringLiteral("2"));
    struct Case {
        const char* typed;
        const char* refusal;
    };
    // Each bad price is refused on Enter with the scripted message and the cursor stays on Price.
    // Escape then puts 400.00 back, so a refused text never replaces the price.
    for (const Case& c : {Case{"1,2x5", "\"x\" could not be typed into this box"},
                          Case{"1,25", "Price: please enter an amount from 0.00 to 9,999,999.99."}}) {
        h.lines->goToCell(1, colPrice);
        ASSERT_TRUE(h.lines->editorOpen());
        h.editor->selectAll();
        h.type(QString::fromLatin1(c.typed));
        dlg.answer(vb::vbOK, QString::fromLatin1(c.refusal));
        h.enter();
        EXPECT_EQ(h.lines->col(), colPrice) << c.typed << " was confirmed";
        QTest::keyClick(h.editor, Qt::Key_Escape);
        EXPECT_EQ(h.grid->TextMatrix(1, colPrice), "400.00") << c.typed;
    }
    h.lines->goToCell(1, colPrice);
    h.editor->selectAll();
    // "1,250" reads as 1250.00, the comma grouping thousands. The amount follows as 2 × 1250.00 =
    // 2500.00, which is also the total since only row 1 holds an amount.
    h.type(QStringLiteral("1,250"));
    h.enter();
    EXPECT_EQ(h.grid->TextMatrix(1, colPrice), "1250.00");
    EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "2500.00");
    EXPECT_EQ(h.total->text(), "2500.00");
}

// A line classed A needs no quantity: entering its Quantity confirms 1 at once, the amount becomes
// 1 × 400.00, and the cursor has already moved on to row 2.
TEST(ChargeGrid, ClassificationAConfirmsTheQuantityAtOne) {
    GridHost h;
    h.grid->setTextMatrix(1, colPrice, QStringLiteral("400.00"));
    h.grid->setTextMatrix(1, colClassification, QStringLiteral("A"));
    h.lines->goToCell(1, colQuantity);
    EXPECT_EQ(h.grid->TextMatrix(1, colQuantity), "1");
    EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "400.00");
    EXPECT_EQ(h.lines->row(), 2);
}

// Escape closes the editor without undoing the typing; the cell keeps the code upper-cased as AB.
TEST(ChargeGrid, EscapeHidesTheEditorAndKeepsTheText) {
    GridHost h;
    h.lines->EnterCell();
    h.enter();
    h.type(QStringLiteral("ab"));
    QTest::keyClick(h.editor, Qt::Key_Escape);
    EXPECT_FALSE(h.editor->isVisible());
    EXPECT_EQ(h.grid->TextMatrix(1, colCode), "AB");
}

// ZZ has no price, so the host's lookup returns without moveOn, and the cursor stays on row 1's
// Code with ZZ kept.
TEST(ChargeGrid, AnUnknownCodeLeavesTheCursorOnTheCode) {
    GridHost h;
    h.lines->EnterCell();
    h.enter();
    h.type(QStringLiteral("ZZ"));
    h.enter();
    EXPECT_EQ(h.lines->row(), 1);
    EXPECT_EQ(h.lines->col(), colCode);
    EXPECT_EQ(h.grid->TextMatrix(1, colCode), "ZZ");
}

// Every row's amount is summed whether or not it has a code, text that is no number adding
// nothing: 100.00 + 0.5 + 0 gives 100.50.
TEST(ChargeGrid, TotalCountsEveryLineAlsoOneWithoutCode) {
    GridHost h;
    h.grid->setRows(4);
    h.grid->setTextMatrix(1, colAmount, QStringLiteral("100.00"));
    h.grid->setTextMatrix(2, colAmount, QStringLiteral("0.5"));
    h.grid->setTextMatrix(3, colAmount, QStringLiteral("abc"));
    h.lines->ComputeTotal();
    EXPECT_EQ(h.total->text(), "100.50");
}

// The scan skips the row it is asked about: US01 asked for row 3 matches row 1, but row 1 asked
// about its own US01 does not. The grid is left with updates enabled.
TEST(ChargeGrid, DuplicateScanLooksAtOtherLinesOnly) {
    GridHost h;
    h.grid->setRows(4);
    h.grid->setTextMatrix(1, colCode, QStringLiteral("US01"));
    h.grid->setTextMatrix(2, colCode, QStringLiteral("US02"));
    EXPECT_TRUE(h.lines->IsDuplicateCode(3, QStringLiteral("US01")));
    EXPECT_FALSE(h.lines->IsDuplicateCode(1, QStringLiteral("US01")));
    EXPECT_FALSE(h.lines->IsDuplicateCode(3, QStringLiteral("US03")));
    EXPECT_TRUE(h.grid->updatesEnabled());
}

TEST(ChargeGrid, TypingOverDepartmentOrCodeMarksTheLineUntilItsNextLookup) {
    GridHost h;
    h.lines->EnterCell();
    h.addLine(QStringLiteral("US01"));
    // A line fresh from its lookup carries no typed mark.
    EXPECT_FALSE(h.lines->typedSinceLookup(1));
    // Typing over the code without Enter.
    h.lines->goToCell(1, colCode);
    h.editor->selectAll();
    h.type(QStringLiteral("US0"));
    QTest::keyClick(h.editor, Qt::Key_Escape);
    // Escape keeps the typed US0, so the line stays marked until markLookedUp clears it.
    EXPECT_TRUE(h.lines->typedSinceLookup(1));
    h.lines->markLookedUp(1);
    EXPECT_FALSE(h.lines->typedSinceLookup(1));
    // Clicking the Department of a line that holds another department's code resets it.
    h.grid->setTextMatrix(1, colDepartment, QStringLiteral("PH"));
    h.lines->goToCell(1, colDepartment);
    // Writing the section back over PH counts as typing and marks the line again.
    EXPECT_TRUE(h.lines->typedSinceLookup(1));
    // Lines written by code carry no mark; entering a cell without typing changes nothing.
    h.grid->setTextMatrix(2, colCode, QStringLiteral("US02"));
    h.lines->goToCell(2, colCode);
    EXPECT_FALSE(h.lines->typedSinceLookup(2));
}

TEST(ChargeGrid, TheAmountCellReadsMoneyAsEveryMoneyBoxAndAnAmountTypedIsWrittenAsMoneyWhicheverWayItIsLeft) {
    // The cycle runs once leaving with Enter and once with Escape. The Amount cell takes any key,
    // so "1,500x" reaches the cell as typed, and Enter refuses it while keeping the editor on
    // Amount. Escape after a refusal restores the amount held before typing, and either way
    // "1,500" ends as 1500.00.
    for (const bool escape : {false, true}) {
        support::ScriptedDialogs dlg;
        GridHost h;
        h.notFixed << QStringLiteral("US09");
        h.lines->EnterCell();
        h.addLine(QStringLiteral("US09"));
        ASSERT_EQ(h.lines->col(), colAmount);
        const QString held = h.grid->TextMatrix(1, colAmount);
        h.editor->selectAll();
        // Any key is taken; what is no amount is refused, never confirmed as another amount.
        h.type(QStringLiteral("1,500x"));
        EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "1,500x");
        dlg.answer(vb::vbOK, QStringLiteral("Amount: please enter an amount from 0.00 to 9,999,999.99."));
        h.enter();
        EXPECT_EQ(h.lines->col(), colAmount) << "the amount was confirmed";
        EXPECT_TRUE(h.editor->isVisible());
        if (escape) {
            // Escape leaves the cell as it was before the typing.
            QTest::keyClick(h.editor, Qt::Key_Escape);
            EXPECT_EQ(h.grid->TextMatrix(1, colAmount), held) << "the refused amount stayed in the cell";
            h.lines->goToCell(1, colAmount);
        }
        h.editor->selectAll();
        h.type(QStringLiteral("1,500"));
        if (escape) QTest::keyClick(h.editor, Qt::Key_Escape);
        else h.enter();
        EXPECT_EQ(h.grid->TextMatrix(1, colAmount), "1500.00") << escape;
        EXPECT_EQ(h.total->text(), "1500.00") << escape;
    }
}

// Sixteen lines leave the editor on row 17's Department. The current cell must intersect the
// viewport. The editor's rectangle, mapped from the host window into viewport coordinates, must
// lie wholly inside it.
TEST(ChargeGrid, ManyLinesScrollWithTheCurrentRowInViewAndTheEditorInsideTheViewport) {
    GridHost h;
    h.lines->EnterCell();
    for (int i = 0; i < 16; ++i) h.addLine(i % 2 ? QStringLiteral("US01") : QStringLiteral("US02"), QStringLiteral("1"));
    ASSERT_EQ(h.lines->row(), 17);
    const QRect viewport = h.grid->viewport()->rect();
    const QModelIndex current = h.grid->model()->index(h.lines->row() - 1, h.lines->col() - 1);
    EXPECT_TRUE(viewport.intersects(h.grid->visualRect(current))) << "the current row is scrolled into view";
    const QRect editorInViewport(h.grid->viewport()->mapFrom(&h.window, h.editor->geometry().topLeft()), h.editor->size());
    EXPECT_TRUE(viewport.contains(editorInViewport)) << "the editor stays off the scroll bars";
    EXPECT_TRUE(h.editor->isVisible());
}
