/*
 * Runs the patient search component's listings. Each listing code builds a title, a statement for
 * a search mode and text, the code column, the shown columns and a fill step. These are run
 * through the shared list window on the login's connection. A chosen row is read into one of six
 * records, which keep their values until that listing is chosen again or Initialize_Classes clears
 * them. FileNumFound looks up a file number directly, without a window.
 */
#include "Ferrago.h"

#include "ComponentConnection.h"
#include "FerragoList.h"
#include "ListingSupport.h"

#include "db/Connection.h"

#include <tuple>

namespace Ferrago {

using components::column;
using components::withNames;

using components::dateText;

namespace {

// The patient columns an out-patient registration and an admission both give.
template <class Record>
void readPatient(Record& r, const db::Recordset& rs) {
    r.HospitalNumber = rs.text("HospNum");
    r.IdNumber = rs.text("IDNum");
    r.LastName = rs.text("LastName");
    r.FirstName = rs.text("FirstName");
    r.MiddleName = rs.text("MiddleName");
    r.BirthDate = rs.text("BirthDate");
    r.Age = rs.text("Age");
    r.Sex = rs.text("Sex");
    r.CivilStatus = rs.text("CivilStatus");
    r.HouseStreet = rs.text("HouseStreet");
    r.Barangay = rs.text("Barangay");
    r.Town = rs.text("Town");
    r.Province = rs.text("Province");
    r.Company = rs.text("Company");
    r.AccountNum = rs.text("AccountNum");
    // BillingDate comes out as MM/dd/yyyy. It is empty when null and the stored text when it is no
    // valid date.
    r.BillingDate = dateText(rs, QStringLiteral("BillingDate"));
    // Admission and discharge, when the listing gives them: the date, and the time of day.
    for (auto [field, date, time] : {std::tuple{QStringLiteral("AdmDate"), &r.AdmDate, &r.AdmTime},
                                     std::tuple{QStringLiteral("DcrDate"), &r.DcrDate, &r.DcrTime}}) {
        // A listing without the column, or with a null, leaves that date and time empty in the
        // fresh record. An admission at 14:30 gives AdmTime "02:30PM".
        if (!rs.hasField(field) || rs.isNull(field)) continue;
        *date = dateText(rs, field);
        *time = rs.dateTime(field).toString(QStringLiteral("hh:mmAP"));
    }
}

// Reads the current row into a new record, so any field a listing does not fill stays empty rather
// than keeping the last patient's value.
OutpatientRecord outpatientOf(const db::Recordset& rs) {
    OutpatientRecord r;
    readPatient(r, rs);
    r.CompanyClassID = rs.text("CompanyClassID");
    return r;
}

// Adds the room and attending doctor fields to the shared patient fields.
InpatientRecord inpatientOf(const db::Recordset& rs) {
    InpatientRecord r;
    readPatient(r, rs);
    r.RoomID = rs.text("RoomID");
    r.RoomClassID = rs.text("RoomClassID");
    r.AttendingDrID = rs.text("AttendingDrID");
    r.AttendingDr = rs.text("AttendingDr");
    return r;
}

FileNumRecord fileNumOf(const db::Recordset& rs) {
    FileNumRecord r;
    r.FileNum = rs.text("FileNum");
    r.HospNum = rs.text("HospNum");
    r.LastName = rs.text("LastName");
    r.FirstName = rs.text("FirstName");
    r.MiddleName = rs.text("MiddleName");
    // ControlNum is read as a number. A record that is never filled keeps the default of 0.
    r.ControlNum = rs.number("ControlNum");
    return r;
}

// The file numbers kept under a revenue code, for a search mode and a text.
db::Statement fileNumbers(const QString& revenue, const QString& mode, const QString& text) {
    // FileNumFound passes mode "=" for an exact file number. The listing passes whatever mode and
    // text the list gives its statement.
    return db::proc(QStringLiteral("RADIOLOGY..spSearch_FileNums"), {revenue, mode, text});
}

}  // namespace

// The parameters reach the procedure in this order: revenue, section, mode, text.
db::Statement interpretations(const QString& revenueId, const QString& sectionId, const QString& mode, const QString& text) {
    return db::proc(QStringLiteral("RADIOLOGY..spSearch_Interpretations"), {revenueId, sectionId, mode, text});
}

clsFerrago::clsFerrago() = default;
clsFerrago::~clsFerrago() = default;

// Clears only the six records. The connection, hospital, revenue code and section stay as set.
void clsFerrago::Initialize_Classes() {
    outpatient_ = {};
    inpatient_ = {};
    fileNum_ = {};
    interpretation_ = {};
    section_ = {};
    employee_ = {};
}

db::Connection& clsFerrago::connection() const {
    // Every query goes through here, so a missing or closed connection raises a db::Error naming
    // the patient search before any statement runs.
    return components::openConnection(connection_, QStringLiteral("The patient search"));
}

// PatientListing and SearchListing reach the same listing, so either accepts any of the six codes.
bool clsFerrago::PatientListing(const QString& searchText, int listingCode, bool flag) {
    return listing(searchText, listingCode, flag);
}

bool clsFerrago::SearchListing(const QString& searchText, int listingCode, bool flag) {
    return listing(searchText, listingCode, flag);
}

// A blank or all-space number returns false without a query. A number that is not found also
// returns false and leaves the last FileNum record in place.
bool clsFerrago::FileNumFound(const QString& fileNumber) {
    const QString number = fileNumber.trimmed();
    if (number.isEmpty()) return false;
    const db::Recordset rs = connection().open(fileNumbers(revenueId_, QStringLiteral("="), number));
    if (rs.isEmpty()) return false;
    fileNum_ = fileNumOf(rs);
    return true;
}

// Each case fills the Listing, and the shared runner then opens the window. codeField counts the
// returned columns from 0.
bool clsFerrago::listing(const QString& searchText, int listingCode, bool flag) {
    components::Listing l;
    switch (listingCode) {
    case ListOutpatients:
        l.title = QStringLiteral("Registered Out-Patients");
        l.statement = [](const QString& mode, const QString& text) {
            return db::proc(QStringLiteral("PATIENT_DATA..spSearch_Outpatients"), {mode, text});
        };
        l.codeField = 0;
        // withNames puts LastName, FirstName and MiddleName between the two groups, giving IDNum,
        // the three names, BirthDate, HospNum, Company.
        l.columns = withNames({column("IDNum", "Registration No.", 1500)}, {column("BirthDate", "Birth Date", 1100),
                    column("HospNum", "Hospital No.", 1300), column("Company", "Account", 1500)});
        l.fill = [this](const db::Recordset& rs) { outpatient_ = outpatientOf(rs); };
        break;
    case ListInpatients:
        l.title = QStringLiteral("Admitted In-Patients");
        l.statement = [](const QString& mode, const QString& text) {
            return db::proc(QStringLiteral("PATIENT_DATA..spSearch_Inpatients"), {mode, text});
        };
        l.codeField = 0;
        l.columns = withNames({column("IDNum", "Admission No.", 1300)}, {column("RoomID", "Room", 800),
                    column("HospNum", "Hospital No.", 1300), column("AttendingDr", "Attending Doctor", 2400),
                    column("BirthDate", "Birth Date", 1100)});
        l.fill = [this](const db::Recordset& rs) { inpatient_ = inpatientOf(rs); };
        break;
    case ListFileNumbers: {
        l.title = QStringLiteral("File Numbers");
        // Copied now, so the open list keeps the revenue code it started with even if RevenueID
        // changes meanwhile.
        const QString revenue = revenueId_;
        l.statement = [revenue](const QString& mode, const QString& text) { return fileNumbers(revenue, mode, text); };
        l.codeField = 0;
        l.columns = withNames({column("FileNum", "File No.", 1100), column("HospNum", "Hospital No.", 1300)}, {});
        l.fill = [this](const db::Recordset& rs) { fileNum_ = fileNumOf(rs); };
        break;
    }
    case ListInterpretations: {
        l.title = QStringLiteral("Coded Interpretations");
        const QString revenue = revenueId_;
        const QString section = sectionId_;
        l.statement = [revenue, section](const QString& mode, const QString& text) {
            return interpretations(revenue, section, mode, text);
        };
        // The code of a row is the second returned column.
        l.codeField = 1;
        l.columns = {column("Description", "Description", 3000), column("Code", "Code", 800),
                    column("SectionID", "Section", 800), column("Interpretation", "Interpretation", 4000)};
        l.fill = [this](const db::Recordset& rs) {
            // Only the code and its text are kept. The description column is shown but not stored.
            interpretation_.InterpretationID = rs.text("Code");
            interpretation_.Interpretation = rs.text("Interpretation");
        };
        break;
    }
    case ListSections:
        l.title = QStringLiteral("Sections");
        l.statement = [](const QString& mode, const QString& text) {
            return db::proc(QStringLiteral("BUILD_FILE..spSearch_Sections"), {mode, text});
        };
        l.codeField = 1;
        l.columns = {column("SectionName", "Section", 4000), column("SectionID", "Code", 1000)};
        l.fill = [this](const db::Recordset& rs) {
            section_.SectionID = rs.text("SectionID");
            section_.SectionName = rs.text("SectionName");
        };
        break;
    case ListEmployees:
        l.title = QStringLiteral("Employees");
        l.statement = [](const QString& mode, const QString& text) {
            return db::proc(QStringLiteral("BUILD_FILE..spSearch_Employees"), {mode, text});
        };
        // The code of an employee row is the fourth returned column.
        l.codeField = 3;
        l.columns = withNames({}, {column("EmployeeID", "Employee No.", 1200), column("Position", "Position", 1800)});
        l.fill = [this](const db::Recordset& rs) {
            employee_.EmployeeID = rs.text("EmployeeID");
            employee_.LastName = rs.text("LastName");
            employee_.FirstName = rs.text("FirstName");
            employee_.MiddleName = rs.text("MiddleName");
        };
        break;
    default:
        // Returns before any query or window, so every record stays as it was.
        return false;  // a listing this component does not keep
    }
    // connection() is evaluated before the runner is called, so a missing connection throws before
    // any window opens.
    return components::runListing<FerragoList>(connection(), l, searchText, flag);
}

}  // namespace Ferrago
