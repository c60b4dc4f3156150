#pragma once
// A logged-in user on a fresh embedded database, the server's clock fixed, and the statements
// the program sends recorded apart from those the test arranges and checks with.
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Procedures.h"
#include "report/Document.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace nursingtest {

// The server's "now" of every test: the afternoon of 10/16/2024.
inline QDateTime serverToday() { return QDateTime(QDate(2024, 10, 16), QTime(15, 0)); }

class Fixture : public ::testing::Test {
protected:
    explicit Fixture(hospital::Data data = hospital::Data::SchemaOnly) : db(data) {}

    void SetUp() override {
        db::setServerClock([] { return serverToday(); });
        auto conn = db.openAnother();
        auto sent = sent_;
        conn->setObserver([sent](const db::Statement& s) { sent->push_back(s.render()); });
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("NPADILLA"), QStringLiteral("E1021"),
                                                            QStringLiteral("NORMA PADILLA"), QStringLiteral("NP"));
        ::session().DeptRevenueID = QStringLiteral("WC");
        ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
        ::session().HospitalAddress = QStringLiteral("114 Kalinaw Avenue, Marisol City");
        ::session().NursingRequestFlag = false;
        report::setLastDocument(nullptr);
    }

    void TearDown() override {
        ::session().CurrentUser.reset();
        db::setServerClock({});
        ::session().HospitalName.clear();
        ::session().HospitalAddress.clear();
        report::setLastDocument(nullptr);
    }

    // What the alarm's check counts for the section.
    int pendingCount() {
        db::Recordset rs = db.conn().open(db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")}));
        return int(rs.number(QStringLiteral("TotalPending")));
    }

    // The statements the program sent whose text begins with `prefix` (case-insensitive).
    std::vector<QString> sentStarting(const QString& prefix) const {
        std::vector<QString> out;
        for (const QString& s : *sent_)
            if (s.startsWith(prefix, Qt::CaseInsensitive)) out.push_back(s);
        return out;
    }
    const std::vector<QString>& sent() const { return *sent_; }
    void clearSent() { sent_->clear(); }

    // The text of the report printed last, all pages.
    static QString printedText() {
        auto doc = report::lastDocument();
        return doc ? doc->pageTexts().join(QStringLiteral("\n")) : QString();
    }

    // The data row of a grid whose column `col` holds `text`; -1 when none does.
    static int rowWith(const vb::FlexGrid* grid, int col, const QString& text) {
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == text) return r;
        return -1;
    }

    support::TestDatabase db;
    std::shared_ptr<std::vector<QString>> sent_ = std::make_shared<std::vector<QString>>();
};

}  // namespace nursingtest
