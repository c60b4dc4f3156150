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
class QWidget;

namespace cash {

using FormParts::CaptionedBox;

// A frame with a grid for captioned boxes.
QGroupBox* BoxFrame(QWidget* owner, const QString& caption, QGridLayout** grid);

// The band across the top of the discharge clearance windows: light blue (#C0C0FF) on the left
// turning navy (#000080) on the right, a walking figure at its left end and the title in white
// bold at its right end.
QWidget* ClearanceBand(QWidget* owner, const QString& title);

using FormParts::NamedButton;

}  // namespace cash
