#pragma once
// What the two request pick lists of the film roads share: a list window with a band, the
// controls above its list, Select and Close, and a choice that counts only while Select is
// enabled.
#include "vb/ListForm.h"

class QLayout;

namespace films {

class RequestPickList : public ListForm {
    Q_OBJECT
public:
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdSelect_Click();
    void cmdClose_Click();

protected:
    RequestPickList(const QString& objectName, const QString& caption, const QString& band, std::vector<ListColumn> columns,
                    QWidget* parent);
    // Every showing starts without a choice.
    void Form_Load() override;
    // The current row is chosen: the window keeps what it needs of it; gives the row's code.
    virtual QString takeRow(int row);

    QLabel* lblLabel = nullptr;
};

}  // namespace films
