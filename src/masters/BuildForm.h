#pragma once
// What the examination and interpretation masters share: the Options buttons (New, Edit,
// Refresh, Close), a list tab searched while typing and an entry tab with Save and Cancel. The
// entry's code box tells its state: empty (nothing chosen), "NEW" (a new record) or a code.
#include "db/Recordset.h"
#include "vb/Form.h"

#include <initializer_list>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
namespace vb {
class FlexGrid;
class LeavingCheck;
}  // namespace vb

namespace masters {

class BuildForm : public vb::Form {
    Q_OBJECT
public:
    QLabel* lblTitle;
    QPushButton* cmdNew;
    QPushButton* cmdEdit;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;
    QTabWidget* tabBuild;
    QLineEdit* txtSearch;
    vb::FlexGrid* grdTable;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    // The record's section: its ID typed or picked from the sections listing, its name shown.
    QLineEdit* txtSectionID;
    QPushButton* cmdSection;
    QLineEdit* txtSection;

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdSection_Click();

protected:
    BuildForm(const QString& objectName, const QString& caption, const QString& bandTitle, const QString& listTabTitle,
              QWidget* parent);

    // The list tab's column below the search box and the grid, and the entry tab's grid of
    // labelled boxes (Save and Cancel follow it).
    QVBoxLayout* listColumn() const { return listColumn_; }
    QGridLayout* entryGrid() const { return entryGrid_; }
    QWidget* listTab() const { return listTab_; }
    QWidget* entryTab() const { return entryTab_; }
    // A read-only code box in the tooltip colour; its text tells the entry's state.
    QLineEdit* makeCodeBox(const char* name);
    void setCodeBox(QLineEdit* box) { codeBox_ = box; }
    void setFirstEntryBox(QWidget* box) { firstEntryBox_ = box; }
    // The entry tab's controls in the order they stand on it, line by line: Tab follows them, then
    // Save and Cancel (the shared section boxes are made before a window's own boxes).
    void setEntryOrder(std::initializer_list<QWidget*> controls);

    // The rows for the search text.
    virtual db::Recordset listRows(const QString& text) = 0;
    // Every box of the entry tab emptied.
    virtual void clearEntry() = 0;
    // Fills the entry from the grid's current row; false when it shows nothing (the list is then
    // run again).
    virtual bool editCurrentRow() = 0;
    // Checks and saves the entry; false (after saying why) when it is not saved.
    virtual bool saveEntry() = 0;

    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs the list with the search box's text.
    void listEntries();
    // The entry of `code` as it is stored now: the list run again and the entry filled from its
    // row (the list alone when it no longer holds it).
    void showStored(const QString& code);

private:
    void backToList();
    // The sections listing of the patient search; a pick fills the section boxes.
    void lookUpSection(const QString& criteria);

    vb::LeavingCheck* sectionCheck_ = nullptr;
    QLineEdit* codeBox_ = nullptr;
    QWidget* firstEntryBox_ = nullptr;
    QWidget* listTab_;
    QWidget* entryTab_;
    QVBoxLayout* listColumn_;
    QGridLayout* entryGrid_;
};

}  // namespace masters
