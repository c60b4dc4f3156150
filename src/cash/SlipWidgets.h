#pragma once
// Building blocks of the charge-slip record windows: a read-only box with its caption, a frame
// of such boxes, the grey title band of a borderless window, a push button.
#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cash {

// A box named `name` with its caption to the left, at (row, column) of `grid`; read-only unless
// editable.
QLineEdit* CaptionedBox(QWidget* owner, QGridLayout* grid, int row, int column, const char* name, const QString& caption,
                        bool editable = false);

// A frame with a grid for captioned boxes.
QGroupBox* BoxFrame(QWidget* owner, const QString& caption, QGridLayout** grid);

// The grey band across the top of a borderless window (`Shape2`) with an icon and its white bold
// title (`Label6`).
QWidget* GreyBand(QWidget* owner, const QString& title, double points, QLabel** titleLabel);

// The band across the top of the discharge clearance windows: light blue (#C0C0FF) on the left
// turning navy (#000080) on the right, a walking figure at its left end and the title in white
// bold at its right end.
QWidget* ClearanceBand(QWidget* owner, const QString& title);

// A push button named `name`; Enter in a box does not press it.
QPushButton* NamedButton(QWidget* owner, const char* name, const QString& caption);

}  // namespace cash
