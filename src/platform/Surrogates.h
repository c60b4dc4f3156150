#pragma once
// Text a database cannot store as it is: the one test the store and the windows share.
#include <QString>

namespace platform {

// Whether `s` holds half of a character written in two parts (a UTF-16 surrogate without its other
// half, as a paste cut in the middle of one can leave): a store keeps a '?' in its place.
bool hasLoneSurrogate(const QString& s);

}  // namespace platform
