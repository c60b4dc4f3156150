#pragma once
// Small pieces the two walk-in windows share: named boxes and buttons, capitals as typed, and the
// server's date.
#include "common/FormParts.h"

#include <QDate>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cash {

QLineEdit* NamedBox(QWidget* parent, const char* name, int maxLength = 32767);
using FormParts::NamedButton;
// A typed letter goes into the box as a capital (UpperCaseKey); true when the key was taken so.
bool TypeInCapitals(QLineEdit* box, const QKeyEvent* key);
// The database server's date.
QDate ServerToday();

}  // namespace cash
