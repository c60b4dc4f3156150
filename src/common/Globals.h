#pragma once
// Program-wide globals of the module Globals, set by the start-up and by the main window.
#include <QString>
#include <memory>

namespace TALVOR_User { class clsCurrentUser; }
namespace Ferrago { class clsFerrago; }
namespace Morvane { class clsCodeSearch; }
namespace Wellumar { class clsListDrugs; }
namespace Ostravin { class clsDrug; }
namespace db { class Connection; }

extern std::unique_ptr<TALVOR_User::clsCurrentUser> CurrentUser;
extern std::unique_ptr<Ferrago::clsFerrago> PatientSearch;
extern std::unique_ptr<Wellumar::clsListDrugs> SupplyList;
extern std::unique_ptr<Ostravin::clsDrug> DrugInfo;
extern std::unique_ptr<Morvane::clsCodeSearch> CodeSearch;

// The connection of the logged-in user: CurrentUser.SQLConnection.
db::Connection& SQLConnection();

extern QString DeptRevenueID;       // "WC"
extern QString HospitalName;
extern QString HospitalAddress;
extern QString HospitalTitle;
extern QString ClientName;
extern bool IncludeDoctorFee;
extern QString DefaultRadiologistCode;
extern QString DefaultRadiologistName;
extern QString NursingRequestFlag;  // "0" after the login, "1" once the pending list was loaded
extern QString DeptPasswordCode;
extern QString DepartmentName;
extern QString DepartmentNumber;

// The formatted result being entered.
extern QString CurrentResultRequestNum;
extern QString ResultFormType;
extern QString ResultSectionID;
extern QString PreviousResultHospNum;
