#pragma once
// Building blocks the free-typed result windows share: labelled boxes, the patient's civil status
// and sex options, the grey title band of a borderless window, and the texts they show.
#include "common/FormParts.h"

#include <QString>
#include <array>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace results {

// A box named `name` with its caption, added to `grid` at (row, column); read-only unless editable.
inline QLineEdit* LabelledBox(QWidget* owner, QGridLayout* grid, int row, int column, const char* name, const QString& caption,
                              bool editable = false) {
    return FormParts::CaptionedBox(owner, grid, row, column, name, caption, editable);
}

// The six civil-status options ("Child" .. "Divorced", "Single" chosen) and the two sex options
// ("Male" chosen), each in its own disabled frame.
struct PatientOptions {
    QGroupBox* civilFrame = nullptr;
    QGroupBox* sexFrame = nullptr;
    std::array<QRadioButton*, 6> optCivil{};
    std::array<QRadioButton*, 2> optSex{};
    void build(QWidget* owner);
    // Chooses the option of a civil-status code "0".."5"; any other text chooses nothing.
    void setCivilStatus(const QString& code);
    // "M" chooses Male, "F" Female; any other text chooses nothing.
    void setSex(const QString& code);
    // The chosen civil-status option, -1 when none.
    int civilStatus() const;
    bool male() const;
};

// The patient's name, hospital information and birth boxes every result window shows, read-only.
struct PatientBoxes {
    QGroupBox *namesFrame = nullptr, *hospitalFrame = nullptr, *birthFrame = nullptr;
    QGridLayout* hospitalGrid = nullptr;  // rows 0-2, columns 0-3; more may follow
    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr;
    QLineEdit *txtHospNo = nullptr, *txtAdmNo = nullptr, *txtAdmDate = nullptr;
    QLineEdit *txtRoomNo = nullptr, *txtTransNo = nullptr, *txtTransDate = nullptr;
    QLineEdit *txtBirth = nullptr, *txtAge = nullptr;
    void build(QWidget* owner);
};

// A date as the windows show it, "mm/dd/yyyy", from the text a recordset or a list gives; "" for
// an empty text, the text itself when it is no date.
QString DateText(const QString& text);

// "last, first middle" with each part trimmed, as the print names the patient.
QString PatientName(const QString& last, const QString& first, const QString& middle);

}  // namespace results
