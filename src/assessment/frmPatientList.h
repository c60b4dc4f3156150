#pragma once
// The assessment patient pick list: patients of one kind, searched by the first letters of a
// name; the chosen row's admission number (or a walk-in's hospital number) is handed back.
#include "vb/ListForm.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace vb { class FlexGrid; }

class frmPatientList : public ListForm {
    Q_OBJECT
public:
    explicit frmPatientList(QWidget* parent = nullptr);

    QString IdNumber() const { return idNumber_; }
    void setIdNumber(const QString& v) { idNumber_ = v; }
    QString SearchString() const { return searchString_; }
    void setSearchString(const QString& v) { searchString_ = v; }
    QString DrugID() const { return drugId_; }
    int ListOption() const { return listOption_; }
    void setListOption(int v) { listOption_ = v; }
    QString HospNumber() const { return hospNumber_; }
    void setHospNumber(const QString& v) { hospNumber_ = v; }
    bool isCancel() const { return isCancel_; }
    void setIsCancel(bool v) { isCancel_ = v; }

    void PatientList(const QString& search, int option);
    // Colours the grid's current cell: the tooltip colour when highlighted, the window's otherwise.
    void Emphasize(vb::FlexGrid* grid, bool highlight);

    // The walk-in registration window, where this build has one; "Add Walkin" stays disabled without it.
    static void setWalkInRegistration(std::function<void(QWidget*)> show);

public slots:
    void reject() override;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void choose();
    // The column widths, at least a sixth of the grid's width now, and wide enough for what they hold.
    void layoutColumns();
    void leave();

    QLineEdit* txtSearch;
    QPushButton *cmdSearch, *cmdAddWalkIn, *cmdOK, *cmdCancel;
    QCheckBox* chkAuto;
    vb::FlexGrid* flexMSHList;
    QString idNumber_, searchString_, drugId_, hospNumber_;
    int listOption_ = 0;
    bool isCancel_ = false;
    int upCounter_ = 0;
    int emphasizedRow_ = -1, emphasizedCol_ = -1;
    QStringList returned_;  // the names of the columns now listed
};
