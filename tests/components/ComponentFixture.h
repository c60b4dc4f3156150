/*
 * Gives each component test a fresh test database, with schema only unless a subclass asks for
 * demo data, and a separate arranging connection for inserting and reading rows. SetUp pins the
 * server clock to 10:00 on one date, and TearDown clears it again.
 */
#pragma once
// A fresh embedded database and a second connection to arrange rows on, for the outside components.
#include "components/ListWindow.h"
#include "db/Connection.h"
#include "db/Procedures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

class ComponentTest : public ::testing::Test {
protected:
    explicit ComponentTest(hospital::Data data = hospital::Data::SchemaOnly) : db(data) {}
    void SetUp() override {
        arranger = db.openArranging();
        db::setServerClock([] { return QDateTime(QDate(2024, 10, 16), QTime(10, 0)); });
    }
    void TearDown() override { db::setServerClock({}); }

    void exec(const QString& text) {
        // A script is cut only at a semicolon that ends a line, and blank parts are skipped, so
        // every part runs as its own statement.
        for (const QString& part : text.split(QRegularExpression(QStringLiteral(";\\s*(\\n|$)")), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty()) arranger->execute(db::sql(part));
    }
    db::Recordset query(const QString& text) { return arranger->open(db::sql(text)); }

    // The list window a component shows.
    static components::ListWindow* list(QWidget* w) {
        auto* l = qobject_cast<components::ListWindow*>(w);
        // Records a failure but still returns null, so a caller that goes on using the result will
        // crash the test there.
        if (!l) ADD_FAILURE() << "not a component list: " << w->objectName().toStdString();
        return l;
    }

    support::TestDatabase db;
    std::unique_ptr<db::Connection> arranger;
};
