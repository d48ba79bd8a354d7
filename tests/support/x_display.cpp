/*
 * Chooses the Qt platform through environment variables, which QGuiApplication reads on
 * construction, so useXDisplay() must run before that.
 */
#include "tests/support/x_display.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <unistd.h>

namespace movra::test {

namespace {

// A function-local static is initialised on first use, so a static initialiser in another source
// file can already set it.
bool &chosenXDisplay()
{
    static bool chosen = false;
    return chosen;
}

} // namespace

bool useXDisplay()
{
    const QByteArray display = qgetenv("MOVRA_TEST_DISPLAY");
    if (display.isEmpty())
        return false;
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    chosenXDisplay() = true;
    return true;
}

bool onXDisplay()
{
    return chosenXDisplay() && QGuiApplication::platformName() == QLatin1String("xcb");
}

bool prepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}

} // namespace movra::test
