#pragma once
// The assessments of the section: priced quotations saved under one assessment number before the
// patient pays. Saving draws the number and writes the lines in one transaction; the status list,
// the revoke, the slip and its reprint, and the look-ups the entry prices its lines by.
#include "db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db { class Connection; }

namespace assessment {

// One grid line as it is saved and printed: the texts as the grid shows them.
struct AssessmentLine {
    QString department, code, particular, price, quantity, amount;
};

// Whom the assessment is for and who asked for it.
struct AssessmentPatient {
    QString lastName, firstName, middleName;
    QString idNumber, hospitalNumber;
    QString doctorCode, doctorName;
};

// What the revoke check finds of an assessment number.
struct RevokeCheck {
    enum class Answer { Revocable, Paid, Unknown } answer = Answer::Unknown;
    QString orNumber;  // the OR number of a paid assessment
};

class Assessments {
public:
    explicit Assessments(db::Connection& connection);

    // "LAST, FIRST MIDDLE" of the trimmed names, as the lines are saved under.
    static QString patientName(const AssessmentPatient& p);
    // The first coded line whose quantity or amount reads as 0 (an empty or non-numeric text
    // counts as 0); none when every coded line has both.
    static std::optional<size_t> firstLineWithoutQuantity(const std::vector<AssessmentLine>& lines);

    // Draws the next assessment number and writes every coded line under it, all in one
    // transaction: a failure writes nothing and spends no number. A draw that meets another
    // workstation's starts the save over. Gives the number.
    QString save(const AssessmentPatient& patient, const std::vector<AssessmentLine>& lines);

    // The room class an examination of this admission is priced by; none when the patient is
    // not admitted in a room.
    std::optional<QString> roomClass(const QString& idNumber);
    // Whether the out-patient visit is marked Pirenna.
    bool isPirennaPatient(const QString& admissionNumber);

    // The status lists: as first shown, after a revoke, and by the first letters of a last name.
    db::Recordset statusList();
    db::Recordset statusListAfterRevoke();
    db::Recordset searchByLastName(const QString& text);

    RevokeCheck canRevoke(const QString& number);
    // Revokes the assessment: the values are the list row's hospital number, assessment number
    // and section.
    void revoke(const QString& hospitalNumber, const QString& number, const QString& section);

    // The current user's print work rows of a slip: the coded lines of the grid, or the saved
    // lines of an assessment (reprint). Both empty the user's earlier rows first.
    void fillSlipWork(const std::vector<AssessmentLine>& lines);
    void fillReprintWork(const QString& number);
    // The slip of a new assessment, straight to the default printer; a reprint, in the viewer.
    void printSlip(const QString& number, const QString& patientText, const QDateTime& chargeDate);
    void reprintSlip(const QString& number, const QString& patientText, const QDateTime& chargeDate);

private:
    QString drawNumber();
    void dumpSlipLine(const QString& code, const QString& description, const QString& quantity, const QString& price,
                      const QString& amount);

    db::Connection& conn_;
};

}  // namespace assessment
