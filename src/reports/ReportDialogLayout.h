#pragma once
// The layouts the report dialogs share. Date dialogs: a title band, the date rows, Ok and
// Cancel, as a fixed tool window. Option dialogs: a band across the top that follows the colour
// scheme, a frame of option buttons, View and Close (Esc closes too).
#include <QString>
#include <utility>
#include <vector>

class QPushButton;
class QRadioButton;
class QWidget;
namespace vb { class Form; }

namespace reports {

struct DialogButtons {
    QPushButton* first = nullptr;   // cmdOk or cmdView
    QPushButton* second = nullptr;  // cmdCancel or cmdClose: closes the dialog
};

// Rows of a label and a date box.
DialogButtons LayOutDateDialog(vb::Form* window, const QString& band, const std::vector<std::pair<QString, QWidget*>>& rows);

// The frame carries the label when one is given.
DialogButtons LayOutOptions(vb::Form* window, const QString& band, const QString& frameLabel,
                            const std::vector<QRadioButton*>& options);

}  // namespace reports
