#include "charges/ChargeEntryWindow.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "db/Connection.h"
#include "charges/ChargeRoutines.h"
#include "charges/ChargeSlipCounter.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"
#include "common/SectionCodes.h"

#include <QLineEdit>
#include <optional>

// The save skeleton of the entry windows: the lines of the grid, the checks every save makes,
// the lines a window leaves out, one transaction, the slip print.
namespace charges {

// ---------------------------------------------------------------- saving

ChargeEntryWindow::LineKind ChargeEntryWindow::kindOf(const Line& line) const {
    if (isExamDepartment(line.department)) return LineKind::Exam;
    if (line.department == kDoctorFeeDepartment) return LineKind::DoctorFee;
    return LineKind::Supply;
}

std::vector<ChargeEntryWindow::Line> ChargeEntryWindow::collectLines() const {
    std::vector<Line> out;
    const bool nursing = nursingLines();
    const bool films = session().DeptRevenueID == sections::kXRay;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        Line l;
        l.row = r;
        l.department = grdTable->TextMatrix(r, colDepartment);
        l.code = grdTable->TextMatrix(r, colCode);
        // A line without a code is skipped only while it holds nothing to charge (a department
        // alone); a priced line whose code was emptied is kept, for the check to name it.
        const auto nothing = [](const QString& money) { return money.trimmed().isEmpty() || Money::fromEntry(money).isZero(); };
        if (l.code.trimmed().isEmpty() && nothing(grdTable->TextMatrix(r, colPrice)) && nothing(grdTable->TextMatrix(r, colAmount)))
            continue;
        l.exam = grdTable->TextMatrix(r, colExam);
        // The grid's texts become numbers here, read as every money cell is read.
        if (nursing) {
            const QString quantity = grdTable->TextMatrix(r, kNursingQuantityColumn);
            l.quantity = Decimal::fromText(quantity);
            l.quantityIsNumber = quantity.trimmed().isEmpty() || Decimal::parse(quantity).has_value();
            l.amount = Money::fromEntry(grdTable->TextMatrix(r, kNursingAmountColumn));
            l.requestValue = grdTable->TextMatrix(r, kNursingRequestValueColumn);
            l.location = grdTable->TextMatrix(r, colLocationID);  // what the request's rows hold there
            for (int k = 0; k < 7; ++k) l.films << QString();
        } else {
            const QString quantity = grdTable->TextMatrix(r, colQuantity);
            l.quantity = Decimal::fromText(quantity);
            l.quantityIsNumber = quantity.trimmed().isEmpty() || Decimal::parse(quantity).has_value();
            l.amount = Money::fromEntry(grdTable->TextMatrix(r, colAmount));
            l.canEdit = grdTable->TextMatrix(r, colCanEdit) == QLatin1String("Y");
            l.location = grdTable->TextMatrix(r, colLocationID);
            const bool withFilms =
                films && (outPatientLayout() || grdTable->TextMatrix(r, colClassification) == QLatin1String("A"));
            for (int k = 0; k < 7; ++k) l.films << (withFilms ? grdTable->TextMatrix(r, colFilm1 + k) : QString());
        }
        l.kind = kindOf(l);
        l.handedOver = isHandedOverLine(l);
        out.push_back(l);
    }
    return out;
}

bool ChargeEntryWindow::hasEntries() const {
    bool described = false, coded = false;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (!grdTable->TextMatrix(r, colExam).isEmpty()) described = true;
        if (!grdTable->TextMatrix(r, colCode).trimmed().isEmpty()) coded = true;
    }
    // A grid with descriptions but no code (a department alone) holds nothing to save either.
    return described && coded;
}

void ChargeEntryWindow::goToQuantity(int row) {
    if (nursingLines()) return;  // the grid of a nursing-station request is not edited
    lines_->goToCell(row, colQuantity);
}

bool ChargeEntryWindow::checkLineValues(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        const QString name = l.exam.trimmed().isEmpty() ? l.code.trimmed() : l.exam.trimmed();
        const Decimal& quantity = l.quantity;
        const Money amount = l.amount;
        // A quantity that is not a number is never read as the number it begins with.
        if (!l.quantityIsNumber) {
            tellMissingQuantity(l);
            goToQuantity(l.row);
            return false;
        }
        if (quantity.isNegative() || amount.isNegative()) {
            vb::MsgBox(QStringLiteral("The quantity and the amount of \"%1\" cannot be below zero.").arg(name),
                       vb::vbOKOnly | vb::vbExclamation);
            goToQuantity(l.row);
            return false;
        }
        if (quantity > kMaxQuantity || amount > kMaxAmount) {
            vb::MsgBox(QStringLiteral("The quantity or the amount of \"%1\" is too large (at most %2 pieces and %3).")
                           .arg(name, QString::number(kMaxQuantity.toDouble()), kMaxAmount.format()),
                       vb::vbOKOnly | vb::vbExclamation);
            goToQuantity(l.row);
            return false;
        }
    }
    return true;
}

