#pragma once
// The assessment status list: the section's assessments, narrowed by last name, with the reprint
// of a slip in the viewer and the revoke of an assessment not yet paid.
#include "vb/ListForm.h"

class QLineEdit;

class frmAssessStatus : public ListForm {
    Q_OBJECT
public:
    explicit frmAssessStatus(QWidget* parent = nullptr);

    // Fills and shows the reprinted slip of an assessment (the patient name kept by Reprint).
    void ReprintAssessmentSlip(const QString& number);

    void cmdReprint_Click();
    void cmdRevoke_Click();

    QLineEdit* txtSearch;
    QPushButton *cmdSearch, *cmdReprint, *cmdRevoke, *cmdClose;

protected:
    void Form_Load() override;

private:
    void search();
    void currentRowChanged();
    void grdTable_Choose();

    QString reprintPatient_;  // the patient name of the row being reprinted
};
