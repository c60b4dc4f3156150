#include "frmLabRequest_.h"

#include "assessment/DeptRequest.h"
#include "assessment/LabExams.h"
#include "assessment/NursingLogBook.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QLineEdit>
#include <QRadioButton>

namespace assessment {
namespace {

// The line: code, exam name, quantity, amount (the rate until a quantity is typed), a hidden
// column never filled, remarks under the STAT header, the mark sent with the line, and the
// exam's unit rate. A line with code, quantity and amount is complete.
enum Col { colCode = 1, colDescription, colQuantity, colAmount, colUnused, colRemarks, colMark, colRate };
constexpr int kGridTwips = 9600;

OrderGrid::Description laboratoryGrid() {
    OrderGrid::Description d;
    d.format = QStringLiteral("<# |<Code |<Item Description |<Quantity|<Amount |<Remarks     |STAT");
    d.cols = 9;
    d.columns = {{}, {5, false, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")},
                 {35, false, {}}, {8, true, QStringLiteral("Type Quantity to request then Press <Enter>....")},
                 {3, true, {}}, {3, true, {}}, {30, false, QStringLiteral("Type Addition Remarks and then Press <Enter>....")},
                 {}, {}};
    d.skipColumns = {0, colAmount, colUnused, 0, 0, 0};  // the amount is worked out, not typed
    d.lastInputColumn = colRemarks;
    d.complete = [](const vb::FlexGrid& g, int row) {
        return !g.TextMatrix(row, colCode).isEmpty() && !g.TextMatrix(row, colQuantity).isEmpty() &&
               !g.TextMatrix(row, colAmount).isEmpty();
    };
    d.layout = [](vb::FlexGrid& g) {
        g.setColWidth(colAmount, kGridTwips / 11);
        g.setColWidth(0, 1500 / 3 + 50);
        g.setColWidth(colCode, g.ColWidth(0) + 500);
        g.setColWidth(colDescription, g.ColWidth(colCode) * 4);
        g.setColWidth(colQuantity, g.ColWidth(0) + 500);
        g.setColWidth(colUnused, 1);
        g.setColWidth(colRemarks, g.ColWidth(colAmount) * 2 + 500);
        g.setColWidth(colMark, 1);
        g.setColWidth(colRate, 1);
    };
    return d;
}


}  // namespace

frmLabRequest_::frmLabRequest_(QWidget* parent)
    : OrderEntryWindow(parent, {QStringLiteral("Laboratory Request"), RequestDepartment::Laboratory,
                                QStringLiteral("Error While Saving Laboratory Requests  "), kGridTwips, laboratoryGrid()}) {
    grid_->setRule(colCode, [this](int row, QLineEdit& box) { return commitCode(row, box); });
    grid_->setRule(colDescription, grid_->storeText(colDescription));
    grid_->setRule(colQuantity, [this](int row, QLineEdit& box) { return commitQuantity(row, box); });
    grid_->setRule(colRemarks, grid_->storeText(colRemarks));
    for (QRadioButton* o : {panel_.optOPD, panel_.optConfined}) {
        connect(o, &QRadioButton::clicked, this, [this] {
            panel_.clear();
            clearItems();  // the patient is gone, and with her the lines typed for her
        });
    }
}

void frmLabRequest_::Form_Load() {
    panel_.chooseNoType();
    OrderEntryWindow::Form_Load();
    panel_.optConfined->setFocus();
}

OrderGrid::Commit frmLabRequest_::commitCode(int row, QLineEdit& box) {
    // The patient's own room class prices the exam; an out-patient pays rate A.
    if (!TakeLabExam(*grid_, row, box, !patient_.outpatient, patient_.roomClass, colCode, colAmount, colRate))
        return OrderGrid::Commit::Stop;
    // This window asks nothing of the log book when an exam is entered; what it shows now is
    // noted, so that the save sends the exam only if nothing took it meanwhile.
    known_.record(grid_->cell(row, colCode),
                  NursingLogBook(SQLConnection()).Findings(panel_.txtIdNum->text(), grid_->cell(row, colCode), QStringLiteral("LB")));
    return OrderGrid::Commit::Go;
}

OrderGrid::Commit frmLabRequest_::commitQuantity(int row, QLineEdit& box) {
    if (!storeQuantity(row, colQuantity, box)) return OrderGrid::Commit::Stop;
    if (!grid_->cell(row, colRate).isEmpty())
        grid_->setCell(row, colAmount, LineAmount(box.text(), grid_->cell(row, colRate)));
    return OrderGrid::Commit::Go;
}

LogBookRequest frmLabRequest_::Request() const {
    LogBookRequest request;
    const QString doctor = patient_.outpatient ? QString() : patient_.doctorId;
    for (int row = 1; row <= grid_->dataRows(); ++row) {
        if (!grid_->CompleteRow(row)) continue;
        LogBookLine line = gridLine(row, {colCode, colDescription, colQuantity, colAmount, colRemarks, colMark});
        line.department = QStringLiteral("LB");
        line.doctorCode = doctor;
        line.requestingSection = QStringLiteral("WC");
        line.flag = QStringLiteral("Y");
        line.specimen = line.transplant = line.dialysis = QStringLiteral("0");
        line.zeroOrEmpty = 0;
        line.laboratory = LogBookLine::Laboratory{.doctorName = QString(), .hiddenColumn16 = QString()};
        request.addRow(std::move(line), known_.of(grid_->cell(row, colCode)));
    }
    return request;
}

}  // namespace assessment
