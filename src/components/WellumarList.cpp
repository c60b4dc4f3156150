/*
 * A ListWindow that only sets its object name; searching and picking stay with the base class.
 */
#include "WellumarList.h"

namespace Wellumar {

WellumarList::WellumarList(db::Connection& connection, StatementFor statementFor, QWidget* parent)
    : components::ListWindow(connection, std::move(statementFor), parent) {
    setObjectName(QStringLiteral("WellumarList"));
}

}  // namespace Wellumar
