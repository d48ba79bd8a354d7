#pragma once

// Test programs whose windows must be real X windows (on the Xvfb display
// that tools/run-tests-in-session.sh starts and names in MOVRA_TEST_DISPLAY)
// put MOVRA_TEST_PROGRAM_ON_X_DISPLAY() into one of their source files. It
// runs before the application object is made and picks the xcb platform on
// that display; without the variable the program stays offscreen and its
// window tests skip themselves (onXDisplay() is false).
//
// MOVRA_TEST_PROGRAM_WITH_WEB_ENGINE() also shares the OpenGL contexts, as
// QtWebEngine needs, and turns its sandbox off when run as root.

namespace movra::test {

bool useXDisplay();
bool onXDisplay();
bool prepareWebEngine();

} // namespace movra::test

#define MOVRA_TEST_PROGRAM_ON_X_DISPLAY()                                                          \
    namespace {                                                                                    \
    [[maybe_unused]] const bool movraTestOnXDisplay_ = ::movra::test::useXDisplay();                \
    }

#define MOVRA_TEST_PROGRAM_WITH_WEB_ENGINE()                                                       \
    namespace {                                                                                    \
    [[maybe_unused]] const bool movraTestWebEngine_ = ::movra::test::prepareWebEngine();            \
    }
