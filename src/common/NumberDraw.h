#pragma once
// The draw of a counter's next number that nothing holds yet: the walk-in, assessment and
// charge-slip counters pass over the numbers already on file the same way.
#include <QString>
#include <functional>

namespace NumberDraw {

// How many numbers on file a draw passes over before it gives up.
constexpr int kMostPassedOver = 10000;

// The first of `first`, `first` + 1, ... that `onFile` does not find. After kMostPassedOver
// numbers on file, throws db::Error with the message `allOnFile` gives for `first`.
qlonglong firstFree(qlonglong first, const std::function<bool(qlonglong number)>& onFile,
                    const std::function<QString(qlonglong first)>& allOnFile);

}  // namespace NumberDraw
