#pragma once
// A patient's previous results: the formatted results saved for the hospital number the window is
// opened on (its PreviousResultHospNum); a double-click prints one again with the report of its format.
#include "vb/ListForm.h"

class QLabel;
class QToolButton;
namespace vb { class FlexGrid; }

class frmPrevious : public ListForm {
    Q_OBJECT
public:
    explicit frmPrevious(const QString& previousResultHospNum, QWidget* parent = nullptr);

    // The patient whose results are listed, given when the window was opened.
    const QString PreviousResultHospNum;

    vb::FlexGrid* grdList = nullptr;
    QToolButton* ToolbarButton1 = nullptr;
    QLabel* lblExit = nullptr;
    QLabel* imgExit = nullptr;
    QLabel* lblHint = nullptr;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Get_PreviousResult();
    void grdList_DblClick();
};
