#pragma once
// What every window that enters charge lines shares, the request windows and the assessment
// alike: the controls each of them has (the patient's name, the requesting doctor, the grid with
// its editor and total, the portable and holiday boxes, Save, Save/Print and Close), the charge
// grid with its line lookups (department check, examination, doctor's fee, supply) and prices
// (the examination's rate, the portable price, the holiday mark-up panel), the check of lines
// typed over after their lookup, and the first showing's fitting to the screen. A window lays its
// controls out itself and saves in its own way: the request windows through ChargeEntryWindow,
// the assessment through the assessments.
#include "charges/ChargeGrid.h"
#include "charges/ChargePosting.h"
#include "vb/Form.h"
#include "vb/LeavingCheck.h"

#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace Morvane { struct clsOtherRevenueRecord; }
namespace db { class Error; }
namespace vb { class FlexGrid; }

namespace charges {

class ChargeLineWindow : public vb::Form {
    Q_OBJECT
public:
    ~ChargeLineWindow() override;

    // How often a step of the examination lookup is tried when it meets an empty list.
    static constexpr int kLookupTries = 3;

    // --- the controls every charge-entry window has (names as the windows document them); the
    // window makes and lays them out, then calls attachLines, buildMarkupPanel and
    // connectMarkupHandlers ---
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QGroupBox* Frame2 = nullptr;  // "Examinations"
    vb::FlexGrid* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;
    QLineEdit* txtTotal = nullptr;
    QCheckBox* chkPortable = nullptr;
    QCheckBox* chkHoliday = nullptr;
    QFrame* pctMarkup = nullptr;
    vb::FlexGrid* grdMarkup = nullptr;
    QPushButton* ToolbarButton1 = nullptr;  // the small button of the mark-up panel
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    // The holiday mark-up percent in force; 0 when none.
    const Decimal& MarkupPercent() const { return markupPercent_; }
    // Reads the mark-up table into the mark-up list.
    void Get_Markup();

    ChargeGrid& lines() { return *lines_; }

    // Event handlers, public so the windows' callers and tests can drive them as clicks do.
    void chkHoliday_Click();
    void grdMarkup_Click();
    void chkPortable_Click();

protected:
    explicit ChargeLineWindow(QWidget* parent);
    // The charge grid over grdTable and txtEntry, its total in `total`, with the line lookups and
    // the fixed-rate test of this window.
    void attachLines(const ChargeGrid::Style& style, QLineEdit* total);
    // The mark-up panel, laid over the grid while it is shown (in Frame2).
    void buildMarkupPanel();
    // The holiday box, the mark-up list and the panel's close button.
    void connectMarkupHandlers();

    // --- what the windows price and look up differently ---
    // Lines of these departments are examinations of the section.
    virtual bool isExamDepartment(const QString& department) const = 0;
    // The examination's price for this patient.
    virtual Money examRate(const Morvane::clsOtherRevenueRecord& exam) const = 0;
    // Whether the examination's amount may be typed over (the master's Fixrate "N").
    virtual bool examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const;
    virtual bool LoadDoctorFee(const QString& code) = 0;
    // Supplies are priced at the in-patient's price (false: the out-patient's).
    virtual bool suppliesAtInPatientPrice() const { return true; }
    // What a code lookup came to: found, not found (the caller says so), or refused with a
    // message of its own.
    enum class Lookup { Found, NotFound, Refused };
    // Runs once an examination is written on its line; nothing here (the request windows warn
    // of one already charged to the patient).
    virtual void examFound(const Morvane::clsOtherRevenueRecord& exam);
    // What a database error during an examination lookup comes to: told, and the line refused.
    virtual Lookup examLookupFailed(const db::Error& error);

    // --- the line lookups behind Enter on a Department or Code ---
    void ProcessCellEntry(const QString& text, const QString& department);
    bool ValidateDepartment(const QString& code);
    // A Department typed over since it was checked is checked again before the line's code is
    // looked up (its stock location goes with it); false when it is not a department.
    bool departmentStillValid(int row);
    Lookup LoadExamByCode(const QString& code);
    bool LoadSupplyItem(const QString& code, const QString& location);
    bool isFixedRate(const QString& code);

    // A line of the grid as a save reads it.
    struct Line : ChargeItem {
        int row = 0;
        // The quantity cell holds a number as a whole, or nothing ("1..5" and "3x" are none).
        bool quantityIsNumber = true;
    };
    // Refuses a line without a code, or whose Department or Code was typed over since its code
    // was looked up: message, editor on the code; false.
    bool checkLookups(const std::vector<Line>& lines);

    // A failed doctor-code check keeps the focus in the box: the buttons then do nothing.
    bool doctorBoxHoldsFocus() const;

    // The first showing sizes the window to its contents within the screen.
    void showEvent(QShowEvent* e) override;
    // Every shown column at least as wide as its heading; Exam takes the width left over.
    void fitGridColumns();

    ChargeGrid* lines_ = nullptr;
    Decimal markupPercent_;
    // The doctor-code check, run when the box is left and before a save (each window makes it).
    vb::LeavingCheck* doctorCheck_ = nullptr;

private:
    // Sizes the window so that no box, heading or grid line is cut, as far as the screen allows.
    void fitToScreen();
    bool fitted_ = false;
};

}  // namespace charges
