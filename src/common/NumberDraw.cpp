/*
 * Returns the first number from `first` on that `onFile` does not find. With kMostPassedOver at
 * 10000, it throws only when first through first + 10000 are all on file.
 */
#include "common/NumberDraw.h"

#include "db/Error.h"

namespace NumberDraw {

qlonglong firstFree(qlonglong first, const std::function<bool(qlonglong)>& onFile,
                    const std::function<QString(qlonglong)>& allOnFile) {
    qlonglong number = first;
    for (int passed = 0; onFile(number); ++passed, ++number)
        if (passed >= kMostPassedOver) throw db::Error(allOnFile(first));
    return number;
}

}  // namespace NumberDraw
