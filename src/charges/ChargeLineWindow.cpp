#include "charges/ChargeLineWindow.h"

#include "common/Globals.h"
#include "components/Morvane.h"
#include "db/Error.h"
#include "lookups/SharedLookups.h"
#include "lookups/clsLoadExam.h"
#include "lookups/clsRadioRevenueCode.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>

// The lines of every charge-entry window: the lookups behind Enter on a Department or Code, the
// holiday mark-up and the portable price, the check of lines typed over, the fitting to the screen.
namespace charges {

ChargeLineWindow::ChargeLineWindow(QWidget* parent) : vb::Form(parent) {}

ChargeLineWindow::~ChargeLineWindow() = default;

void ChargeLineWindow::attachLines(const ChargeGrid::Style& style, QLineEdit* total) {
    lines_ = new ChargeGrid(grdTable, txtEntry, total, style, this);
    lines_->isFixedRate = [this](const QString& code) { return isFixedRate(code); };
    lines_->processCellEntry = [this](const QString& text, const QString& department) {
        ProcessCellEntry(text, department);
    };
}

// The mark-up panel, laid over the grid while it is shown.
void ChargeLineWindow::buildMarkupPanel() { pctMarkup = ChargeGrid::buildMarkupPanel(Frame2, &grdMarkup, &ToolbarButton1); }

void ChargeLineWindow::connectMarkupHandlers() {
    connectGuarded(chkHoliday, &QCheckBox::clicked, &ChargeLineWindow::chkHoliday_Click);
    connect(grdMarkup, &vb::FlexGrid::Click, this, &ChargeLineWindow::grdMarkup_Click);
    connect(ToolbarButton1, &QPushButton::clicked, pctMarkup, &QWidget::hide);
}

// ---------------------------------------------------------------- line lookups

bool ChargeLineWindow::isFixedRate(const QString& code) {
    bool fixed = true;  // a price that cannot be looked up stays closed
    guarded([&] { fixed = ExamLookup().ISExamFixRate(session().DeptRevenueID, code); });
    return fixed;
}

bool ChargeLineWindow::examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const {
    return exam.Fixrate == QLatin1String("N");
}

void ChargeLineWindow::ProcessCellEntry(const QString& text, const QString& typedDepartment) {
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

bool ChargeLineWindow::departmentStillValid(int row) {
    ChargeGrid& g = *lines_;
    if (!g.departmentTypedSinceCheck(row)) return true;
    if (ValidateDepartment(g.cell(row, colDepartment))) return true;
    g.goToCell(row, colDepartment);  // the department check has told the user
    return false;
}

bool ChargeLineWindow::ValidateDepartment(const QString& code) {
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

ChargeLineWindow::Lookup ChargeLineWindow::LoadExamByCode(const QString& code) {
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
        session().CodeSearch->setSearchMode(true);
        session().CodeSearch->setOtherSectionID(g.cell(r, colDepartment));
        if (!step([&] { return session().CodeSearch->SearchListing(criteria, Morvane::ListOtherRevenue); })) return Lookup::NotFound;
        const Morvane::clsOtherRevenueRecord exam = session().CodeSearch->OtherRevenueRecord();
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

void ChargeLineWindow::examFound(const Morvane::clsOtherRevenueRecord& exam) { Q_UNUSED(exam); }

ChargeLineWindow::Lookup ChargeLineWindow::examLookupFailed(const db::Error& error) {
    vb::MsgBox(error.message(), vb::vbOKOnly | vb::vbCritical);
    return Lookup::Refused;
}

bool ChargeLineWindow::LoadSupplyItem(const QString& code, const QString& location) {
    return lines_->LoadSupplyItem(code, location, suppliesAtInPatientPrice());
}

// ---------------------------------------------------------------- mark-up and portable price

void ChargeLineWindow::Get_Markup() { ChargeGrid::fillMarkupList(grdMarkup); }

void ChargeLineWindow::chkHoliday_Click() {
    if (chkHoliday->isChecked()) {
        Get_Markup();
        if (!ChargeGrid::openMarkupPanel(pctMarkup, grdMarkup, grdTable->geometry())) chkHoliday->setChecked(false);
        return;
    }
    pctMarkup->hide();
    lines_->setMarkup(std::nullopt);
    markupPercent_ = Decimal();
}

void ChargeLineWindow::grdMarkup_Click() {
    const std::optional<Decimal> percent = ChargeGrid::pickedMarkup(grdMarkup);
    if (!percent) return;
    markupPercent_ = *percent;
    lines_->setMarkup(markupPercent_);
    pctMarkup->hide();
}

void ChargeLineWindow::chkPortable_Click() { lines_->choosePortable(chkPortable->isChecked()); }

// ---------------------------------------------------------------- lines typed over

bool ChargeLineWindow::checkLookups(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        if (!l.code.trimmed().isEmpty()) continue;
        vb::MsgBox(QStringLiteral("The line \"%1\" has no code.\n"
                                  "Type its code and press Enter before saving (Enter on an empty code takes the line off).")
                       .arg(l.exam.trimmed()),
                   vb::vbOKOnly | vb::vbExclamation);
        lines_->goToCell(l.row, colCode);
        return false;
    }
    for (const Line& l : lines) {
        if (!lines_->typedSinceLookup(l.row)) continue;
        vb::MsgBox(QStringLiteral("The line \"%1\" was changed after its code was looked up.\n"
                                  "Press Enter on its code to look it up again before saving.")
                       .arg(l.code.trimmed()),
                   vb::vbOKOnly | vb::vbExclamation);
        lines_->goToCell(l.row, colCode);
        return false;
    }
    return true;
}

bool ChargeLineWindow::doctorBoxHoldsFocus() const { return doctorCheck_ && doctorCheck_->holdsFocus(); }

// ---------------------------------------------------------------- fitting to the screen

void ChargeLineWindow::showEvent(QShowEvent* e) {
    if (!fitted_) {
        fitted_ = true;
        fitToScreen();
    }
    vb::Form::showEvent(e);
}

void ChargeLineWindow::fitToScreen() {
    QSize size = sizeHint().expandedTo(this->size());
    if (const QScreen* s = screen()) {
        const QRect free = s->availableGeometry();
        size = size.boundedTo(free.size());
        resize(size);
        move(free.center() - rect().center());
    } else {
        resize(size);
    }
    fitGridColumns();
}

void ChargeLineWindow::fitGridColumns() {
    // Through the grid's own widths, so that adding lines (which reshapes the grid) keeps them.
    QHeaderView* header = grdTable->horizontalHeader();
    const int fixed = grdTable->FixedCols();
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i) && header->sectionSize(i) > 1 && header->sectionSize(i) < header->sectionSizeHint(i))
            grdTable->setColWidth(i + fixed, header->sectionSizeHint(i) * 15);
    const int exam = colExam - fixed;
    if (exam < 0 || exam >= header->count()) return;
    int others = 0;
    for (int i = 0; i < header->count(); ++i)
        if (i != exam && !header->isSectionHidden(i)) others += header->sectionSize(i);
    // Room kept for the vertical scroll bar a longer slip brings, so no horizontal one follows.
    const int bar = grdTable->verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdTable);
    const int room = grdTable->viewport()->width() - bar - others - 1;
    const int width = qMax(room, header->sectionSizeHint(exam));
    if (width != header->sectionSize(exam)) grdTable->setColWidth(colExam, width * 15);
}

}  // namespace charges
