#pragma once
// The patient part of the departmental request windows: the patient type, the name box that
// finds the patient on Enter, and the boxes that show who was found.
#include "assessment/DeptPatient.h"

#include <functional>

class QFormLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace assessment {

class PatientPanel {
public:
    // Makes the controls as children of `owner`; `infoTitle` titles the boxes' frame. The name is
    // upper-cased as it is typed unless `upperCase` is false.
    PatientPanel(QWidget* owner, const QString& infoTitle, std::function<void()> onEnter, bool upperCase = true);

    // Finds the patient of the chosen type, or says "Please select Patient Classification.", and
    // shows what the search filled.
    PatientSearchResult find(RequestDepartment department);
    // Empties the name and the boxes that show the patient.
    void clear();
    void chooseNoType();

    QGroupBox* typeFrame;
    QGroupBox* infoFrame;
    QFormLayout* form;  // a window adds its own rows
    QRadioButton *optOPD, *optConfined;  // optType(1), optType(2)
    QLineEdit *txtPname, *txtHospNum, *txtIdNum, *txtRoomNo, *txtAgeSex;
};

}  // namespace assessment
