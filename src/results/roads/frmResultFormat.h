#pragma once
// The format chooser of the result entry: lists the result formats and opens the result sheet of
// the format double-clicked on the request it was opened for (its CurrentResultRequestNum). It stays
// open for further double-clicks until the user closes it.
#include "vb/ListForm.h"

class QLabel;
namespace vb { class FlexGrid; }

class frmResultFormat : public ListForm {
    Q_OBJECT
public:
    explicit frmResultFormat(const QString& currentResultRequestNum, QWidget* parent = nullptr);

    // The request the entry road picked, given when the chooser was opened.
    const QString CurrentResultRequestNum;

    QLabel* lblTitle;
    vb::FlexGrid* grdResultFormat;

    void grdResultFormat_DblClick();

protected:
    void Form_Load() override;
};
