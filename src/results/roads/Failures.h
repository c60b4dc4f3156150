#pragma once
// How the result roads and their windows meet failures and slow steps.
#include <functional>

namespace results {

// Runs one step of a road or a window's event; a failed statement ends the step with one message
// to the user instead of ending the program.
void reportingFailures(const std::function<void()>& step);

// The hourglass pointer while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace results
