#pragma once
// The format chooser of the result entry: lists the result formats and opens the result sheet of
// the format double-clicked on the request in CurrentResultRequestNum. It stays open for further
// double-clicks until the user closes it.
#include "vb/ListForm.h"

class QLabel;
namespace vb { class FlexGrid; }

class frmResultFormat : public ListForm {
    Q_OBJECT
public:
    explicit frmResultFormat(QWidget* parent = nullptr);

    QLabel* lblTitle;
    vb::FlexGrid* grdResultFormat;

    void grdResultFormat_DblClick();

protected:
    void Form_Load() override;
};
