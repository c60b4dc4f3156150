#pragma once
// The films master: the department's films with their amounts, and a new film added to them.
#include "vb/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace vb { class FlexGrid; }

class frmBuildFilms : public vb::Form {
    Q_OBJECT
public:
    explicit frmBuildFilms(QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLineEdit* txtCode;
    QLineEdit* txtDescription;
    QLineEdit* txtAmount;
    vb::FlexGrid* grdFilms;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listFilms();
    void checkCode();
    void refuseCode();
};
