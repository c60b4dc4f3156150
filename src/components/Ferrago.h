#pragma once
// The outside component Ferrago.clsFerrago: the patient search component (PatientSearch).
// It lists registered out-patients, admitted in-patients, file numbers, coded interpretations,
// sections and employees in its own modal list window and hands the chosen row back through
// its record objects. It works on the connection it is handed after the login.
#include "db/Statement.h"

#include <QString>

namespace db { class Connection; }

namespace Ferrago {

// Listing codes of PatientListing and SearchListing.
enum Listing : int {
    ListInterpretations = 201,  // SearchListing: coded interpretations of RevenueID/SectionID
    ListSections = 202,         // SearchListing: hospital sections
    ListEmployees = 203,        // SearchListing: employees
    ListOutpatients = 204,      // PatientListing: registered out-patients
    ListInpatients = 205,       // PatientListing: admitted in-patients
    ListFileNumbers = 206,      // PatientListing: file numbers kept under RevenueID
};

struct OutpatientRecord {
    QString HospitalNumber, IdNumber, LastName, FirstName, MiddleName, BirthDate, Age, Sex, CivilStatus;
    QString HouseStreet, Barangay, Town, Province, Company, CompanyClassID, AccountNum, BillingDate;
    QString AdmDate, AdmTime, DcrDate, DcrTime;  // "MM/dd/yyyy" and "hh:mmAM"; empty when none
};

struct InpatientRecord {
    QString HospitalNumber, IdNumber, LastName, FirstName, MiddleName, BirthDate, Age, Sex, CivilStatus;
    QString HouseStreet, Barangay, Town, Province, Company, AccountNum, BillingDate;
    QString RoomID, RoomClassID, AdmDate, AttendingDrID, AttendingDr;
    QString AdmTime, DcrDate, DcrTime;  // "hh:mmAM" and "MM/dd/yyyy"; empty when none
};

struct FileNumRecord {
    QString FileNum, HospNum, LastName, FirstName, MiddleName;
    double ControlNum = 0;
};

struct InterpretationRecord {
    QString InterpretationID;
    QString Interpretation;
};

struct SectionRecord {
    QString SectionID, SectionName;
};

struct EmployeeRecord {
    QString EmployeeID, LastName, FirstName, MiddleName;
};

// The coded interpretations of listing 201 under a revenue code and a section (empty: every
// section), for a search mode ("=" the code itself) and a text; each row gives Description,
// Code, SectionID and Interpretation by name.
db::Statement interpretations(const QString& revenueId, const QString& sectionId, const QString& mode, const QString& text);

class clsFerrago {
public:
    clsFerrago();
    ~clsFerrago();
    clsFerrago(const clsFerrago&) = delete;
    clsFerrago& operator=(const clsFerrago&) = delete;

    // Called once after the login, before the other members: clears the records.
    void Initialize_Classes();

    // The connection the component works on (the login's; not owned). Handing a new one after
    // an unlock makes the component follow it.
    void setInitConnection(db::Connection* connection) { connection_ = connection; }
    db::Connection* InitConnection() const { return connection_; }

    QString Hospital() const { return hospital_; }
    void setHospital(const QString& v) { hospital_ = v; }
    // The revenue code listing 206 and listing 201 work under.
    QString RevenueID() const { return revenueId_; }
    void setRevenueID(const QString& v) { revenueId_ = v; }
    // The section listing 201 works under; empty lists the interpretations of every section.
    QString SectionID() const { return sectionId_; }
    void setSectionID(const QString& v) { sectionId_ = v; }

    // Listings 204, 205, 206. True when the user chose a row (or the text settled it), which then
    // fills the listing's record; false when the user gave up (the records stay as they were).
    // `flag` true lets the list show; false only settles an exact match.
    bool PatientListing(const QString& searchText, int listingCode, bool flag = true);
    // Listings 201, 202, 203, as PatientListing.
    bool SearchListing(const QString& searchText, int listingCode, bool flag = true);
    // True when the file number exists under RevenueID; FileNum() then holds its record.
    bool FileNumFound(const QString& fileNumber);

    const OutpatientRecord& Outpatient() const { return outpatient_; }
    const InpatientRecord& Inpatient() const { return inpatient_; }
    const FileNumRecord& FileNum() const { return fileNum_; }
    const InterpretationRecord& Interpretation() const { return interpretation_; }
    const SectionRecord& Section() const { return section_; }
    const EmployeeRecord& Employee() const { return employee_; }

private:
    bool listing(const QString& searchText, int listingCode, bool flag);
    db::Connection& connection() const;

    db::Connection* connection_ = nullptr;
    QString hospital_, revenueId_, sectionId_;
    OutpatientRecord outpatient_;
    InpatientRecord inpatient_;
    FileNumRecord fileNum_;
    InterpretationRecord interpretation_;
    SectionRecord section_;
    EmployeeRecord employee_;
};

}  // namespace Ferrago
