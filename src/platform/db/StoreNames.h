#pragma once
// What the store's files are called, what is said when one is lost or damaged, and where the room
// on a disk is read: shared by the store (EmbeddedStore.h), the code that handles its files
// (StoreFiles.h) and their tests.
#include <QString>
#include <functional>

namespace db::store {

// The file the others are attached to.
QString mainFileName();
// The file of one hospital database ("RADIOLOGY" -> "RADIOLOGY.db").
QString fileNameOf(const QString& database);

// The sentence every message about a lost or damaged file ends with.
QString restoreAdvice();

// How much room the disk of a path (or of its nearest folder that exists) has left for this
// account, in bytes; -1 when it cannot be told. A test puts a reading of its own in place; an
// empty function puts the disk's own back.
using RoomReader = std::function<qint64(const QString& path)>;
void setRoomReader(RoomReader reader);

}  // namespace db::store
