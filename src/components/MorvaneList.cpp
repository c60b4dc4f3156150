/*
 * A components::ListWindow that only sets its object name to MorvaneList and adds no behaviour.
 */
#include "MorvaneList.h"

namespace Morvane {

MorvaneList::MorvaneList(db::Connection& connection, StatementFor statementFor, QWidget* parent)
    : components::ListWindow(connection, std::move(statementFor), parent) {
    setObjectName(QStringLiteral("MorvaneList"));
}

}  // namespace Morvane
