/*
 * Sets up the central-supply request window on the shared order-entry window: a ten-column order
 * grid, one commit rule for each typed column, and log-book lines built from the complete rows. A
 * code is looked up in the supply list for location 21, checked against the other rows and against
 * the log book through TakeItem, and the findings are kept in known_ to go with that row at save.
 * The quantity prices each line by the accepted patient's kind, and the doctor ID copied when the
 * patient is accepted goes into every line.
 */
#include "frmCSEntry.h"

#include "assessment/DeptRequest.h"
#include "assessment/NursingLogBook.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace assessment {
namespace {

// Column 0 is the row number; the mark and the two unit prices after the remarks are kept in the
// grid but given a width of 1, so they are carried rather than seen.
enum Col { colCode = 1, colDescription, colFrequency, colQuantity, colAmount, colRemarks, colMark, colPriceOut, colPriceIn };
constexpr int kGridTwips = 9600;
const QString kLocation = QStringLiteral("21");  // the central supply's request location

OrderGrid::Description centralSupplyGrid() {
    OrderGrid::Description d;
    d.format = QStringLiteral("<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |");
    d.cols = 10;  // the ninth and tenth hold the out-patient and in-patient unit prices
    d.columns = {{}, {5, false, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")},
                 {35, false, {}}, {8, false, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....")},
                 {3, true, QStringLiteral("Type Quantity to request then Press <Enter>....")}, {3, true, {}},
                 {30, false, QStringLiteral("Type Addition Remarks and then Press <Enter>....")}, {}, {}, {}};
    // At first only the amount (column 5) is skipped, as it is worked out from the quantity;
    // commitCode widens this list after the first code.
    d.skipColumns = {0, 0, 5, 0, 0, 0};
    d.lastInputColumn = colRemarks;
    d.codeZeroZero = true;
    // Only a row with a code, a quantity and an amount counts as complete, and only complete rows
    // are sent by Request.
    d.complete = [](const vb::FlexGrid& g, int row) {
        return !g.TextMatrix(row, colCode).isEmpty() && !g.TextMatrix(row, colQuantity).isEmpty() &&
               !g.TextMatrix(row, colAmount).isEmpty();
    };
    // Worked widths: quantity 9600 / 11 = 872, row number 1500 / 3 + 50 = 550, code 550 + 500 =
    // 1050, description 1050 × 4 + 1000 = 5200, remarks 872 × 2 + 500 = 2244; frequency and amount
    // get zero width.
    d.layout = [](vb::FlexGrid& g) {
        g.setColWidth(colQuantity, kGridTwips / 11);
        g.setColWidth(0, 1500 / 3 + 50);
        g.setColWidth(colCode, g.ColWidth(0) + 500);
        g.setColWidth(colDescription, g.ColWidth(colCode) * 4 + 1000);
        g.setColWidth(colFrequency, 0);
        g.setColWidth(colAmount, 0);
        g.setColWidth(colRemarks, g.ColWidth(colQuantity) * 2 + 500);
        for (int c : {int(colMark), int(colPriceOut), int(colPriceIn)}) g.setColWidth(c, 1);
    };
    return d;
}

}  // namespace

frmCSEntry::frmCSEntry(QWidget* parent)
    : OrderEntryWindow(parent, {QStringLiteral("CSS Request Entry"), RequestDepartment::CentralSupply,
                                QStringLiteral("Error While Saving Pharmacy Requests  "), kGridTwips, centralSupplyGrid(),
                                false /* the name is taken as typed */}) {
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    // A hidden, read-only box that afterAccept fills with the accepted patient's doctor ID;
    // Request copies it into each line.
    txtDocID = new QLineEdit(panel_.infoFrame);
    txtDocID->setObjectName(QStringLiteral("txtDocID"));
    txtDocID->setReadOnly(true);
    txtDocID->hide();
    // Alt+C is the window's Cancel, as in every window that closes by "&Cancel". "Confined
    // Patients" is chosen when the window opens, so a clerk seldom needs a key for it: it answers
    // Alt+F ("Con&fined") here, and its words stay as they are.
    panel_.optConfined->setText(QStringLiteral("Con&fined Patients"));
    grid_->setRule(colCode, [this](int row, QLineEdit& box) { return commitCode(row, box); });
    grid_->setRule(colDescription, grid_->storeText(colDescription));
    grid_->setRule(colFrequency, [this](int row, QLineEdit& box) { return commitFrequency(row, box); });
    grid_->setRule(colQuantity, [this](int row, QLineEdit& box) { return commitQuantity(row, box); });
    grid_->setRule(colRemarks, grid_->storeText(colRemarks));
    // A patient of the other type is a change of patient: the items typed for this one go.
    connect(panel_.optOPD, &QRadioButton::clicked, this, [this] { if (hasPatient_ && !patient_.outpatient) clearItems(); });
    // Each option is tested against the accepted patient's kind, so clicking the one that already
    // matches keeps the items, and with no patient accepted nothing is cleared.
    connect(panel_.optConfined, &QRadioButton::clicked, this, [this] { if (hasPatient_ && patient_.outpatient) clearItems(); });
}

void frmCSEntry::Form_Load() {
    // Confined is checked before the shared load runs, so that load starts with this type already
    // chosen.
    panel_.optConfined->setChecked(true);
    OrderEntryWindow::Form_Load();
    // The type is chosen already: the first typing is the patient's name.
    panel_.txtPname->setFocus();
}

void frmCSEntry::afterAccept() { txtDocID->setText(patient_.doctorId); }

OrderGrid::Commit frmCSEntry::commitCode(int row, QLineEdit& box) {
    // Only the first code committed in the window's life sets the longer skip list (description,
    // frequency and amount); the flag is never cleared here, so later rows keep stepping past
    // those cells.
    if (!codeEntered_) {
        codeEntered_ = true;
        grid_->setSkipColumns({0, 2, 3, 5, 0, 0});
    }
    session().SupplyList->setListTitle(QStringLiteral("List Of Supplies"));
    // Text that is not a positive number, such as the first letters of a name, opens the supply
    // list filtered by that text for location 21; closing it without a choice stops on the cell.
    if (vb::Val(box.text()) <= 0) {
        box.setText(session().SupplyList->ShowList(box.text(), false, kLocation));
        if (box.text().isEmpty()) return OrderGrid::Commit::Stop;
    }
    Ostravin::clsDrugItem& drug = session().DrugInfo->Drug();
    if (!drug.SearchDrug(box.text(), kLocation)) {
        vb::MsgBox(QStringLiteral("Code Not Exists!"));
        return OrderGrid::Commit::Stop;
    }
    if (drug.Status()) {
        vb::MsgBox(QStringLiteral("Record is inactive...please reenter..."), vb::vbExclamation, QStringLiteral("Message"));
        return OrderGrid::Commit::Stop;
    }
    // The box takes the item's own code before the duplicate test, so the test and every cell
    // stored use the looked-up code and not the typed text.
    box.setText(drug.DrugCode());
    if (grid_->Check_Code(drug.DrugCode())) {
        vb::MsgBox(QStringLiteral("Can't Request the Same Medicine!"));
        box.clear();
        return OrderGrid::Commit::Stop;
    }
    // TakeItem is asked with the patient's ID and section CS; when it gives no findings the item
    // is not taken, and both the box and the code cell are emptied.
    const std::optional<LogBookFindings> found = TakeItem(panel_.txtIdNum->text(), drug.DrugCode(), QStringLiteral("CS"));
    if (!found) {
        box.clear();
        grid_->setCell(row, colCode, QString());
        return OrderGrid::Commit::Stop;
    }
    // The findings are kept per code so that Request can hand them to the save with that row.
    known_.record(drug.DrugCode(), *found);
    grid_->setCell(row, colCode, drug.DrugCode());
    grid_->setCell(row, colDescription, drug.DrugName());
    // Until a quantity is typed the amount shows the in-patient unit price; both unit prices are
    // stored so that commitQuantity can choose by the patient's kind.
    grid_->setCell(row, colAmount, PlainNumber(drug.Invent().SellingPriceIn));
    grid_->setCell(row, colPriceOut, PlainNumber(drug.Invent().SellingPriceOut));
    grid_->setCell(row, colPriceIn, PlainNumber(drug.Invent().SellingPriceIn));
    grid_->setCell(row, colMark, QStringLiteral("0"));
    return OrderGrid::Commit::Go;
}

OrderGrid::Commit frmCSEntry::commitFrequency(int row, QLineEdit& box) {
    // A found dosage fills the frequency cell with its result code and prefills the quantity cell
    // with its frequency.
    if (!session().CodeSearch->SearchListing(box.text(), Morvane::ListDosages)) {
        vb::MsgBox(QStringLiteral("Dosage Code Does not Exist !"));
        return OrderGrid::Commit::Stop;
    }
    grid_->setCell(row, colFrequency, session().CodeSearch->DosageRecord().ResultCode);
    grid_->setCell(row, colQuantity, session().CodeSearch->DosageRecord().Frequency);
    box.setText(session().CodeSearch->DosageRecord().ResultCode);
    return OrderGrid::Commit::Go;
}

OrderGrid::Commit frmCSEntry::commitQuantity(int row, QLineEdit& box) {
    // A quantity refused by storeQuantity stops on the cell and leaves the amount as it was.
    if (!storeQuantity(row, colQuantity, box)) return OrderGrid::Commit::Stop;
    // The patient's own kind prices the line, whatever option is showing now.
    grid_->setCell(row, colAmount, LineAmount(box.text(), grid_->cell(row, patient_.outpatient ? colPriceOut : colPriceIn)));
    return OrderGrid::Commit::Go;
}

LogBookRequest frmCSEntry::Request() const {
    LogBookRequest request;
    // Rows run from 1 to dataRows, and an incomplete row is passed over without a message.
    for (int row = 1; row <= grid_->dataRows(); ++row) {
        if (!grid_->CompleteRow(row)) continue;
        // gridLine reads code, description, quantity, amount, remarks and mark from the row; the
        // other values are fixed for this window, apart from the doctor ID and the session's
        // revenue ID.
        LogBookLine line = gridLine(row, {colCode, colDescription, colQuantity, colAmount, colRemarks, colMark});
        line.frequency = grid_->cell(row, colFrequency);
        line.section = QStringLiteral("CS");
        line.department = QStringLiteral("CS");
        line.doctorCode = txtDocID->text();
        line.requestingSection = session().DeptRevenueID;
        line.flag = QStringLiteral("N");
        line.specimen = line.transplant = line.dialysis = QStringLiteral("0");
        line.zeroOrEmpty = 0;
        // The row goes with the findings recorded for its code when that code was entered.
        request.addRow(std::move(line), known_.of(grid_->cell(row, colCode)));
    }
    return request;
}

void RunCSEntry(QWidget* parent) {
    // The window lives on the stack and is destroyed when showModal returns.
    frmCSEntry w(parent);
    vb::showModal(&w);
}

}  // namespace assessment
