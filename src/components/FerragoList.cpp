/*
 * The patient search component's list window, given its own object name.
 */
#include "FerragoList.h"

namespace Ferrago {

FerragoList::FerragoList(db::Connection& connection, StatementFor statementFor, QWidget* parent)
    : components::ListWindow(connection, std::move(statementFor), parent) {
    setObjectName(QStringLiteral("FerragoList"));
}

}  // namespace Ferrago
