#pragma once
// The laboratory's side of a laboratory request: an exam's largest quantity, its routine/stat
// rule by the server's clock, its specimens, and the patient's transplant and dialysis status.
#include "db/ShownFields.h"
#include "db/ShownRecord.h"

#include <QString>
#include <span>
#include <vector>

class QLineEdit;
namespace db { class Connection; }

namespace assessment {
class OrderGrid;

// Looks a laboratory exam up (the code search component's exam list) and writes its code, name
// and price into a line: code and name in `codeCol` and the next column, the rate in `amountCol`
// and `unitCol`. A confined patient pays the rate of the room class ("A" to "F"; any other class
// leaves the amount empty), anyone else rate A. False when no exam was found or picked.
bool TakeLabExam(OrderGrid& grid, int row, QLineEdit& box, bool confined, const QString& roomClass, int codeCol,
                 int amountCol, int unitCol);

// The exam's stat flag and the server's clock as the routine/stat rule reads them.
struct LabStatRule {
    bool found = false;
    QString stat;          // "Y" stat only, "N" routine only, anything else: by the clock
    int dayOfWeek = 0;     // the server's week-day, 1 Sunday .. 7 Saturday
    bool after5 = false;   // the server's time is later than 17:00:00
    // Whether a clock-chosen exam starts as stat: Saturdays and after five.
    bool statByClock() const { return dayOfWeek == 7 || after5; }
};

struct Specimen {
    QString code, description;
};

// What the remarks dialog of one exam gives the exam's line of the request (as the request's
// columns and the save carry them).
struct LabExamRemarks {
    QString statFlag;  // "Y" stat, "N" routine
    QString remarks;
    QString specimenCode;  // "0" without a specimen
    QString transplantId = QStringLiteral("0");  // "0" non-transplant, "1" transplant
    QString dialysisId = QStringLiteral("0");    // "0" none, "1" pre-dialysis, "2" post-dialysis
    bool amPickUp = false;
    bool usePortable = false;
};

// The patient's transplant and dialysis status ("0" when the admission has none).
struct PatientOtherInfo {
    QString transplantId = QStringLiteral("0"), dialysisId = QStringLiteral("0");
    // "Non-Transplant" or "Transplant" ("0", "1"); "" for any other value.
    QString transplantText() const;
    // "None", "Pre-Dialysis" or "Post-Dialysis" ("0", "1", "2"); "" for any other value.
    QString dialysisText() const;
};

// The laboratory's exams and the patient's laboratory status, read and written on the connection
// it is given.
class LabExams {
public:
    explicit LabExams(db::Connection& connection) : conn_(connection) {}

    // The most of one exam a request may ask for: its MaxQty when it is a procedure with an open
    // quantity, else 1 (also when the exam is unknown or its MaxQty is empty).
    double GetLabExamMaxQty(const QString& examCode) const;
    LabStatRule ReadLabStatRule(const QString& examCode) const;
    std::vector<Specimen> LabExamSpecimens(const QString& examCode) const;
    // With `shown`, also the status as the remarks dialog shows it (ShownOtherInfo), from the same read.
    PatientOtherInfo ReadPatientOtherInfo(const QString& idNum, db::ShownRecord* shown = nullptr) const;
    void UpdateNurseOtherInfo(const QString& idNum, const QString& transplantId, const QString& dialysisId) const;
    // The status as the remarks dialog shows it ("Transplant", "Dialysis" by their texts; no
    // record while the patient has no row), read through ReadPatientOtherInfo's statement.
    db::ShownRecord ShownOtherInfo(const QString& idNum) const;
    // The status's values as the remarks dialog shows them and a save writes them.
    static std::span<const db::ShownField<PatientOtherInfo>> OtherInfoFields();
    // A status shaped as the dialog shows it: a stored one, or the dialog's entry (asShown::save).
    static db::ShownRecord Shown(const PatientOtherInfo& info);
    // Writes the status (UpdateNurseOtherInfo) when it still stands as `shown` (db::writeBackAsShown);
    // a value `shown` says the dialog left alone is written as it stands then.
    db::WriteBack SaveOtherInfo(const QString& idNum, const PatientOtherInfo& info, const db::ShownRecord& shown) const;

private:
    db::Recordset openOtherInfo(const QString& idNum) const;
    static PatientOtherInfo otherInfoOf(const db::Recordset& rs);

    db::Connection& conn_;
};

}  // namespace assessment
