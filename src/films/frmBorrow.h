#pragma once
// "Borrowed Films": the films of one request lent out of the section, or brought back. The window
// decides by itself: with an open loan in the database it records the return, otherwise a loan.
#include "films/FilmLoans.h"
#include "vb/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class frmBorrow : public vb::Form {
    Q_OBJECT
public:
    explicit frmBorrow(QWidget* parent = nullptr);

    // Set before showing.
    QString RequestNum() const { return requestNum_; }
    void setRequestNum(const QString& v) { requestNum_ = v; }
    // Settled while loading: true when the films are out and this showing records their return.
    bool ReturnMode() const { return returnMode_; }

    QLabel* lblLabel;
    QLineEdit* txtIDNum;
    QLineEdit* txtName;
    QLabel* lblFileNum;
    QLineEdit* txtFileNum;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtBirthDate;
    QLineEdit* txtExam;
    QLineEdit* txtRequestDate;
    QLineEdit* txtRequestTime;
    QLineEdit* txtRequestNum;
    QGroupBox* fraBorrow;
    QLineEdit* txtBorrowedBy;
    QLineEdit* txtLocation;
    QLineEdit* txtBorrowedDate;
    QLineEdit* txtBorrowedTime;
    QGroupBox* fraReturn;
    QLineEdit* txtReturnedBy;
    QLineEdit* txtReturnDate;
    QLineEdit* txtReturnTime;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    QStatusBar* sbar;

    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;  // Escape does not close this window

private:
    void clearEntries();
    void showRequestHeader();
    void settleMode();
    // F2 doctors, F3 employees: the picked person's name into the box; false when none was picked.
    bool pickPerson(QLineEdit* box, int key);

    // The refusal of a save because another workstation lent or took back the films meanwhile:
    // said, and the window shows the loan as it stands now.
    void showChangedMeanwhile();

    QString requestNum_;
    bool returnMode_ = false;
    films::OpenLoan shownLoan_;  // the loan this showing read, the one a return closes
};
