#pragma once
// The statements of the result roads: the result formats the chooser offers, the patients that
// have results and each patient's results, and the format code recorded on a request line.
#include "db/Recordset.h"

#include <QString>

namespace db { class Connection; }

namespace results {

// How the patient list searches: by admission number or by last name.
enum class PatientSearchMode { AdmissionNumber = 0, LastName = 1 };

class ResultRegister {
public:
    explicit ResultRegister(db::Connection& connection) : connection_(connection) {}

    // The formats of "select * from Radiology..tbRadioResultFormat order by [Format]": the code in
    // the first column, the name in the second.
    db::Recordset ResultFormats() const;

    // The patients of the section that have results, found by admission number or last name:
    // RADIOLOGY..spOB_ResultMaster 'mode','revenue','text' (hospital number, last, first and middle
    // name, file number).
    db::Recordset ResultPatients(PatientSearchMode mode, const QString& text) const;

    // One patient's results: RADIOLOGY..spOB_ResultFile 'hospnum','revenue' (the request number
    // first, the format code ninth).
    db::Recordset PatientResults(const QString& hospNum) const;

    // Writes the format code into the request line's FormType through an updatable recordset; false
    // when no line has that request number (nothing is written then).
    bool RecordFormType(const QString& requestNum, const QString& formType) const;

private:
    db::Connection& connection_;
};

}  // namespace results
