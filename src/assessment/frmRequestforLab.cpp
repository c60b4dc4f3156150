/*
 * The exam entry dialog of a laboratory request. Typing a code runs commitCode: it prices the
 * exam, refuses a code already on the grid or in ordered_, checks it against the nursing log book,
 * and collects order details from the remarks dialog into hidden columns. A typed quantity runs
 * commitQuantity, while stat and remarks are stored as typed. Form_Load empties accepted_ and
 * known_ and resets the grid, so each showing starts blank. Accept copies every row that has a
 * code, with the log-book findings recorded for that code, into accepted_.
 */
#include "frmRequestforLab.h"

#include "assessment/DeptRequest.h"
#include "assessment/LabExams.h"
#include "assessment/NursingLogBook.h"
#include "assessment/frmRemarks.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace assessment {
namespace {

// Column 0 is the fixed left column, so colCode is 1 and colUnitPrice is 13, which makes the 14
// columns that d.cols declares. The columns from colSpecimen on are never typed into: they hold
// the remarks dialog's results and the unit price.
enum Col { colCode = 1, colDescription, colQty, colAmount, colSection, colStat, colRemarks, colSpecimen, colTransplant,
           colDialysis, colPickUp, colPortable, colUnitPrice };
// Used both as the grid's fixed width and as the base of the column widths in layout.
constexpr int kGridTwips = 11295;
const QString kLab = QStringLiteral("LB");

OrderGrid::Description examEntryGrid() {
    OrderGrid::Description d;
    d.format = QStringLiteral(" |<CODE|<DESCRIPTION") + QString(38, QLatin1Char(' ')) +
               QStringLiteral("|<QTY|<AMOUNT|<SECTION|STAT|<REMARKS");
    d.cols = 14;  // the fourteenth keeps each line's unit price
    // One entry for each column from 0 to colRemarks, the last column that takes input.
    d.columns = {{}, {4, false, QStringLiteral("Type the Examination Code or First Letter(s) of the Examination name then Press the <Enter> Key")},
                 {45, false, {}}, {2, true, {}}, {6, false, {}}, {3, false, {}},
                 {1, false, QStringLiteral("Type [Y]-YES if the Exam. is STAT and [N]-NO if it is Routine")},
                 {100, false, QStringLiteral("Type additional Remarks.....")}};
    d.lastInputColumn = colRemarks;
    d.boxLeavesWithCell = false;
    // A row counts as complete only when its code, description, quantity and amount are all
    // filled; stat and remarks may stay blank.
    d.complete = [](const vb::FlexGrid& g, int row) {
        for (int c : {int(colCode), int(colDescription), int(colQty), int(colAmount)})
            if (g.TextMatrix(row, c).isEmpty()) return false;
        return true;
    };
    d.layout = [](vb::FlexGrid& g) {
        // (11295 + 6) / 13 = 869 twips, so code, quantity and stat are 869 wide, section 1069 and
        // remarks 3519.
        const int unit = (kGridTwips + 6) / 13;
        g.setColWidth(0, 1);
        g.setColWidth(colDescription, 1 + 4000);
        g.setColWidth(colCode, unit);
        g.setColWidth(colQty, unit);
        // The amount is still written to each row but shown only one twip wide.
        g.setColWidth(colAmount, 1);
        g.setColWidth(colSection, unit + 200);
        g.setColWidth(colStat, unit);
        g.setColWidth(colRemarks, unit + 2650);
        // Columns 8 to 13 get zero width and stay hidden.
        for (int c = colSpecimen; c <= colUnitPrice; ++c) g.setColWidth(c, 0);
    };
    return d;
}

// These are the columns Enter passes over, padded with zeros to six entries. colQty is left out of
// the list only when a quantity can be typed; otherwise the cursor goes from the code straight to
// stat.
std::vector<int> skipFor(bool quantityTakesInput) {
    return quantityTakesInput ? std::vector<int>{colDescription, colAmount, colSection, 0, 0, 0}
                              : std::vector<int>{colDescription, colQty, colAmount, colSection, 0, 0};
}


}  // namespace

