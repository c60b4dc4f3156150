#pragma once
// The outside component Morvane.clsCodeSearch: the code search component (CodeSearch).
// SearchListing looks a code up in one of its lists; when the criteria do not give exactly one
// entry it shows its own modal list window. The chosen entry fills the listing's record. Rates
// are money to the centavo.
#include "vb/Money.h"

#include <QString>

namespace db { class Connection; }

namespace Morvane {

// Listing codes of SearchListing.
enum Listing : int {
    ListAddresses = 0,
    ListDoctors = 1,
    ListDosages = 16,
    ListLabExams = 18,
    ListOtherRevenue = 21,  // items of OtherSectionID
};

struct clsAddressRecord {
    QString ResultCode, Town, Province;
};

struct clsDoctorRecord {
    QString ResultCode, LastName, FirstName, MiddleName;
};

struct clsDosageRecord {
    QString ResultCode, Dosage, Frequency;
};

struct clsLABExamRecord {
    QString ResultCode, LabExam, LabSectionID;
    Money RateA, RateB, RateC, RateD, RateE, RateF;
};

struct clsOtherRevenueRecord {
    QString ResultCode, OtherRevenue, Fixrate;
    Money RateA, RateB, RateC, RateD, RateE, RateF, Rateg, RateH;
};

class clsCodeSearch {
public:
    clsCodeSearch();
    ~clsCodeSearch();
    clsCodeSearch(const clsCodeSearch&) = delete;
    clsCodeSearch& operator=(const clsCodeSearch&) = delete;

    // Kept for the callers; the component reaches its data through Connection only.
    QString MTS_Server() const { return mtsServer_; }
    void setMTS_Server(const QString& v) { mtsServer_ = v; }
    // True: the list shows only active entries (doctors, items). False lists every entry.
    bool SearchMode() const { return searchMode_; }
    void setSearchMode(bool v) { searchMode_ = v; }
    QString CompanyName() const { return companyName_; }
    void setCompanyName(const QString& v) { companyName_ = v; }

    // Called after the three settings above: clears the records.
    void Initialize_Classes();

    // The connection the component works on (the login's; not owned).
    void setConnection(db::Connection* connection) { connection_ = connection; }
    db::Connection* Connection() const { return connection_; }

    // The department whose items listing 21 gives.
    QString OtherSectionID() const { return otherSectionId_; }
    void setOtherSectionID(const QString& v) { otherSectionId_ = v; }

    // True when the criteria give exactly one entry or the user picked one in the list, which then
    // fills the listing's record; false when nothing was found or the user left the list (the
    // records stay as they were).
    bool SearchListing(const QString& criteria, int listingCode);

    // The record objects, by the names the callers use.
    const clsAddressRecord& AddressRecord() const { return address_; }
    const clsDoctorRecord& DoctorRecord() const { return doctor_; }
    const clsDosageRecord& DosageRecord() const { return dosage_; }
    const clsLABExamRecord& LABExamRecord() const { return labExam_; }
    const clsOtherRevenueRecord& OtherRevenueRecord() const { return otherRevenue_; }

private:
    db::Connection& connection() const;

    db::Connection* connection_ = nullptr;
    QString mtsServer_, companyName_, otherSectionId_;
    bool searchMode_ = false;
    clsAddressRecord address_;
    clsDoctorRecord doctor_;
    clsDosageRecord dosage_;
    clsLABExamRecord labExam_;
    clsOtherRevenueRecord otherRevenue_;
};

}  // namespace Morvane
