/*
 * Answers the runner's platform calls with Qt, and talks to the X server directly where Qt has no
 * call for it. The theme, the title bar and the window placement all start from the application
 * object, and the last two also need its X11 connection. Without XCB support in the build or the
 * session, the title bar is left alone and placement returns false.
 */
#include "runner/command_line.h"
#include "runner/platform_integration.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QRect>
#include <QStringList>
#include <QWindow>

#ifdef MOVRA_HAVE_XCB
#include <xcb/xcb.h>
#endif
#ifdef MOVRA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstring>

namespace movra::runner {

void prepareDiagnosticsConsole() {}

// Without fontconfig thread_ stays empty, and the destructor finds nothing to join.
FontConfigurationPrefetch::FontConfigurationPrefetch()
{
#ifdef MOVRA_HAVE_FONTCONFIG
    // FcInit is safe to race: the first configuration made wins, and Qt's
    // own FcInit returns at once once it exists.
    thread_ = std::thread([] { FcInit(); });
#endif
}

void initializeUiThread() {}

void releaseUiThread() {}

std::vector<std::string> readCommandLineArguments()
{
    std::vector<std::u16string> arguments;
    const QStringList list = QCoreApplication::arguments();
    for (const QString &argument : list)
        arguments.emplace_back(reinterpret_cast<const char16_t *>(argument.utf16()), argument.size());
    return argumentsWithoutProgramName(arguments);
}

std::optional<bool> systemPrefersDarkTheme()
{
    // Qt 6.4 has no colour-scheme query; the platform theme's palette tells.
    if (!qGuiApp)
        return std::nullopt;
    // The theme counts as dark when the window colour is darker than its text: black text (0) on
    // white (255) gives false, and equal lightness does too.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    return window.lightness() < text.lightness();
}

void applyTitleBarTheme(QWindow &window)
{
    const std::optional<bool> dark = systemPrefersDarkTheme();
    if (!dark)
        return;
#ifdef MOVRA_HAVE_XCB
    // Window managers that draw GTK-style frames read the theme variant
    // from this property of the client window.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // No X11 interface means Qt runs on another platform. The handle is checked before winId(),
    // which would otherwise create the native window.
    if (!x11 || !x11->connection() || !window.handle())
        return;
    xcb_connection_t *connection = x11->connection();
    static const char name[] = "_GTK_THEME_VARIANT";
    // Each reply waits for the server. The 0 lets it create a missing atom, and the length leaves
    // out the closing zero byte.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr);
    xcb_intern_atom_reply_t *utf8 =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 11, "UTF8_STRING"), nullptr);
    // A failed request gives a null reply; the property is then left unset, and free() accepts
    // null.
    if (atom && utf8) {
        const char *variant = *dark ? "dark" : "light";
        // Format 8 makes the length a count of bytes: 4 for "dark", 5 for "light".
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom->atom,
                            utf8->atom, 8, static_cast<uint32_t>(std::strlen(variant)), variant);
        xcb_flush(connection);
    }
    free(atom);
    free(utf8);
#else
    Q_UNUSED(window);
#endif
}

bool placeWindowInDevicePixels(QWindow &window, const QRect &geometry)
{
#ifdef MOVRA_HAVE_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window.handle())
        return false;
    xcb_connection_t *connection = x11->connection();
    // Signed positions travel as their 32-bit two's complement.
    const uint32_t values[] = {static_cast<uint32_t>(geometry.x()), static_cast<uint32_t>(geometry.y()),
                               static_cast<uint32_t>(geometry.width()), static_cast<uint32_t>(geometry.height())};
    // The values must follow the order of the mask bits: x, y, width, height. An x of -10 travels
    // as 4294967286.
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection);
    // True means the request was sent; no reply is awaited, and a window manager may still alter
    // the geometry.
    return true;
#else
    Q_UNUSED(window);
    Q_UNUSED(geometry);
    return false;
#endif
}

} // namespace movra::runner
