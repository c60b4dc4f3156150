#pragma once
// The section's charge-slip records: the lines of a charge slip and their cancellation as a
// whole, the single-request cancellation, the charges of a patient for a reprint, the
// verification of a slip and the out-patient registration check. Windows speak to it in the
// section's terms; the statements are its own.
#include "db/Recordset.h"

#include <QString>
#include <vector>

namespace db { class Connection; }

namespace cash {

// "I" when the admission number, trimmed, reads as a number (an in-patient's), else "O".
QString PatientKind(const QString& admissionNumber);

// A text read as the windows read numbers (its leading numeric part; none reads 0), negated and
// written with two decimals: "150.5" gives "-150.50", "" gives "0.00".
QString NegatedMoneyText(const QString& text);

// One line of a charge slip as the cancellation window lists it (texts as the list shows them).
struct SlipLine {
    QString requestNum, code, description, quantity, amount, department, location;
};

// The slip being cancelled, as the cancellation window shows it (texts sent as they stand).
struct SlipToCancel {
    QString hospitalNumber, admissionNumber, reference;
};

class ChargeSlipRecords {
public:
    explicit ChargeSlipRecords(db::Connection& connection);

    // The standing lines of a charge slip of the section (RADIOLOGY..spKRAV_LoadChargeSlip):
    // request number, code, description, quantity, amount, department, location, kind.
    db::Recordset SlipLines(const QString& reference);

    // What a cancellation did.
    enum class Outcome {
        Refused,    // a paid (OR) slip: nothing written
        Nothing,    // no line reversed: none still standing (cancelled meanwhile, or none listed), or
                    // nothing is sent for those that stand (linesUnsent)
        Cancelled,  // at least one line reversed
    };
    struct Result {
        Outcome outcome = Outcome::Nothing;
        int linesReversed = 0;
        int linesGone = 0;  // listed lines no longer standing (cancelled meanwhile): left alone
        // Standing lines of another department without a stock location: nothing is sent for
        // them, and they stand as they were.
        std::vector<SlipLine> linesUnsent;
    };

    // Cancels a slip as a whole, all or nothing, in one transaction: the slip's lines still
    // standing are read again under the write lock, and each listed line that still stands is
    // reversed by the rule of its department (the section's own lines, a doctor's fee, a supply
    // with its stock card; other lines send nothing and stay standing: linesUnsent). Every listed
    // line is reversed once, also lines that share a request number or have none (doctors' fees).
    // A line cancelled by another workstation meanwhile is left alone (linesGone), so no line is
    // reversed twice.
    Result CancelSlip(const SlipToCancel& slip, const std::vector<SlipLine>& lines);

    // One request line as the single-request window holds it (texts as they stand).
    struct RequestToCancel {
        QString requestNum, admissionNumber, code, amount, reference;
    };
    // The single-request road: a paid request (its reference an OR number) is cancelled as a cash
    // request, an out-patient's or in-patient's otherwise. One transaction. False (nothing
    // written) when the request is no longer standing.
    bool CancelRequest(const RequestToCancel& request);

    // The request line with its patient (RADIOLOGY..spOB_LoadRequest).
    db::Recordset Request(const QString& requestNum);

    // The section's standing charge lines of one admission or registration
    // (RADIOLOGY..spOB_ChargesbyPatient): RefNum, TransDate, ItemID, Description, Quantity,
    // Amount, UserID.
    db::Recordset ChargesOf(const QString& admissionNumber);

    // True when the out-patient registration exists and is not revoked (status "R").
    bool IsRegistrationActive(const QString& admissionNumber);

    // The lines recorded under a charge-slip number (RADIOLOGY..spKRAV_VerifySlip).
    db::Recordset VerifySlip(const QString& reference);

private:
    void reverseLine(const SlipToCancel& slip, const QString& kind, const SlipLine& line);
    // True when the request is a standing line of the slip.
    bool stands(const QString& reference, const QString& requestNum);

    db::Connection& conn_;
};

}  // namespace cash
