/*
 * Holds the length-limited named box and the server date used by both walk-in windows.
 */
#include "cash/WalkInWidgets.h"

#include "common/FormParts.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "common/StoredProcs.h"
#include "vb/Runtime.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace cash {

// The default limit of 32767 equals QLineEdit's own default.
QLineEdit* NamedBox(QWidget* parent, const char* name, int maxLength) {
    auto* b = FormParts::NamedBox(parent, name);
    b->setMaxLength(maxLength);
    return b;
}

// The date comes from the database server, not from the workstation's clock.
QDate ServerToday() { return vb::CDate(StoredProcs(SQLConnection()).GetServerDateText()); }

}  // namespace cash
