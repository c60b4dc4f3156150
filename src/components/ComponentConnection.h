#pragma once
// How the outside components hold the login's connection, which they never own.
#include <QString>

namespace db {
class Connection;
class Statement;
}  // namespace db

namespace components {

// The connection when it is open and `probe` runs on it, i.e. the component's own tables can be
// read there; otherwise nullptr.
db::Connection* readableConnection(db::Connection* connection, const db::Statement& probe);

// The connection a component's member works on. A missing or closed one throws db::Error:
// "<component> has no open connection to the hospital databases."
db::Connection& openConnection(db::Connection* connection, const QString& component);

}  // namespace components
