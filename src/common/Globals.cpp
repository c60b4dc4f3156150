#include "Globals.h"

#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "db/Error.h"

std::unique_ptr<TALVOR_User::clsCurrentUser> CurrentUser;
std::unique_ptr<Ferrago::clsFerrago> PatientSearch;
std::unique_ptr<Wellumar::clsListDrugs> SupplyList;
std::unique_ptr<Ostravin::clsDrug> DrugInfo;
std::unique_ptr<Morvane::clsCodeSearch> CodeSearch;

db::Connection& SQLConnection() {
    if (!CurrentUser || !CurrentUser->SQLConnection()) throw db::Error(QStringLiteral("Nobody is logged in: there is no database connection."), db::ErrorKind::Unavailable);
    return *CurrentUser->SQLConnection();
}

QString DeptRevenueID;
QString HospitalName;
QString HospitalAddress;
QString HospitalTitle;
QString ClientName;
bool IncludeDoctorFee = false;
QString DefaultRadiologistCode;
QString DefaultRadiologistName;
QString NursingRequestFlag;
QString DeptPasswordCode;
QString DepartmentName;
QString DepartmentNumber;
QString CurrentResultRequestNum;
QString ResultFormType;
QString ResultSectionID;
QString PreviousResultHospNum;
