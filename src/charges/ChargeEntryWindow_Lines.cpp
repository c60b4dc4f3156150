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

namespace {

QString properCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

}  // namespace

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
            }
        } else if (department == kDoctorFeeDepartment) {
            if (LoadDoctorFee(text)) {
                g.markLookedUp(row);
                moveFromCodeToFee();
            } else {
                vb::MsgBox(QStringLiteral("Invalid Code."), vb::vbExclamation);
            }
        } else {
            const QString location = g.cell(row, colLocationID);
            if (!location.isEmpty() && LoadSupplyItem(text, location)) {
                g.markLookedUp(row);
                g.moveOn();
            }
        }
    });
}

// The cursor goes from a doctor's code to the fee: Price and Quantity closed, Amount open.
void ChargeEntryWindow::moveFromCodeToFee() {
    ChargeGrid& g = *lines_;
    const bool price = g.ColumnLocked[colPrice], quantity = g.ColumnLocked[colQuantity], amount = g.ColumnLocked[colAmount];
    g.ColumnLocked[colPrice] = true;
    g.ColumnLocked[colQuantity] = true;
    g.ColumnLocked[colAmount] = false;
    g.moveOn();
    g.ColumnLocked[colPrice] = price;
    g.ColumnLocked[colQuantity] = quantity;
    g.ColumnLocked[colAmount] = amount;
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
    lines_->setCell(r, colLocationID, dept.LocationID());
    lines_->setCell(r, colInventoryCode, dept.InventoryCode());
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
        const pricing::ExamPrices prices = step([&] { return pricing::examPrices(examRate(exam)); });
        const bool canEdit = examCanEdit(exam);
        // The examination found, not the text typed, is what may not appear twice.
        if (g.IsDuplicateCode(r, exam.ResultCode)) {
            vb::MsgBox(QStringLiteral("Exam already selected."), vb::vbExclamation, QStringLiteral("Assessment"));
            g.LeaveCell();
            g.setCell(r, colCode, QString());
            g.EnterCell();
            return Lookup::Refused;  // its message said it all
        }
        g.setCell(r, colCode, exam.ResultCode);
        g.setCell(r, colExam, exam.OtherRevenue);
        step([&] { WarnIfAlreadyCharged(patientNumber(), DeptRevenueID, exam.ResultCode, exam.OtherRevenue); return true; });
        g.setCell(r, colRegularPrice, prices.regular);
        g.setCell(r, colPortablePrice, prices.portable);
        g.setCell(r, colPrice, chkPortable->isChecked() ? g.cell(r, colPortablePrice) : g.cell(r, colRegularPrice));
        g.setCell(r, colCanEdit, canEdit ? QStringLiteral("Y") : QStringLiteral("N"));
        g.setCell(r, colClassification, QString());
        return Lookup::Found;
    } catch (const db::Error& e) {
        vb::MsgBox(e.message(), vb::vbOKOnly | vb::vbCritical);
        return Lookup::Refused;
    }
}

bool ChargeEntryWindow::LoadSupplyItem(const QString& code, const QString& location) {
    ChargeGrid& g = *lines_;
    const int r = g.row();
    SupplyList->setListTitle(properCase(g.cell(r, colExam)));
    SupplyList->setDrugsORCSR(false);
    const QString item = vb::IsNumeric(code) ? code : SupplyList->ShowList(code, true, location);
    Ostravin::clsDrugItem& drug = DrugInfo->Drug();
    if (!drug.SearchDrug(item, location)) {
        vb::MsgBox(QStringLiteral("Supply not found on file."), vb::vbOKOnly | vb::vbInformation);
        return false;
    }
    g.setCell(r, colCode, item);
    g.setCell(r, colExam, drug.DrugName());
    g.setCell(r, colPrice, Money::fromDouble(drug.Invent().SellingPriceIn).toText());
    return true;
}

// ---------------------------------------------------------------- mark-up and portable price

void ChargeEntryWindow::Get_Markup() {
    db::Recordset rs = ChargeLists::markups();
    if (!rs.isEmpty()) grdMarkup->bind(rs);
    grdMarkup->setColWidth(0, 1);
    grdMarkup->setColWidth(1, 1);
    grdMarkup->setColWidth(2, 1000);
    grdMarkup->setColWidth(3, 2000);
}

void ChargeEntryWindow::chkHoliday_Click() {
    if (chkHoliday->isChecked()) {
        Get_Markup();
        if (grdMarkup->Rows() <= grdMarkup->FixedRows() || grdMarkup->Cols() < 3) {
            // Nothing to choose from: the box cannot stand ticked.
            vb::MsgBox(QStringLiteral("There is no mark-up on file."), vb::vbOKOnly | vb::vbInformation);
            chkHoliday->setChecked(false);
            return;
        }
        placeMarkupPanel();
        pctMarkup->show();
        pctMarkup->raise();
        return;
    }
    pctMarkup->hide();
    lines_->markup = pricing::Markup{};
    reprice(pricing::removeMarkup);
    markupPercent_ = Decimal();
}

// Over the grid, tall enough to show every mark-up (as far as the frame allows): its list is
// picked from, so no row of it may stay out of reach.
void ChargeEntryWindow::placeMarkupPanel() {
    const QRect grid = grdTable->geometry();
    const QHeaderView* header = grdMarkup->horizontalHeader();
    int listHeight = qMax(header->height(), header->sizeHint().height()) + 2 * grdMarkup->frameWidth() + 2;
    for (int r = grdMarkup->FixedRows(); r < grdMarkup->Rows(); ++r) listHeight += grdMarkup->verticalHeader()->defaultSectionSize();
    const QMargins m = pctMarkup->layout()->contentsMargins();
    const int wanted = m.top() + m.bottom() + pctMarkup->layout()->spacing() + ToolbarButton1->sizeHint().height() + listHeight;
    const int top = qMax(0, grid.top() + 10);
    const int height = qMin(wanted, Frame2->height() - top - 4);
    pctMarkup->setGeometry(grid.left() + 20, top, qMax(grid.width() - 40, 200), height);
}

void ChargeEntryWindow::grdMarkup_Click() {
    const int row = grdMarkup->Row();
    if (row < grdMarkup->FixedRows() || row >= grdMarkup->Rows() || grdMarkup->Cols() < 3) return;
    const QString percent = grdMarkup->TextMatrix(row, 2);
    if (!vb::IsNumeric(percent)) {
        vb::MsgBox(QStringLiteral("The mark-up \"%1\" is not a percent.").arg(percent), vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    markupPercent_ = Decimal::fromText(percent);
    lines_->markup = pricing::Markup{DeptRevenueID, markupPercent_};
    reprice([this](std::vector<pricing::PricedLine>& lines) { pricing::markUp(lines, DeptRevenueID, markupPercent_); });
    pctMarkup->hide();
}

void ChargeEntryWindow::chkPortable_Click() {
    const bool portable = chkPortable->isChecked();
    const pricing::Markup markup = lines_->markup;
    reprice([portable, markup](std::vector<pricing::PricedLine>& lines) { pricing::choosePortable(lines, portable, markup); });
}

void ChargeEntryWindow::reprice(const std::function<void(std::vector<pricing::PricedLine>&)>& change) {
    std::vector<pricing::PricedLine> lines = lines_->pricedLines();
    change(lines);
    lines_->setPrices(lines);
}

// ---------------------------------------------------------------- nursing-station lines

void ChargeEntryWindow::showNursingLines(const QString& idNum) {
    db::Recordset rs = ChargeLists::nursingRequestLines(idNum);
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
