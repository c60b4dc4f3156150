#pragma once
// The patient's ledger as its print reads it: the rows of RADIOLOGY..spOB_PatientLedger, each with
// the entry laid out as the printed lines of fixed-width columns.
#include "db/Recordset.h"

#include <QVariantList>

namespace db { class Connection; }

namespace cash {

// The procedure's entries (values as the print passes them), each with Line: date, reference,
// particulars, charges, credits and balance in fixed-width columns, for a print of thousands of
// entries that lays out as quickly as plain lines do. Particulars longer than their column go on
// under it, on lines of their own: never cut off, whatever the database gives.
db::Recordset PatientLedgerRows(db::Connection& conn, const QVariantList& arguments);

}  // namespace cash