bool ChargeEntryWindow::checkAmountsAgree(const std::vector<Line>& lines) {
    if (nursingLines() || amountsAreGiven()) return true;
    for (const Line& l : lines) {
        if (l.canEdit || kindOf(l) == LineKind::DoctorFee) continue;
        const Money due = lines_->amountDue(l.row);
        if (l.amount == due) continue;
        vb::MsgBox(QStringLiteral("The amount of \"%1\" (%2) is not its price times its quantity (%3).\n"
                                  "Press Enter on its quantity to compute it again before saving.")
                       .arg(l.exam.trimmed().isEmpty() ? l.code.trimmed() : l.exam.trimmed(),
                            l.amount.format(), due.format()),
                   vb::vbOKOnly | vb::vbExclamation);
        goToQuantity(l.row);
        return false;
    }
    return true;
}

bool ChargeEntryWindow::checkAmounts(const std::vector<Line>& lines) {
    if (zeroAmountAllowed()) return true;
    for (const Line& l : lines) {
        if (!l.amount.isZero()) continue;
        // An examination counted but priced at nothing lacks its price, not its quantity.
        const QString price = nursingLines() ? QString() : grdTable->TextMatrix(l.row, colPrice);
        if (kindOf(l) == LineKind::Exam && l.quantity > Decimal() && !price.trimmed().isEmpty() &&
            Money::fromEntry(price).isZero()) {
            vb::MsgBox(pricing::noPriceMessage(l.exam, l.code) +
                           (l.canEdit ? QStringLiteral("\nType its price on the line, or take the line off.") : QString()),
                       vb::vbOKOnly | vb::vbExclamation);
            if (l.canEdit) lines_->goToCell(l.row, colPrice);
            else goToQuantity(l.row);
            return false;
        }
        tellMissingQuantity(l);
        // The cursor goes to the line the message names.
        goToQuantity(l.row);
        return false;
    }
    return true;
}

QString ChargeEntryWindow::leftOutReason(const Line& line) const {
    if (kindOf(line) == LineKind::Supply && line.location.isEmpty())
        return QStringLiteral("its department keeps no stock location, so no stock card can be posted");
    return QString();
}

namespace {

// A line as the save's messages name it: "- description (department code)".
QString namedLine(const QString& exam, const QString& department, const QString& code) {
    return QStringLiteral("- %1 (%2 %3)").arg(exam.trimmed(), department, code.trimmed());
}

}  // namespace

