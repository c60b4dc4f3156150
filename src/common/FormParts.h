#pragma once
// The small parts the windows are built of: a box and a button known by their control names, and a
// box with its caption in a grid.
#include <QString>
#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace FormParts {

// A box named `name`.
QLineEdit* NamedBox(QWidget* parent, const char* name);
// A push button named `name` that Enter in another control never presses.
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);
// The buttons of a window in a row at its right.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
// A box named `name` with its caption to the left, added to `grid` at (row, column) and
// (row, column + 1); read-only unless editable.
QLineEdit* CaptionedBox(QWidget* owner, QGridLayout* grid, int row, int column, const char* name, const QString& caption,
                        bool editable = false);

}  // namespace FormParts
