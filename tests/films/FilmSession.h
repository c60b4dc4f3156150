#pragma once
// A logged-in run on a fresh embedded database with the demo data, started as the program starts
// a session; a second connection arranges and checks rows as another workstation would. Used by
// the film and master tests.
#include "common/Globals.h"
#include "db/Connection.h"
#include "shell/StartUp.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <gtest/gtest.h>

namespace filmtest {

// The film and master tests work on the demo's patients, requests, films and masters, as a user
// of the section's encoders.
class FilmSession : public ::testing::Test {
protected:
    FilmSession()
        : session({}, hospital::Data::Demo,
                  {QStringLiteral("NPADILLA"), QStringLiteral("E1021"), QStringLiteral("PADILLA, NORMA"), QStringLiteral("NP")}),
          db(session.db) {}

    db::Recordset query(const QString& text, const QVariantList& values = {}) { return session.query(text, values); }
    QString scalar(const QString& text, const QVariantList& values = {}) { return session.scalar(text, values); }
    void exec(const QString& text) { session.exec(text); }
    std::vector<QString> sentStarting(const QString& prefix) const { return session.sentStarting(prefix); }

    support::Session session;
    support::TestDatabase& db;
    support::ScriptedDialogs dialogs;
};

// Shows the window and makes it the active one, so that focus moves as it does for a user.
inline void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// The data row of a grid whose column `col` holds `text`; -1 when none.
inline int rowWith(vb::FlexGrid* grid, int col, const QString& text) {
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text) return r;
    return -1;
}

}  // namespace filmtest