bool ChargeEntryWindow::confirmLinesLeftOut(const std::vector<Line>& lines, const std::vector<QString>& reasons) {
    QStringList leftOut;
    size_t saved = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (reasons[i].isEmpty()) {
            ++saved;
            continue;
        }
        const Line& l = lines[i];
        leftOut << namedLine(l.exam, l.department, l.code) + QStringLiteral(": ") + reasons[i];
    }
    if (leftOut.isEmpty()) return true;
    if (saved == 0 && !reportsLinesLeftOut()) {
        vb::MsgBox(QStringLiteral("None of the lines can be saved:\n") + leftOut.join(QLatin1Char('\n')),
                   vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    // Where the nursing station hears of the lines left out, a save of none but those still
    // tells it of them, and charges nothing.
    if (saved == 0)
        return vb::MsgBox(QStringLiteral("None of the lines can be saved:\n") + leftOut.join(QLatin1Char('\n')) +
                              QStringLiteral("\nThe nursing station can still be told of them; nothing will be charged "
                                             "and no charge slip made.\n\nTell the nursing station?"),
                          vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
    const QString told = reportsLinesLeftOut() ? QStringLiteral("\nThe nursing station is still told of them.") : QString();
    return vb::MsgBox(QStringLiteral("These lines will not be saved:\n") + leftOut.join(QLatin1Char('\n')) + told +
                          QStringLiteral("\n\nSave the other lines?"),
                      vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
}

bool ChargeEntryWindow::SaveCharges(QString& reference) {
    if (!hasEntries()) {
        vb::MsgBox(QStringLiteral("There are no entries to be saved."), vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    const std::vector<Line> lines = collectLines();
    // A nursing-station request's lines came from the database: no lookup of theirs to check.
    if (!(nursingLines() || checkLookups(lines)) || !checkAmounts(lines) || !checkLineValues(lines)) return false;
    std::vector<QString> reasons;
    std::vector<Line> saved;
    for (const Line& l : lines) {
        reasons.push_back(leftOutReason(l));
        if (reasons.back().isEmpty()) saved.push_back(l);
    }
    if (!checkAmountsAgree(saved)) return false;
    if (!confirmLinesLeftOut(lines, reasons)) return false;

    // The lines left out stay out, as the user was told; where the nursing station hears of every
    // line, it hears of those too, in their place.
    std::vector<ChargeItem> items;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool leftOut = !reasons[i].isEmpty();
        if (leftOut && !reportsLinesLeftOut()) continue;
        items.push_back(lines[i]);
        items.back().reportOnly = leftOut;
    }
    std::optional<vb::WaitCursor> busy(std::in_place);
    ChargePosting posting(SQLConnection(), chargeTarget());
    reference = saveLines(posting, items);
    busy.reset();
    if (!reference.isEmpty()) {
        vb::MsgBox(savedMessage(), vb::vbOKOnly | vb::vbInformation);
        return true;
    }
    // Nothing charged: the lines were only reported.
    QStringList told;
    for (const ChargeItem& l : items) told << namedLine(l.exam, l.department, l.code);
    vb::MsgBox(QStringLiteral("Nothing was charged and no charge slip was made. The nursing station was told of:\n") +
                   told.join(QLatin1Char('\n')),
               vb::vbOKOnly | vb::vbInformation);
    return true;
}

void ChargeEntryWindow::cmdSave_Click() { saveThenClose(false); }

void ChargeEntryWindow::cmdPrint_Click() { saveThenClose(true); }

// Save, and Save and Print: the lines are saved whole or not at all; a failed save keeps the window
// open with its entries, a saved one closes it (after the slip is printed, when asked).
void ChargeEntryWindow::saveThenClose(bool printSlip) {
    if (doctorBoxHoldsFocus()) return;
    // A button pressed by its access key leaves the focus where it was, and a click on a save does
    // not count as leaving the box: the doctor's code is checked as leaving the box would check it,
    // once.
    if (!doctorCheck_->runIfInBox() || !doctorCheck_->runIfPending()) return;
    if (lines_->refuseLostKeys()) return;
    if (!readyToSave()) return;
    // The cell being edited is left first: its amount follows its quantity.
    if (lines_->editorOpen()) lines_->LeaveCell();
    QString reference;
    try {
        if (!SaveCharges(reference)) return;
    } catch (const std::exception& e) {
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        vb::MsgBox((dbError ? dbError->message() : QString::fromUtf8(e.what())) +
                       QStringLiteral("\n\nNothing was saved; the entries are kept."),
                   vb::vbOKOnly | vb::vbCritical);
        return;
    }
    // A save that charged nothing made no slip to print.
    if (printSlip && !reference.isEmpty()) {
        try {
            printChargeSlip(reference, patientNumber().trimmed());
        } catch (const db::Error& e) {
            vb::MsgBox(QStringLiteral("The charges were saved under %1, but the charge slip could not be printed:\n%2")
                           .arg(reference, e.message()),
                       vb::vbOKOnly | vb::vbExclamation);
        }
    }
    accept();
    try {
        ChargeSlipCounter(SQLConnection()).refresh();
    } catch (const db::Error&) {
        // The label is a convenience; the save stands.
    }
}

void ChargeEntryWindow::printChargeSlip(const QString& reference, const QString& patientNumber) {
    {
        vb::WaitCursor busy;
        ChargeRoutines(SQLConnection()).ClearChargeSlipWork();
    }
    // The viewer is modal; the print goes on when it is closed.
    ModFunc(SQLConnection()).PrintReport({.ReportFile = QStringLiteral("ChargeSlipNew.rpt"),
                                          .WindowCaption = QStringLiteral("CHARGESLIP"),
                                          .Parameters = {{QStringLiteral("RefNum"), reference}, {QStringLiteral("IDNum"), patientNumber}},
                                          .HospitalProperties = true,
                                          .AskPrinter = true});
}

void ChargeEntryWindow::cmdClose_Click() {
    // The out-patient window's Close takes part in the doctor-code check; the in-patient's does not.
    if (outPatientLayout() && txtDoctorID->hasFocus() && !doctorCheck_->run()) return;
    reject();
}

}  // namespace charges
