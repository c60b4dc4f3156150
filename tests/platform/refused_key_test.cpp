// A character a number cell does not take is not dropped unseen: the cell shows a note naming it.
#include "vb/CellEditor.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(RefusedKey, ALetterTypedIntoAnAmountIsNamedNotDroppedSilently) {
    // Each case gives the cell's filter, the keys typed, the text the box should keep and the one
    // character it should refuse.
    struct Case {
        vb::CellEditor::Filter filter;
        const char* typed;
        const char* kept;
        const char* refused;  // "" when every key is taken
    };
    using F = vb::CellEditor::Filter;
    // For example, under Number the keys "4O00" leave "400" and the note names "O", while "12.50"
    // is kept whole and no note is checked.
    for (const Case& c : {Case{F::Number, "4O00", "400", "O"}, Case{F::Number, "1,500", "1500", ","},
                          Case{F::Count, "2x", "2", "x"}, Case{F::Digits, "1.5", "15", "."}, Case{F::Number, "12.50", "12.50", ""}}) {
        SCOPED_TRACE(c.typed);
        QWidget w;
        // The grid and the line edit are parented to w, so both go when w is destroyed at the end
        // of each case.
        auto* grid = new vb::FlexGrid(&w);
        grid->setRows(3);
        grid->setCols(3);
        auto* box = new QLineEdit(grid->viewport());
        vb::CellEditor editor(grid, box);
        // Every column gets the case's filter, whatever the argument.
        editor.filterOf = [&](int) { return c.filter; };
        (new QVBoxLayout(&w))->addWidget(grid);
        w.show();
        // If the window never becomes active, the ASSERT ends the whole test here rather than just
        // this case.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        editor.open(1, 1, QString());
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept));
        if (*c.refused) {
            const QString note = vb::refusedKeyNote();
            // The refused character must appear in double quotes, e.g. "O" for the first case.
            EXPECT_TRUE(note.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.refused)))) << note.toStdString();
        }
    }
}
