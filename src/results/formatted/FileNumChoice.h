#pragma once
// The file number of a result window as the user took it: every result window (the formatted
// sheets, the free-typed entry) asks and checks alike. Enter in the file-number box accepts a new
// number, the patient's own, or another patient's after the question; a save checks the number
// again, asks about another patient's number the user never accepted, and names a number that
// another workstation filed meanwhile.
#include "ResultStore.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace results {

class FileNumChoice {
public:
    // The number as accepted and whose it was then ("" a new number).
    void accept(const QString& number, const QString& owner);
    void forget();
    // Whose the number was when the user accepted it; "" when new or not accepted.
    QString owner() const { return owner_.value_or(QString()); }

    // "The File Num. ... is assigned to ... Do you want to continue to use this number?"; true on Yes.
    static bool ask(const QString& fileNum, const QString& holderName);

    // Before a save, with the number of `box` in the series `revenue`: true when it is new, the
    // patient's own, or another patient's that the user accepted (asked now when not yet; on Yes
    // `controlNum` takes that file's next control number). False, the focus in `box`, when the
    // user answers No, or when a number accepted as new or as one patient's was filed meanwhile for
    // another patient (that is named).
    bool confirm(ResultStore& store, const QString& revenue, QLineEdit* box, const QString& patient, QLineEdit* controlNum);

    // A save found the number filed for another patient after the check: names it and forgets the
    // acceptance; the focus goes to `box`.
    void taken(const FileNumHolder& holder, QLineEdit* box);

private:
    QString number_;
    std::optional<QString> owner_;
};

}  // namespace results
