/*
 * Walks the UTF-16 code units, passing over each complete surrogate pair.
 */
#include "Surrogates.h"

namespace platform {

bool hasLoneSurrogate(const QString& s) {
    const QChar* const end = s.constEnd();
    for (const QChar* p = s.constBegin(); p != end; ++p) {
        if (!p->isSurrogate()) continue;
        // A low half first, or a high half at the end or before a non-low unit, is lone.
        if (!p->isHighSurrogate() || p + 1 == end || !p[1].isLowSurrogate()) return true;
        ++p;
    }
    return false;
}

}  // namespace platform
