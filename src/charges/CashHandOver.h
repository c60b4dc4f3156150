#pragma once
// A cash request handed from the cash patient selection to an entry window: the patient, the
// O.R. or assessment number and the assessment's priced lines. An in-patient's cash request is
// entered in the out-patient request entry, which the cash windows reach through a seam the
// shell sets.
#include "charges/ChargeEntryWindow.h"
#include "charges/ChargePosting.h"

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace charges {

struct CashHandOver {
    PatientDetails patient;
    QString caption;               // the entry window's title; empty keeps its own
    QString number;                // the O.R. or assessment number, trimmed; empty: the patient alone
    db::Statement linesRead;       // the statement the lines were read with (the road's list of the number's lines)
    std::vector<ChargeItem> lines;  // the assessment's lines (department, code, exam, price, quantity, amount, classification)
    // The cash list's items of the patient's name, as the list the number was chosen from read them.
    std::optional<std::vector<CashListItem>> cashListRead;
};

// Opens the in-patient cash request entry, filled from the hand-over, modally. Set by the shell.
void setInPatientCashEntry(std::function<void(QWidget* parent, const CashHandOver&)> open);
// Throws db::Error (Unavailable) when the shell has set none.
void openInPatientCashEntry(QWidget* parent, const CashHandOver& handOver);

}  // namespace charges
