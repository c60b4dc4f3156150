#include "StartUp.h"

#include "SectionRecords.h"
#include "assessment/frmPatientList.h"
#include "cash/WalkInRoads.h"
#include "common/Globals.h"
#include "common/StoredProcs.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "db/Connection.h"
#include "log/Log.h"

namespace shell {

void createComponents() {
    CodeSearch.reset();
    PatientSearch = std::make_unique<Ferrago::clsFerrago>();
    SupplyList = std::make_unique<Wellumar::clsListDrugs>();
    DrugInfo = std::make_unique<Ostravin::clsDrug>();
}

void prepareConnection(db::Connection& conn) {
    conn.setCommandTimeout(120);
    conn.setCursorLocation(3);
}

QString startSession(db::Connection& conn) {
    if (!PatientSearch || !SupplyList || !DrugInfo) createComponents();
    prepareConnection(conn);
    {
        applog::Phase phase("hospital record");
        const HospitalRecord info = HospitalRecord::read(conn);
        HospitalName = info.company;
        HospitalAddress = info.address;
        HospitalTitle = info.title;
        ClientName = info.clientName;
    }

    PatientSearch->Initialize_Classes();
    PatientSearch->setInitConnection(&conn);
    PatientSearch->setHospital(HospitalName);
    DeptRevenueID = kSectionRevenueID;
    PatientSearch->setRevenueID(kSectionRevenueID);

    {
        applog::Phase phase("section options");
        IncludeDoctorFee = SectionOptions::read(conn, DeptRevenueID).includeDoctorFee;
    }

    CodeSearch = std::make_unique<Morvane::clsCodeSearch>();
    CodeSearch->setMTS_Server(QString());
    CodeSearch->setSearchMode(true);
    CodeSearch->setCompanyName(HospitalName);
    CodeSearch->Initialize_Classes();
    CodeSearch->setConnection(&conn);

    NursingRequestFlag = QStringLiteral("0");
    // "Add Walkin" of the assessment patient list registers a walk-in.
    frmPatientList::setWalkInRegistration([](QWidget* parent) { cash::ShowWalkInRegistration(parent); });

    {
        applog::Phase phase("supply components");
        if (!SupplyList->InitConnection(&conn)) return QStringLiteral("Cannot load supplies list.");
        if (!DrugInfo->InitConnect(&conn)) return QStringLiteral("Cannot load supplies information.");
    }
    {
        applog::Phase phase("default radiologist");
        LoadDefaultRadiologist();
    }
    return {};
}

void releaseSession() {
    CurrentUser.reset();
    // The outside components were handed the login's connection: they go with it.
    CodeSearch.reset();
    DrugInfo.reset();
    SupplyList.reset();
    PatientSearch.reset();
}

void HandConnectionToComponents(db::Connection& connection) {
    // The same settings the start-up gives its connection.
    prepareConnection(connection);
    if (PatientSearch) PatientSearch->setInitConnection(&connection);
    if (CodeSearch) CodeSearch->setConnection(&connection);
    if (SupplyList) SupplyList->InitConnection(&connection);
    if (DrugInfo) DrugInfo->InitConnect(&connection);
}

}  // namespace shell
