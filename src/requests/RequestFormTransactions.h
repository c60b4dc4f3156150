#pragma once
// The section's transactions whose request forms can be printed, and the printed mark of their
// rows: the request lines of a charge slip, or the cash assessments of a paid transaction (whose
// reference is its OR number).
#include "db/Recordset.h"
#include "db/Statement.h"

namespace db { class Connection; }

class RequestFormTransactions {
public:
    explicit RequestFormTransactions(db::Connection& connection) : connection_(connection) {}

    // "Radiology..spOB_RequestTransaction": the transactions of a revenue code.
    static db::Statement ListStatement(const QString& revenueId);
    // The update that marks the still unprinted rows of one transaction printed ("Y").
    static db::Statement MarkPrintedStatement(const QString& hospNum, const QString& reference);

    db::Recordset List(const QString& revenueId) const;
    void MarkPrinted(const QString& hospNum, const QString& reference) const;

private:
    db::Connection& connection_;
};
