#pragma once
// A logged-in run of the program on a fresh embedded database: the login, the search and supply
// components and the section's globals, as the start-up sets them. A second connection arranges
// and checks rows, as another workstation would.
#include "support/TestDatabase.h"

#include <QString>
#include <memory>
#include <vector>

namespace requests_test {

class Session {
public:
    explicit Session(hospital::Data data = hospital::Data::Demo);
    ~Session();

    // Runs hospital-dialect statements on the checking connection (';' at line ends separates them).
    void exec(const QString& text);
    db::Recordset query(const QString& text, const QVariantList& values = {});
    QString scalar(const QString& text, const QVariantList& values = {});
    // Every statement the program sent on the login's connection, rendered.
    const std::vector<QString>& sent() const { return db.sent(); }
    void clearSent() { db.clearSent(); }
    // The statements sent whose text begins with `prefix` (case-insensitive).
    std::vector<QString> sentStarting(const QString& prefix) const;

    support::TestDatabase db;
    std::unique_ptr<db::Connection> checker;
};

}  // namespace requests_test
