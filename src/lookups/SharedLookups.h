#pragma once
#include "db/Recordset.h"
#include "db/Statement.h"

// The lookups the program keeps for its whole run, each created on first use.
class clsRadioRevenueCode;
class clsLoadExam;

clsRadioRevenueCode& RevenueCodeLookup();
clsLoadExam& ExamLookup();

// Runs a pick list's statement on the login's connection under the wait cursor.
db::Recordset openWaiting(const db::Statement& statement);
