#pragma once

// The few things the runner asks of the operating system. The Linux build
// implements them with Qt (platform_linux.cpp); the Windows build in
// windows/platform_windows.cpp.

#include <optional>
#include <thread>

class QRect;
class QWindow;

namespace movra::runner {

// Lets diagnostics reach a console: on Windows the parent's console, or a
// new one under a debugger. Standard output and error are already there on
// Linux.
void prepareDiagnosticsConsole();

// Per-thread set-up of the UI thread (COM on Windows) and its release.
void initializeUiThread();
void releaseUiThread();

// Whether the user's desktop uses a dark app theme; none when it does not
// say.
std::optional<bool> systemPrefersDarkTheme();

// Makes the window's title bar follow the user's light or dark theme;
// changes nothing when the theme is unknown.
void applyTitleBarTheme(QWindow &window);

// Starts loading the system's font configuration (on Linux fontconfig's
// files and caches, several milliseconds) on a thread of its own, so that
// the first text the UI thread lays out finds it loaded; may run before the
// application object exists. The object waits for that thread when it
// goes. Nothing to do elsewhere.
class FontConfigurationPrefetch
{
public:
    FontConfigurationPrefetch();
    ~FontConfigurationPrefetch()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

// Moves and sizes a created top-level window to `geometry` in device
// pixels, bypassing Qt's rounding of logical geometry. False where the
// platform offers no way; the window then keeps the geometry Qt gave it.
bool placeWindowInDevicePixels(QWindow &window, const QRect &geometry);

} // namespace movra::runner
