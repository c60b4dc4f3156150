#pragma once
// Driving the film windows as a user does: picking a patient and a request, typing counts.
#include "FilmSession.h"

#include "films/frmFilmsUsedEntry.h"
#include "films/frmRequestFile.h"
#include "films/frmRequestMaster.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace filmtest {

// In the patient list: searches by last name and selects the patient of that hospital number.
inline void pickPatient(QWidget* window, const QString& lastName, const QString& hospNum) {
    auto* w = qobject_cast<frmRequestMaster*>(window);
    ASSERT_NE(w, nullptr) << window->objectName().toStdString();
    support::typeInto(w->txtSearch, lastName);
    support::pressKey(w->txtSearch, Qt::Key_Return);
    const int row = rowWith(w->grid(), 1, hospNum);
    ASSERT_GT(row, 0) << hospNum.toStdString();
    w->grid()->setRow(row);
    w->cmdSelect->click();
}

// In a patient's requests: selects the request.
inline void pickRequest(QWidget* window, const QString& requestNum) {
    auto* w = qobject_cast<frmRequestFile*>(window);
    ASSERT_NE(w, nullptr) << window->objectName().toStdString();
    const int row = rowWith(w->grid(), 1, requestNum);
    ASSERT_GT(row, 0) << requestNum.toStdString();
    w->grid()->setRow(row);
    w->cmdSelect->click();
}

// In a film dialog: types each count into its row through the floating box (Enter moves down).
inline void typeCounts(films::FilmCountDialog* w, const QStringList& counts) {
    w->grdTable->setRow(1);
    emit w->grdTable->Click();
    for (const QString& c : counts) {
        if (c.isEmpty()) support::pressKey(w->txtEntry, Qt::Key_Backspace);  // the selected count goes
        QTest::keyClicks(w->txtEntry, c);
        support::pressKey(w->txtEntry, Qt::Key_Return);
    }
}

inline QStringList countColumn(films::FilmCountDialog* w) {
    QStringList out;
    for (int r = 1; r <= 7; ++r) out << w->grdTable->TextMatrix(r, 2);
    return out;
}

}  // namespace filmtest
