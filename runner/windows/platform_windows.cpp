// The Windows side of platform_integration.h; built only on Windows.

#include "runner/command_line.h"
#include "runner/platform_integration.h"

#include <QRect>
#include <QWindow>

#include <windows.h>
#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <io.h>
#include <iostream>

#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

namespace movra::runner {

namespace {

void reopenStream(FILE *stream, int descriptor)
{
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stdout), descriptor);
}

void attachDebugConsole()
{
    if (!::AllocConsole())
        return;
    reopenStream(stdout, 1);
    reopenStream(stderr, 2);
    std::ios::sync_with_stdio();
}

} // namespace

// Windows has no font configuration to load ahead.
FontConfigurationPrefetch::FontConfigurationPrefetch() = default;

void prepareDiagnosticsConsole()
{
    // Started from a terminal, the program joins that console; a new one opens just when joining
    // fails and a debugger is present.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        attachDebugConsole();
}

void initializeUiThread()
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

// Balances initializeUiThread(), so it belongs on the same thread.
void releaseUiThread()
{
    ::CoUninitialize();
}

std::vector<std::string> readCommandLineArguments()
{
    int count = 0;
    wchar_t **argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!argv)
        return {};
    // Copied before LocalFree, which releases the pointers and strings together; wchar_t is 16
    // bits wide here, so its units carry over as char16_t.
    std::vector<std::u16string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t *>(argv[i]));
    ::LocalFree(argv);
    return argumentsWithoutProgramName(arguments);
}

std::optional<bool> systemPrefersDarkTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                       L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // A missing value, or one that is not a DWORD, gives no answer rather than light, and
    // applyTitleBarTheme() then leaves the title bar alone.
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    // The stored flag means light, hence the inversion: 0 gives true, 1 gives false.
    return value == 0;
}

void applyTitleBarTheme(QWindow &window)
{
    const std::optional<bool> dark = systemPrefersDarkTheme();
    if (!dark)
        return;
    // The attribute is read as a four-byte BOOL, so a C++ bool would have the wrong size.
    const BOOL useDark = *dark ? TRUE : FALSE;
    ::DwmSetWindowAttribute(reinterpret_cast<HWND>(window.winId()), DWMWA_USE_IMMERSIVE_DARK_MODE, &useDark,
                            sizeof(useDark));
}

bool placeWindowInDevicePixels(QWindow &window, const QRect &geometry)
{
    // SWP_NOZORDER makes the null insert-after handle ignored; together with SWP_NOACTIVATE, the
    // window moves without being raised or activated.
    return ::SetWindowPos(reinterpret_cast<HWND>(window.winId()), nullptr, geometry.x(), geometry.y(),
                          geometry.width(), geometry.height(), SWP_NOZORDER | SWP_NOACTIVATE)
        != FALSE;
}

} // namespace movra::runner
