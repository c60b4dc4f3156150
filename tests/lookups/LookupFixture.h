#pragma once
// A logged-in user on a fresh embedded database, for the lookups that run on the login's connection.
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

class LookupTest : public ::testing::Test {
protected:
    explicit LookupTest(hospital::Data data = hospital::Data::SchemaOnly) : db(data) {}

    void SetUp() override {
        conn = &db.conn();
        arranger = db.openArranging();
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(db.takeConnection(), QStringLiteral("NORMA"),
                                                             QStringLiteral("E1021"), QStringLiteral("PADILLA, NORMA"),
                                                             QStringLiteral("NEP"));
        ::session().DeptRevenueID = QStringLiteral("WC");
        ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
    }
    void TearDown() override {
        ::session().CurrentUser.reset();
        arranger.reset();
    }

    // Arranges rows (SQLite text, statements separated by ';' at line ends), through a connection
    // of its own so that db.sent() holds only what the code under test sent.
    void exec(const QString& text) {
        for (const QString& part : text.split(QRegularExpression(QStringLiteral(";\\s*(\\n|$)")), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty()) arranger->execute(db::sql(part));
    }
    QString scalar(const QString& text, const QVariantList& values = {}) {
        db::Recordset rs = arranger->open(db::sql(text, values));
        return rs.eof() ? QString() : rs.text(0);
    }
    // The statements sent so far that name this procedure.
    std::vector<QString> sentTo(const QString& procedure) const {
        std::vector<QString> out;
        for (const QString& s : db.sent())
            if (s.startsWith(procedure, Qt::CaseInsensitive)) out.push_back(s);
        return out;
    }

    support::TestDatabase db;
    db::Connection* conn = nullptr;  // the login's, owned by CurrentUser
    std::unique_ptr<db::Connection> arranger;
};
