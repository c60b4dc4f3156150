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

QLineEdit* NamedBox(QWidget* parent, const char* name, int maxLength) {
    auto* b = FormParts::NamedBox(parent, name);
    b->setMaxLength(maxLength);
    return b;
}

bool TypeInCapitals(QLineEdit* box, const QKeyEvent* key) {
    const QString typed = key->text();
    if (box->isReadOnly() || typed.size() != 1 || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar upper(UpperCaseKey(typed.at(0).unicode()));
    if (upper == typed.at(0)) return false;
    box->insert(QString(upper));
    return true;
}

QDate ServerToday() { return vb::CDate(StoredProcs(SQLConnection()).GetServerDateText()); }

}  // namespace cash