frmRequestforLab::frmRequestforLab(QWidget* parent) : vb::Form(parent) {
    setWindowTitle(QString());
    ColorScheme::Follow(*this, nullptr, nullptr);
    vb::sizeTwips(this, 11595, 4890);
    auto* fraReq = new QGroupBox(this);
    fraReq->setObjectName(QStringLiteral("fraReq"));
    // The grid is built from examEntryGrid, and the rules below tell it how each input column
    // commits.
    grid_ = new OrderGrid(fraReq, QStringLiteral("mshflexEntry"), examEntryGrid());
    grid_->grid()->setFixedWidth(vb::twips(kGridTwips));
    mshflexProfileList = new vb::FlexGrid(fraReq);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    mshflexProfileList->hide();
    (new QVBoxLayout(fraReq))->addWidget(grid_->grid());
    // Code and quantity commits go through the checks below, while stat and remarks are stored as
    // typed.
    grid_->setRule(colCode, [this](int row, QLineEdit& box) { return commitCode(row, box); });
    grid_->setRule(colQty, [this](int row, QLineEdit& box) { return commitQuantity(row, box); });
    grid_->setRule(colStat, grid_->storeText(colStat));
    grid_->setRule(colRemarks, grid_->storeText(colRemarks));

    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QStringLiteral("txtDept"));
    txtDept->hide();
    cmdAccept = new QPushButton(QStringLiteral("&Accept"), this);
    cmdAccept->setObjectName(QStringLiteral("cmdOption(0)"));
    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdOption(1)"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdOption(2)"));
    // Without this, Enter in the grid's edit box would press the dialog's default button instead
    // of committing the cell.
    for (QPushButton* b : {cmdAccept, cmdExit, cmdDelete}) b->setAutoDefault(false);
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    // Exit leaves accepted_ as Form_Load left it, which is empty.
    connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { grid_->deleteCurrentRow(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAccept, cmdExit, cmdDelete}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraReq, 1);
    all->addLayout(buttons);
}

void frmRequestforLab::setPatient(const QString& idNum, const QString& roomClass) {
    idNum_ = idNum;
    // The room class is trimmed because TakeLabExam prices by it.
    roomClass_ = roomClass.trimmed();
}

void frmRequestforLab::Form_Load() {
    accepted_.clear();
    known_.clear();
    txtDept->setText(kLab);
    // The LB department starts with the quantity column open. Any other department starts with the
    // same list that skipFor(false) gives.
    grid_->setSkipColumns(department_ == kLab ? skipFor(true)
                                              : std::vector<int>{colDescription, colQty, colAmount, colSection, 0, 0});
    grid_->reset();
    // The profile list is hidden, but it gets its five headed columns on every load.
    mshflexProfileList->setRows(2);
    mshflexProfileList->setCols(5);
    const QStringList headers{QString(), QStringLiteral("ExamID"), QStringLiteral("ExamName"), QStringLiteral("ProfileID"),
                              QStringLiteral("ProfileName")};
    const int widths[] = {1, 700, 2000, 700, 2000};
    for (int c = 0; c < 5; ++c) {
        mshflexProfileList->setTextMatrix(0, c, headers[c]);
        mshflexProfileList->setColWidth(c, widths[c]);
    }
}

// With a maximum of 1, the quantity is skipped and keeps the 1 that commitCode set. With a maximum
// of 3, the cursor stops on it. The setting applies to the whole grid and follows the exam entered
// last.
void frmRequestforLab::skipByMaxQty(double maxQty) { grid_->setSkipColumns(skipFor(maxQty > 1)); }

