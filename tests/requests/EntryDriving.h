#pragma once
// Driving the request-entry windows as a user does: picking in the components' lists, typing
// into the grid's editor.
#include "charges/ChargeEntryWindow.h"
#include "support/Printing.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <ostream>

namespace requests_test {

// Picks the row of a component's list window that holds `code` in any column.
inline void pickRow(QWidget* list, const QString& code) {
    auto* grid = list->findChild<vb::FlexGrid*>(QStringLiteral("grdList"));
    ASSERT_NE(grid, nullptr) << "no list grid in " << list->objectName().toStdString();
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c = 1; c < grid->Cols(); ++c)
            if (grid->TextMatrix(r, c) == code) {
                grid->setRow(r);
                support::find<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
                return;
            }
    QString shown;
    for (int r = 1; r < grid->Rows() && r < 30; ++r) shown += grid->TextMatrix(r, 1) + QLatin1Char(' ');
    FAIL() << "no row " << code.toStdString() << " in the list: " << shown.toStdString();
}

// The grid's editor, typed into as a user types.
struct Typist {
    charges::ChargeEntryWindow& w;
    void type(const QString& text) const {
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, text);
    }
    void enter() const { QTest::keyClick(w.txtEntry, Qt::Key_Return); }
    void typeEnter(const QString& text) const {
        type(text);
        enter();
    }
    // A line typed as the user types it: its department, its code, then its quantity (or a
    // doctor's fee), each followed by Enter, the cursor moving on by itself.
    void typeLine(const QString& department, const QString& code, const QString& quantityOrFee) const {
        ASSERT_EQ(col(), charges::colDepartment);
        typeEnter(department);
        ASSERT_EQ(col(), charges::colCode);
        typeEnter(code);
        typeEnter(quantityOrFee);
    }
    int row() const { return w.grdTable->Row(); }
    int col() const { return w.grdTable->Col(); }
    QString cell(int row, int col) const { return w.grdTable->TextMatrix(row, col); }
};

}  // namespace requests_test
