#include "charges/ChargeEntryWindow.h"

#include "common/Globals.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/Wellumar.h"
#include "db/Connection.h"
#include "lookups/SharedLookups.h"
#include "lookups/clsLoadExam.h"
#include "lookups/clsRadioRevenueCode.h"
#include "charges/ChargeLists.h"
#include "charges/ChargeRoutines.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>

// The entry window's lines: the lookups behind Enter on a Department or Code, the holiday
// mark-up and the portable price, the lines of a nursing-station request.
namespace requests {

// ---------------------------------------------------------------- line lookups

bool ChargeEntryWindow::isFixedRate(const QString& code) {
    bool fixed = true;  // a price that cannot be looked up stays closed
    guarded([&] { fixed = ExamLookup().ISExamFixRate(DeptRevenueID, code); });
    return fixed;
}

bool ChargeEntryWindow::examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const {
    return exam.Fixrate == QLatin1String("N");
}

void ChargeEntryWindow::ProcessCellEntry(const QString& text, const QString& typedDepartment) {
    ChargeGrid& g = *lines_;
    const int row = g.row();
    guarded([&] {
        if (g.col() == colDepartment) {
            if (ValidateDepartment(text)) g.moveOn();
            return;
        }
        Q_UNUSED(typedDepartment);
        if (g.col() != colCode) return;
        if (!departmentStillValid(row)) return;
        const QString department = g.cell(row, colDepartment);  // as checked
        if (isExamDepartment(department)) {
            const Lookup found = LoadExamByCode(text);
            if (found == Lookup::Found) {
                g.markLookedUp(row);
                g.moveOn();
            } else if (found == Lookup::NotFound) {
                vb::MsgBox(QStringLiteral("Invalid Code"), vb::vbOKOnly);
                // A code the clerk emptied, and no other picked: the line charges nothing more.
                if (text.trimmed().isEmpty()) {
                    const ChargeGrid::Style::Columns& hidden = g.columns();
                    for (int c : {int(colExam), int(colPrice), int(colQuantity), int(colAmount), hidden.regularPrice,
                                  hidden.portablePrice, hidden.canEdit})
                        if (c >= 0) g.setCell(row, c, QString());
                    g.ComputeTotal();
                }
            }
        } else if (department == kDoctorFeeDepartment) {
            if (LoadDoctorFee(text)) {
                g.markLookedUp(row);
                g.moveToFee();
            } else {
                vb::MsgBox(QStringLiteral("Invalid Code."), vb::vbExclamation);
            }
        } else {
            const QString location = g.cell(row, g.columns().locationID);
            if (!location.isEmpty() && LoadSupplyItem(text, location)) {
                g.markLookedUp(row);
                g.moveOn();
            }
        }
    });
}

bool ChargeEntryWindow::departmentStillValid(int row) {
    ChargeGrid& g = *lines_;
    if (!g.departmentTypedSinceCheck(row)) return true;
    if (ValidateDepartment(g.cell(row, colDepartment))) return true;
    g.goToCell(row, colDepartment);  // the department check has told the user
    return false;
}

bool ChargeEntryWindow::ValidateDepartment(const QString& code) {
    clsRadioRevenueCode& dept = RevenueCodeLookup();
    const int r = lines_->row();
    if (!dept.Validate(code)) return false;
    lines_->markDepartmentChecked(r);
    lines_->setCell(r, colDepartment, dept.RevenueID());
    lines_->setCell(r, colExam, dept.Revenue());
    const ChargeGrid::Style::Columns& hidden = lines_->columns();
    if (hidden.locationID >= 0) lines_->setCell(r, hidden.locationID, dept.LocationID());
    if (hidden.inventoryCode >= 0) lines_->setCell(r, hidden.inventoryCode, dept.InventoryCode());
    return true;
}

ChargeEntryWindow::Lookup ChargeEntryWindow::LoadExamByCode(const QString& code) {
    ChargeGrid& g = *lines_;
    const int r = g.row();
    // A step that meets an empty list ("no current record") is run again with the code emptied,
    // a few times at most; any other failure, or the last of those, is told and nothing is filled.
    QString criteria = code;
    int tries = 0;
    const auto step = [&](const auto& run) {
        for (;;) {
            try {
                return run();
            } catch (const db::Error& e) {
                if (e.kind() != db::ErrorKind::NoCurrentRecord || ++tries >= kLookupTries) throw;
                criteria.clear();
            }
        }
    };
    try {
        CodeSearch->setSearchMode(true);
        CodeSearch->setOtherSectionID(g.cell(r, colDepartment));
        if (!step([&] { return CodeSearch->SearchListing(criteria, Morvane::ListOtherRevenue); })) return Lookup::NotFound;
        const Morvane::clsOtherRevenueRecord exam = CodeSearch->OtherRevenueRecord();
        const Money rate = step([&] { return examRate(exam); });
        const pricing::ExamPrices prices = pricing::examPrices(rate);
        const bool canEdit = examCanEdit(exam);
        // An examination the master prices at nothing for this patient cannot be charged at 0.00
        // unnoticed: the line is refused here, naming the cause, and its code waits for another.
        // (One whose rate the clerk may type over keeps its line: the price is typed there.)
        if (!canEdit && !(rate > Money())) {
            vb::MsgBox(pricing::noPriceMessage(exam.OtherRevenue, exam.ResultCode), vb::vbOKOnly | vb::vbExclamation);
            g.LeaveCell();
            g.setCell(r, colCode, QString());
            g.EnterCell();
            return Lookup::Refused;
        }
        // The examination found, not the text typed, is what may not appear twice.
        if (g.IsDuplicateCode(r, exam.ResultCode)) {
            vb::MsgBox(QStringLiteral("Exam already selected."), vb::vbExclamation, QStringLiteral("Assessment"));
            g.LeaveCell();
            g.setCell(r, colCode, QString());
            g.EnterCell();
            return Lookup::Refused;  // its message said it all
        }
        const ChargeGrid::Style::Columns& hidden = g.columns();
        g.setCell(r, colCode, exam.ResultCode);
        g.setCell(r, colExam, exam.OtherRevenue);
        step([&] { examFound(exam); return true; });
        g.setCell(r, hidden.regularPrice, prices.regular);
        g.setCell(r, hidden.portablePrice, prices.portable);
        g.setCell(r, colPrice, chkPortable->isChecked() ? prices.portable : prices.regular);
        g.setAmountEditable(r, canEdit);
        if (hidden.classification >= 0) g.setCell(r, hidden.classification, QString());
        return Lookup::Found;
    } catch (const db::Error& e) {
        return examLookupFailed(e);
    }
}

void ChargeEntryWindow::examFound(const Morvane::clsOtherRevenueRecord& exam) {
    WarnIfAlreadyCharged(patientNumber(), DeptRevenueID, exam.ResultCode, exam.OtherRevenue);
}

ChargeEntryWindow::Lookup ChargeEntryWindow::examLookupFailed(const db::Error& error) {
    vb::MsgBox(error.message(), vb::vbOKOnly | vb::vbCritical);
    return Lookup::Refused;
}

bool ChargeEntryWindow::LoadSupplyItem(const QString& code, const QString& location) {
    return lines_->LoadSupplyItem(code, location, suppliesAtInPatientPrice());
}

// ---------------------------------------------------------------- mark-up and portable price

void ChargeEntryWindow::Get_Markup() { ChargeGrid::fillMarkupList(grdMarkup); }

void ChargeEntryWindow::chkHoliday_Click() {
    if (chkHoliday->isChecked()) {
        Get_Markup();
        if (!ChargeGrid::openMarkupPanel(pctMarkup, grdMarkup, grdTable->geometry())) chkHoliday->setChecked(false);
        return;
    }
    pctMarkup->hide();
    lines_->setMarkup(std::nullopt);
    markupPercent_ = Decimal();
}

void ChargeEntryWindow::grdMarkup_Click() {
    const std::optional<Decimal> percent = ChargeGrid::pickedMarkup(grdMarkup);
    if (!percent) return;
    markupPercent_ = *percent;
    lines_->setMarkup(markupPercent_);
    pctMarkup->hide();
}

void ChargeEntryWindow::chkPortable_Click() { lines_->choosePortable(chkPortable->isChecked()); }

// ---------------------------------------------------------------- nursing-station lines

void ChargeEntryWindow::showNursingLines(const QString& idNum) {
    db::Recordset rs = ChargeLists(SQLConnection()).nursingRequestLines(idNum);
    if (!rs.isEmpty()) {
        grdTable->bind(rs);
        lines_->resetAfterBind();
        nursingLinesShown_ = true;
        // The request's amounts stand in their own column; the request value is for saving only.
        Money sum;
        for (int r = grdTable->FixedRows(); r < grdTable->Rows(); ++r) sum += Money::fromEntry(grdTable->TextMatrix(r, kNursingAmountColumn));
        txtTotal->setText(sum.toText());
        grdTable->setColWidth(kNursingRequestValueColumn, 0);
    }
    grdTable->setEnabled(false);
    // The request's lines carry the database's prices in their own columns: the holiday mark-up
    // and the portable switch, which work on the columns of typed lines, do not apply to them.
    chkHoliday->setEnabled(false);
    chkPortable->setEnabled(false);
}

}  // namespace requests
