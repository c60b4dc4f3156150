#pragma once
// "Inpatient Census": prints the census of the admitted patients, alphabetically or grouped by
// station.
#include "vb/Form.h"

#include <array>

class QPushButton;
class QRadioButton;

class frmCensus : public vb::Form {
    Q_OBJECT
public:
    explicit frmCensus(QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> optCensus;  // 0 alphabetical, 1 grouped by station
    QPushButton* cmdView;
    QPushButton* cmdClose;

    void ViewCensus();

protected:
    void Form_Load() override;
};
