#pragma once
// "Exam Maintenance": the section's examinations, professional fees and other charges, listed
// while typing, added and changed.
#include "db/ShownRecord.h"
#include "masters/BuildForm.h"

#include <array>

class QCheckBox;
class QRadioButton;

class frmExamBuild : public masters::BuildForm {
    Q_OBJECT
public:
    explicit frmExamBuild(QWidget* parent = nullptr);

    QCheckBox* chkInActive;
    QLineEdit* txtExamID;
    QLineEdit* txtExam;
    QLineEdit* txtRateA;
    QLineEdit* txtRateB;
    QLineEdit* txtRateC;
    QLineEdit* txtRateD;
    QLineEdit* txtRateE;
    QCheckBox* chkActive;
    std::array<QRadioButton*, 3> optClass;  // 0 "E&xam", 1 "&Prof. Fee", 2 "&Other Charges"
    QLineEdit* txtReportGroupNum;
    QPushButton* cmdReportGroup;
    QLineEdit* txtReportGroup;

    void cmdReportGroup_Click();

protected:
    db::Recordset listRows(const QString& text) override;
    void clearEntry() override;
    bool editCurrentRow() override;
    bool saveEntry() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 5> rateBoxes() const { return {txtRateA, txtRateB, txtRateC, txtRateD, txtRateE}; }
    db::ShownRecord shown_;  // the examination as the edit showed it
};
