/*
 * Keeps the file number the user accepted and whose it was when accepted. owner_ being empty
 * (nullopt) means nothing is accepted, while an empty string means the number was accepted as new.
 * confirm compares the acceptance against the store's current holder before a save. ask puts the
 * Yes/No question, and taken drops the acceptance after a save finds the number filed by another
 * patient.
 */
#include "FileNumChoice.h"

#include "vb/Dialogs.h"

#include <QLineEdit>

namespace results {

// Both values are trimmed so they compare equal to the trimmed box text in confirm.
void FileNumChoice::accept(const QString& number, const QString& owner) {
    number_ = number.trimmed();
    owner_ = owner.trimmed();
}

// After forget, confirm treats the number as never accepted.
void FileNumChoice::forget() {
    number_.clear();
    owner_.reset();
}

bool FileNumChoice::ask(const QString& fileNum, const QString& holderName) {
    return vb::MsgBox(QStringLiteral("The File Num. ") + fileNum + QStringLiteral(" is assigned to ") + holderName +
                          QStringLiteral(". ") + QStringLiteral("Do you want to continue to use this number?"),
                      vb::vbQuestion | vb::vbYesNo) == vb::vbYes;
}

bool FileNumChoice::confirm(ResultStore& store, const QString& revenue, QLineEdit* box, const QString& patient,
                            QLineEdit* controlNum) {
    const QString number = box->text().trimmed();
    // An empty box passes without any lookup.
    if (number.isEmpty()) return true;
    const std::optional<FileNumHolder> holder = store.fileNumHolder(revenue, number);
    const QString owner = holder ? holder->hospNum.trimmed() : QString();
    const QString own = patient.trimmed();
    // The acceptance counts only for the same number; a number retyped since acceptance is checked
    // afresh.
    const bool accepted = owner_ && number_ == number;
    if (owner.isEmpty() || owner == own || (accepted && owner == *owner_)) {
        if (!accepted) accept(number, owner);
        return true;
    }
    // The number was accepted, but the holder has changed since; the user is told and the
    // acceptance is dropped.
    if (accepted) {
        vb::MsgBox(QStringLiteral("The File Num. %1 was filed for %2 at another workstation after it was taken here as "
                                  "a new number. Nothing was saved.")
                       .arg(number, holder->name()),
                   vb::vbExclamation);
        owner_.reset();
        box->setFocus();
        return false;
    }
    if (!ask(holder->fileNum, holder->name())) {
        box->setFocus();
        return false;
    }
    // The control box gets the holder's next control number, e.g. 41 + 1 = 42, formatted by
    // controlNumberText.
    controlNum->setText(controlNumberText(holder->controlNum + 1));
    accept(number, owner);
    return true;
}

void FileNumChoice::taken(const FileNumHolder& holder, QLineEdit* box) {
    vb::MsgBox(QStringLiteral("The File Num. %1 was filed for %2 at another workstation. Nothing was saved.")
                   .arg(holder.fileNum, holder.name()),
               vb::vbExclamation);
    // With the acceptance dropped, the next confirm asks about the number again.
    owner_.reset();
    box->setFocus();
}

}  // namespace results
