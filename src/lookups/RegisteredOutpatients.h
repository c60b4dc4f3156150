#pragma once
// The registered out-patients statement, shared by the pick list frmRegisteredOPD and the
// out-patient lookup clsOutpatientSearch.
#include "db/Statement.h"

namespace RegisteredOutpatients {

enum class Registrations { All, CurrentOnly };
// The kinds of search, in the order the pick list offers them.
enum class SearchBy { LastName = 0, AdmissionNumber = 1 };

// RADIOLOGY..spGlobal_RegisteredOPD: "1" current registrations only, "0" all; search type "0" by
// last name, "1" by admission number; then the searched text.
db::Statement List(Registrations registrations, SearchBy by, const QString& text);

}  // namespace RegisteredOutpatients
