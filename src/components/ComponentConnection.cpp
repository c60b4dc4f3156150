/*
 * Gives components the login's connection. A closed or missing one yields nullptr or a db::Error
 * of kind Unavailable.
 */
#include "ComponentConnection.h"

#include "db/Connection.h"

namespace components {

db::Connection* readableConnection(db::Connection* connection, const db::Statement& probe) {
    if (!connection || !connection->isOpen()) return nullptr;
    try {
        // Any db::Error from the probe, such as a missing table, turns into nullptr. Other
        // exceptions pass through.
        connection->open(probe);
    } catch (const db::Error&) {
        return nullptr;
    }
    return connection;
}

db::Connection& openConnection(db::Connection* connection, const QString& component) {
    if (!connection || !connection->isOpen())
        throw db::Error(component + QStringLiteral(" has no open connection to the hospital databases."), db::ErrorKind::Unavailable);
    return *connection;
}

}  // namespace components
