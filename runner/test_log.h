#pragma once

// Moments of the runner that end-to-end tests cannot catch on the screen
// for certain, such as a splash that is up for a frame or two: the window
// appearing under the splash ("splash-shown") and the splash going
// ("splash-hidden", written before it goes). When the environment variable
// MOVRA_TEST_LOG names a file, each moment is appended to it as one line
// "<event> <milliseconds>" on the monotonic clock (the clock of Python's
// time.monotonic on Linux); otherwise nothing is written.

namespace movra::runner {

class TestLog
{
public:
    static constexpr const char *kVariable = "MOVRA_TEST_LOG";

    TestLog() = delete;

    static void write(const char *event);
};

} // namespace movra::runner
