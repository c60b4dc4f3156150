#pragma once
#include "db/Recordset.h"
#include "db/Statement.h"

// The lookups the program keeps for its whole run, each created on first use on the login's
// connection (and made again on the new one when an unlock replaced the login).
class clsRadioRevenueCode;
class clsLoadExam;

clsRadioRevenueCode& RevenueCodeLookup();
clsLoadExam& ExamLookup();

// Runs a pick list's statement on the login's connection under the wait cursor.
db::Recordset openWaiting(const db::Statement& statement);
