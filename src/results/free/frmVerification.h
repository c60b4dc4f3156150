#pragma once
// The read-only view of one result waiting for verification; "&Verify" records the verification
// under the user's employee code. Only the verification list fills and opens it.
#include "db/ShownRecord.h"
#include "results/free/ResultFields.h"
#include "vb/Form.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmVerification : public vb::Form, public results::PatientBoxes {
    Q_OBJECT
public:
    explicit frmVerification(QWidget* parent = nullptr);

    // Fills the view from a row of the verification list: positions 1 to 20 (index 0 is the
    // first returned column). `lastName` is what the list was searched by: "&Verify" finds the row
    // again by it and verifies only when the result still reads as shown.
    void ShowRow(const QStringList& row, const QString& lastName = QString());

    QLabel* lblTitle;
    QLineEdit *txtTest, *txtCTNo, *txtNoFilm, *txtDoctor, *txtRadio;
    QLabel* lblResultDate;
    QPlainTextEdit* txtInterpret;
    results::PatientOptions options;
    QPushButton* cmdVerify;
    QPushButton* cmdCancel;

    void cmdVerify_Click();

private:
    QString lastName_;
    db::ShownRecord shown_;  // what the view shows of the result (interpretation, date, radiologist)
};
