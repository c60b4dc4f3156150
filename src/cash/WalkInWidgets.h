#pragma once
// Small pieces the two walk-in windows share: named boxes and buttons, and the server's date.
#include "common/FormParts.h"

#include <QDate>

class QLineEdit;
class QPushButton;
class QWidget;

namespace cash {

// The longest last, first or middle name a walk-in's register takes: registration and the master
// update stop at the same length.
inline constexpr int kWalkInNameLength = 30;

QLineEdit* NamedBox(QWidget* parent, const char* name, int maxLength = 32767);
using FormParts::NamedButton;
// The database server's date.
QDate ServerToday();

}  // namespace cash
