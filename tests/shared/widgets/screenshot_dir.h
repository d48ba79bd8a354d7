#pragma once

#include <QQuickWindow>
#include <QString>
#include <QtGlobal>

namespace movra::test {

// Saves the window as <MOVRA_SCREENSHOT_DIR>/<name>.png when that variable
// names a folder, for looking at the views; nothing otherwise.
inline void saveScreenshot(QQuickWindow &window, const char *name)
{
    const QString dir = qEnvironmentVariable("MOVRA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grabWindow().save(QStringLiteral("%1/%2.png").arg(dir, QString::fromLatin1(name)));
}

} // namespace movra::test
