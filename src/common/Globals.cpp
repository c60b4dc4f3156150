#include "Globals.h"

#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "db/Error.h"

Session::Session() = default;
Session::~Session() = default;
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;

namespace {
Session theSession;
}  // namespace

Session& session() { return theSession; }

db::Connection& SQLConnection() {
    if (!CurrentUser || !CurrentUser->SQLConnection()) throw db::Error(QStringLiteral("Nobody is logged in: there is no database connection."), db::ErrorKind::Unavailable);
    return *CurrentUser->SQLConnection();
}

std::unique_ptr<TALVOR_User::clsCurrentUser>& CurrentUser = theSession.CurrentUser;
std::unique_ptr<Ferrago::clsFerrago>& PatientSearch = theSession.PatientSearch;
std::unique_ptr<Wellumar::clsListDrugs>& SupplyList = theSession.SupplyList;
std::unique_ptr<Ostravin::clsDrug>& DrugInfo = theSession.DrugInfo;
std::unique_ptr<Morvane::clsCodeSearch>& CodeSearch = theSession.CodeSearch;
QString& DeptRevenueID = theSession.DeptRevenueID;
QString& HospitalName = theSession.HospitalName;
QString& HospitalAddress = theSession.HospitalAddress;
QString& HospitalTitle = theSession.HospitalTitle;
QString& ClientName = theSession.ClientName;
bool& IncludeDoctorFee = theSession.IncludeDoctorFee;
QString& DefaultRadiologistCode = theSession.DefaultRadiologistCode;
QString& DefaultRadiologistName = theSession.DefaultRadiologistName;
QString& NursingRequestFlag = theSession.NursingRequestFlag;
QString& DeptPasswordCode = theSession.DeptPasswordCode;
QString& DepartmentName = theSession.DepartmentName;
QString& DepartmentNumber = theSession.DepartmentNumber;
