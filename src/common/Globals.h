#pragma once
// The program's session: the logged-in user (and through it the connection), the section's values
// the start-up reads, and the outside components. There is one session in a run; the start-up
// fills it after a login (shell::startSession) and shell::releaseSession empties it again.
//
// A window never finds its inputs here: what one window hands to the next (a request number, a
// report code, a hospital number) is given to that window when it is opened, as arguments of its
// constructor or of the road that shows it.
#include <QString>
#include <memory>

namespace TALVOR_User { class clsCurrentUser; }
namespace Ferrago { class clsFerrago; }
namespace Morvane { class clsCodeSearch; }
namespace Wellumar { class clsListDrugs; }
namespace Ostravin { class clsDrug; }
namespace db { class Connection; }

struct Session {
    Session();
    ~Session();
    Session(Session&&) noexcept;
    Session& operator=(Session&&) noexcept;

    // The login; its connection is the connection of the session.
    std::unique_ptr<TALVOR_User::clsCurrentUser> CurrentUser;

    // The outside components, handed the login's connection.
    std::unique_ptr<Ferrago::clsFerrago> PatientSearch;
    std::unique_ptr<Wellumar::clsListDrugs> SupplyList;
    std::unique_ptr<Ostravin::clsDrug> DrugInfo;
    std::unique_ptr<Morvane::clsCodeSearch> CodeSearch;

    // The section and the hospital.
    QString DeptRevenueID;       // "WC"
    QString HospitalName;
    QString HospitalAddress;
    QString HospitalTitle;
    QString ClientName;
    bool IncludeDoctorFee = false;
    QString DefaultRadiologistCode;
    QString DefaultRadiologistName;
    QString DeptPasswordCode;
    QString DepartmentName;
    QString DepartmentNumber;

    // False after the login, true once the pending nursing requests were listed in this run: from
    // then on every in-patient save reports its lines to the nursing station.
    bool NursingRequestFlag = false;
};

// The session of this run.
Session& session();

// The connection of the logged-in user: CurrentUser.SQLConnection.
db::Connection& SQLConnection();