OrderGrid::Commit frmRequestforLab::commitCode(int row, QLineEdit& box) {
    // A confined patient (a numeric admission number) is priced by room class, anyone else at rate A.
    if (!TakeLabExam(*grid_, row, box, vb::IsNumeric(idNum_), roomClass_, colCode, colAmount, colUnitPrice))
        return OrderGrid::Commit::Stop;
    // TakeLabExam filled the row from the code search, so its current exam record gives the
    // section.
    const Morvane::clsLABExamRecord& exam = session().CodeSearch->LABExamRecord();
    grid_->setCell(row, colSection, exam.LabSectionID);
    grid_->setCell(row, colQty, QStringLiteral("1"));
    // A duplicate is either a code already on another line of this grid or one ordered in an
    // earlier use of the entry, compared without regard to case.
    if (grid_->Check_Code(box.text()) || ordered_.contains(grid_->cell(row, colCode).trimmed(), Qt::CaseInsensitive)) {
        vb::MsgBox(QStringLiteral("Can't Request the Same Examination!"), vb::vbExclamation, QStringLiteral("Message"));
        box.clear();
        // The whole line is emptied up to the unit price, so no half-taken exam stays on the grid.
        grid_->clearRow(row, colUnitPrice);
        return OrderGrid::Commit::Stop;
    }
    const std::optional<LogBookFindings> found = TakeItem(idNum_, grid_->cell(row, colCode).trimmed(), kLab);
    if (!found) {
        grid_->clearRow(row, colUnitPrice);
        return OrderGrid::Commit::Stop;
    }
    // The findings are recorded under the code before the remarks are asked for.
    known_.record(grid_->cell(row, colCode), *found);
    frmRemarks remarks(this);
    remarks.setExamID(grid_->cell(row, colCode).trimmed());
    remarks.setDeptID(kLab);
    remarks.setAdmissionNumber(idNum_);
    // Closed by its close box or Escape, the dialog gave no order details: the exam is not taken
    // (its results would be the previous exam's stat flag and no specimen).
    if (vb::showModal(&remarks) != QDialog::Accepted) {
        vb::MsgBox(QStringLiteral("The exam %1 was not taken: its remarks were closed without Enter.\n"
                                  "Press Enter on its code to give its order details.")
                       .arg(grid_->cell(row, colCode).trimmed()),
                   vb::vbInformation, QStringLiteral("Message"));
        grid_->clearRow(row, colUnitPrice);
        return OrderGrid::Commit::Stop;
    }
    const LabExamRemarks& given = remarks.result();
    grid_->setCell(row, colStat, given.statFlag);
    QString text = given.remarks;
    // Line breaks become blanks because the remarks cell holds a single line.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    grid_->setCell(row, colRemarks, text);
    grid_->setCell(row, colSpecimen, given.specimenCode);
    grid_->setCell(row, colTransplant, given.transplantId);
    grid_->setCell(row, colDialysis, given.dialysisId);
    grid_->setCell(row, colPickUp, given.amPickUp ? QStringLiteral("1") : QStringLiteral("0"));
    grid_->setCell(row, colPortable, given.usePortable ? QStringLiteral("1") : QStringLiteral("0"));
    // The skip list is set from this exam's maximum quantity.
    skipByMaxQty(LabExams(SQLConnection()).GetLabExamMaxQty(grid_->cell(row, colCode)));
    return OrderGrid::Commit::Go;
}

OrderGrid::Commit frmRequestforLab::commitQuantity(int row, QLineEdit& box) {
    // The maximum is read anew on each commit, because the code on the row may have changed since
    // the exam was taken.
    const double maxQty = LabExams(SQLConnection()).GetLabExamMaxQty(grid_->cell(row, colCode));
    const std::optional<Decimal> typed = TypedQuantity(box.text());
    // Unreadable text puts back the quantity the row already had.
    if (!typed) {
        box.setText(grid_->cell(row, colQty));
        return OrderGrid::Commit::Stop;
    }
    const double quantity = typed->toDouble();
    // With a maximum of 3, a typed 0 or 4 is refused and the box shows the old quantity again.
    if (quantity <= 0 || quantity > maxQty) {
        // The number as Str() writes it: a blank before a positive number.
        vb::MsgBox(QStringLiteral("Quantity should be > 0 and <= ") + QLatin1Char(' ') + PlainNumber(maxQty) + QLatin1Char('!'));
        box.setText(grid_->cell(row, colQty));
        return OrderGrid::Commit::Stop;
    }
    box.setText(box.text().trimmed());
    grid_->setCell(row, colQty, box.text());
    // The amount is recomputed from the trimmed quantity and the hidden unit price.
    grid_->setCell(row, colAmount, LineAmount(box.text(), grid_->cell(row, colUnitPrice)));
    return OrderGrid::Commit::Go;
}

void frmRequestforLab::cmdAccept_Click() {
    // A quantity (or stat flag, remarks) typed and not confirmed with Enter is taken as typed, or
    // refused with its message before anything is handed back.
    if (!grid_->commitTyped()) return;
    accepted_.clear();
    // Rows without a code are left out, so blank lines never reach accepted_.
    for (int row = 1; row <= grid_->dataRows(); ++row) {
        if (grid_->cell(row, colCode).isEmpty()) continue;
        auto at = [&](int c) { return grid_->cell(row, c); };
        accepted_.push_back({at(colCode), at(colDescription), at(colQty), at(colAmount), at(colSection), at(colStat),
                             at(colRemarks), at(colSpecimen), at(colTransplant), at(colDialysis), at(colPickUp),
                             at(colPortable), known_.of(at(colCode))});
    }
    // Accepting closes the dialog, and the caller then reads Accepted().
    accept();
}

}  // namespace assessment
