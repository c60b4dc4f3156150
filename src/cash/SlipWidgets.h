#pragma once
// Building blocks of the charge-slip record windows: a read-only box with its caption, a frame
// of such boxes, the grey title band of a borderless window, a push button.
#include "common/FormParts.h"

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vb { class TitleBand; }

namespace cash {

using FormParts::CaptionedBox;

// A frame with a grid for captioned boxes.
QGroupBox* BoxFrame(QWidget* owner, const QString& caption, QGridLayout** grid);

// The band across the top of the discharge clearance windows: light blue (#C0C0FF) on the left
// turning navy (#000080) on the right, a walking figure at its left end and the title in white
// bold at its right end.
QWidget* ClearanceBand(QWidget* owner, const QString& title);

using FormParts::NamedButton;

// What the two cancellation windows share: a borderless window titled `title` with the grey title
// band across its top (named "Shape2", its title "Label6", the list picture), the frame line below
// it, and in that frame the "Patient's Name" frame with the last, first and middle name boxes
// (txtSname, txtFname, txtMname). The window adds its own frames to `body`, below the names.
struct CancellationParts {
    vb::TitleBand* band = nullptr;
    QVBoxLayout* body = nullptr;
    QLineEdit *lastName = nullptr, *firstName = nullptr, *middleName = nullptr;
};
CancellationParts CancellationWindow(QWidget* window, const QString& title);

}  // namespace cash
