#pragma once
// The cash list's row of a number, chosen as a double-click chooses it.
#include "cash/frmCashList.h"
#include "vb/FlexGrid.h"

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace cash_test {

inline void chooseCashItem(QWidget* window, const QString& number) {
    auto& list = *static_cast<frmCashList*>(window);
    vb::FlexGrid* g = list.grid();
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 1) == number) {
            g->setRow(r);
            list.grdResult_DblClick();
            return;
        }
    FAIL() << "no cash item " << number.toStdString();
}

}  // namespace cash_test
