#pragma once
// "Update Walk-In File": finds walk-ins by last name, loads one into the edit tab and writes the
// corrected record back. It neither creates nor deletes a walk-in and never changes a hospital
// number. The main window shows it modally from its Other Options.
#include "db/ShownRecord.h"
#include "vb/DateBox.h"
#include "vb/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmWalkInUpdate : public vb::Form {
    Q_OBJECT
public:
    explicit frmWalkInUpdate(QWidget* parent = nullptr);

    QTabWidget* ssWalkIn;
    // Search tab.
    QComboBox* cmbSearchBy;
    QLineEdit* txtSearch;
    vb::FlexGrid* grdTable;
    QPushButton* cmdEdit;
    // Edit tab.
    QLineEdit *txtHospNum, *txtLastName, *txtFirstName, *txtMiddleName, *txtAge;
    QCheckBox* chkBirthDate;  // the date picker's own box: unticked, the picker holds no date
    vb::DateBox* dtpBirthDate;
    QComboBox *cmbSex, *cmbCivil;
    QLineEdit *txtAddress1, *txtAddress2, *txtZipCode, *txtAddress3;
    QPushButton *cmdZipCode, *cmdSave, *cmdClose;

    void Search();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdZipCode_Click();
    // Loads a walk-in into the edit tab; without such a walk-in the tab keeps what it shows.
    void LoadWalkIn(const QString& hospNum);
    // Empties the edit tab; the sex and civil-status lists keep their choice.
    void ClearEntries();

    // The birth date the picker holds; invalid when it holds none.
    QDate BirthDate() const;
    void setBirthDate(const QDate& date);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookUpAddress(const QString& criteria);
    void checkAge();
    // The town box shows the town of the code it was last filled for (loaded or looked up).
    void showTownOf(const QString& code, const QString& town);
    QLabel* lblTitle = nullptr;
    QString townCode_, townText_;
    db::ShownRecord shown_;  // the walk-in record as it was loaded
};
