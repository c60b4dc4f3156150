#pragma once
// The patient list of the result inquiry: patients with results, searched by admission number or
// last name. After it closes the caller reads Valid, ResultCode (the hospital number) and
// RecordName.
#include "lookups/SearchListForm.h"

class QLabel;

class frmResultMaster : public SearchListForm {
    Q_OBJECT
public:
    explicit frmResultMaster(QWidget* parent = nullptr);
    ~frmResultMaster() override;

    // The picked patient's name: last name, ", ", first name, " ", middle name, trailing blanks cut.
    QString RecordName() const { return recordName_; }

    QLabel* lblTitle = nullptr;

    // ListResultPatients: the patients found for the kind of search and the text.
    void runSearch() override;

protected:
    void Form_Load() override;

private:
    QString recordName_;
};
