#pragma once
// A logged-in run on a fresh embedded database with the demo data, started as the program starts
// a session; a second connection arranges and checks rows as another workstation would. Used by
// the film and master tests.
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "shell/StartUp.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace filmtest {

class FilmSession : public ::testing::Test {
protected:
    FilmSession() : db(hospital::Data::Demo) {
        CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(db.takeConnection(), QStringLiteral("NPADILLA"), QStringLiteral("E1021"),
                                                            QStringLiteral("PADILLA, NORMA"), QStringLiteral("NP"));
        shell::createComponents();
        const QString stop = shell::startSession(*CurrentUser->SQLConnection());
        EXPECT_TRUE(stop.isEmpty()) << stop.toStdString();
        DepartmentName.clear();
        DepartmentNumber.clear();
        checker = db.openAnother();
        db.clearSent();
    }
    ~FilmSession() override { shell::releaseSession(); }

    db::Recordset query(const QString& text, const QVariantList& values = {}) { return checker->open(db::sql(text, values)); }
    QString scalar(const QString& text, const QVariantList& values = {}) {
        db::Recordset rs = query(text, values);
        return rs.eof() ? QString() : rs.text(0);
    }
    void exec(const QString& text, const QVariantList& values = {}) { checker->execute(db::sql(text, values)); }
    // The statements the program sent whose text begins with `prefix` (case-insensitive).
    std::vector<QString> sentStarting(const QString& prefix) const {
        std::vector<QString> out;
        for (const QString& s : db.sent())
            if (s.startsWith(prefix, Qt::CaseInsensitive)) out.push_back(s);
        return out;
    }

    support::TestDatabase db;
    std::unique_ptr<db::Connection> checker;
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
