#pragma once
// Small pieces the master windows are built of: named boxes and buttons, the grey title band of
// the borderless masters, a row of buttons at the right, and boxes that take typed letters as
// capitals.
#include "common/FormParts.h"

#include <QString>
#include <initializer_list>

namespace db { class Recordset; }
namespace vb { class FlexGrid; }

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace masters {

QLineEdit* NamedBox(QWidget* parent, const char* name, bool readOnly = false);
using FormParts::NamedButton;
using FormParts::ButtonRow;
// The films of a films table in a grid: a narrow empty column, "Code" (centred), "Description"
// and a last column headed `lastHeading` with, per film, its amount, or `fixedLast` when given.
void ShowFilms(vb::FlexGrid* grid, db::Recordset films, const QString& lastHeading, Qt::Alignment lastAlignment,
               const QString& fixedLast = QString());

}  // namespace masters
