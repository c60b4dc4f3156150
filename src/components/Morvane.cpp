/*
 * Looks a code up in one of five lists and keeps the chosen entry. SearchListing builds a
 * components::Listing for the listing code: its title, the stored procedure statement, the code
 * column, the list columns and a fill lambda that writes into the matching record member. It then
 * hands that Listing to runListing with MorvaneList as the window. searchMode_ travels as "1" or
 * "0" to the doctor, lab exam and item procedures, and otherSectionId_ goes to the item procedure.
 * The connection is looked up again at each search. Initialize_Classes empties the five records
 * and leaves every setting alone.
 */
#include "Morvane.h"

#include "ComponentConnection.h"
#include "ListingSupport.h"
#include "MorvaneList.h"

#include "db/Connection.h"

namespace Morvane {

using components::column;
using components::withNames;

namespace {

// A rate as the master keeps it (a binary number), to the centavo.
Money rateOf(const db::Recordset& rs, const QString& field) { return Money::fromDouble(rs.number(field)); }

// The six rates an entry of the laboratory and item lists carries.
template <class Record>
void readRatesAToF(Record& r, const db::Recordset& rs) {
    // Each rate is read by its own column name. Any Record type without members RateA to RateF
    // does not compile here, so only the lab exam and item records use this helper.
    r.RateA = rateOf(rs, QStringLiteral("RateA"));
    r.RateB = rateOf(rs, QStringLiteral("RateB"));
    r.RateC = rateOf(rs, QStringLiteral("RateC"));
    r.RateD = rateOf(rs, QStringLiteral("RateD"));
    r.RateE = rateOf(rs, QStringLiteral("RateE"));
    r.RateF = rateOf(rs, QStringLiteral("RateF"));
}

}  // namespace

clsCodeSearch::clsCodeSearch() = default;
clsCodeSearch::~clsCodeSearch() = default;

// Each record is replaced by a default-constructed one. Strings become empty and rates take
// Money's default. The connection, server, search mode, company name and section ID are not
// touched.
void clsCodeSearch::Initialize_Classes() {
    address_ = {};
    doctor_ = {};
    dosage_ = {};
    labExam_ = {};
    otherRevenue_ = {};
}

// Resolved at every call rather than stored, so a connection given later through setConnection is
// the one used. The text names this component to openConnection.
db::Connection& clsCodeSearch::connection() const {
    return components::openConnection(connection_, QStringLiteral("The code search"));
}

bool clsCodeSearch::SearchListing(const QString& criteria, int listingCode) {
    components::Listing l;
    // Captured by value in the statement lambdas when the listing is built. A change to SearchMode
    // made during an open list does not reach that list. Addresses and dosages take no such
    // argument.
    const QString active = searchMode_ ? QStringLiteral("1") : QStringLiteral("0");
    switch (listingCode) {
    case ListAddresses:
        l.title = QStringLiteral("Addresses");
        l.statement = [](const QString& mode, const QString& text) {
            // The mode and the text are the procedure's only arguments. runListing passes "=" for
            // the exact lookup and for the reread after a pick; the list window passes the mode
            // searchMode picks.
            return db::proc(QStringLiteral("BUILD_FILE..spSearch_Addresses"), {mode, text});
        };
        // codeField is always the zero-based position of the code column in l.columns. For
        // addresses, Town is 0 and ZipCode is 1.
        l.codeField = 1;
        l.columns = {column("Town", "Town", 3000), column("ZipCode", "Code", 900),
                    column("Province", "Province", 3000)};
        // Called only when runListing has a row. It sets every field of address_ from that first
        // row.
        l.fill = [this](const db::Recordset& rs) {
            address_.ResultCode = rs.text("ZipCode");
            address_.Town = rs.text("Town");
            address_.Province = rs.text("Province");
        };
        break;
    case ListDoctors:
        l.title = QStringLiteral("Doctors");
        l.statement = [active](const QString& mode, const QString& text) {
            return db::proc(QStringLiteral("BUILD_FILE..spSearch_Doctors"), {active, mode, text});
        };
        // withNames with nothing before gives three name columns at 0 to 2, so DoctorID, the code
        // column, sits at 3.
        l.codeField = 3;
        l.columns = withNames({}, {column("DoctorID", "Code", 900), column("Specialty", "Specialty", 2200)});
        l.fill = [this](const db::Recordset& rs) {
            doctor_.ResultCode = rs.text("DoctorID");
            doctor_.LastName = rs.text("LastName");
            doctor_.FirstName = rs.text("FirstName");
            doctor_.MiddleName = rs.text("MiddleName");
        };
        break;
    case ListDosages:
        l.title = QStringLiteral("Dosages");
        l.statement = [](const QString& mode, const QString& text) {
            return db::proc(QStringLiteral("BUILD_FILE..spSearch_Dosages"), {mode, text});
        };
        l.codeField = 1;
        l.columns = {column("Dosage", "Dosage", 3000), column("DosageID", "Code", 900),
                    column("Frequency", "Frequency", 2500)};
        l.fill = [this](const db::Recordset& rs) {
            dosage_.ResultCode = rs.text("DosageID");
            dosage_.Dosage = rs.text("Dosage");
            dosage_.Frequency = rs.text("Frequency");
        };
        break;
    case ListLabExams:
        l.title = QStringLiteral("Laboratory Examinations");
        l.statement = [active](const QString& mode, const QString& text) {
            return db::proc(QStringLiteral("BUILD_FILE..spSearch_LabExams"), {active, mode, text});
        };
        l.codeField = 1;
        l.columns = {column("LabExam", "Examination", 3500), column("LabexamID", "Code", 1000),
                    column("LabSectionID", "Section", 800)};
        l.fill = [this](const db::Recordset& rs) {
            // Built in a local and assigned whole, so every field of labExam_, rates included,
            // comes from the same row.
            clsLABExamRecord r;
            r.ResultCode = rs.text("LabexamID");
            r.LabExam = rs.text("LabExam");
            r.LabSectionID = rs.text("LabSectionID");
            readRatesAToF(r, rs);
            labExam_ = r;
        };
        break;
    case ListOtherRevenue: {
        l.title = QStringLiteral("Items");
        // Copied when the listing is built, so the section in force at this call is the one
        // searched, even if OtherSectionID changes while the list is open.
        const QString department = otherSectionId_;
        l.statement = [department, active](const QString& mode, const QString& text) {
            return db::proc(QStringLiteral("BUILD_FILE..spSearch_OtherRevenue"), {department, active, mode, text});
        };
        l.codeField = 1;
        l.columns = {column("OtherRevenue", "Item", 3500), column("OtherRevenueID", "Code", 1000)};
        l.fill = [this](const db::Recordset& rs) {
            clsOtherRevenueRecord r;
            r.ResultCode = rs.text("OtherRevenueID");
            r.OtherRevenue = rs.text("OtherRevenue");
            // Fixrate is kept as text, not as Money, unlike the rates.
            r.Fixrate = rs.text("Fixrate");
            readRatesAToF(r, rs);
            // This record has two rates beyond A to F, and they are read one by one with the same
            // conversion.
            r.Rateg = rateOf(rs, QStringLiteral("Rateg"));
            r.RateH = rateOf(rs, QStringLiteral("RateH"));
            otherRevenue_ = r;
        };
        break;
    }
    default:
        // Returns before any connection is asked for, so an unknown code never opens the database
        // or changes a record.
        return false;  // a listing this component does not keep
    }
    // showList is always true, so criteria that do not name exactly one entry open the modal
    // MorvaneList. For empty criteria the list opens with an empty search text.
    return components::runListing<MorvaneList>(connection(), l, criteria, true);
}

}  // namespace Morvane
