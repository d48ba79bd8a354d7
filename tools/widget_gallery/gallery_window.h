#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickView>
#include <QString>

namespace movra::tools {

// The gallery's window: the theme, the sizing of its size's layout mode
// and the gallery page (or one section of it); with a screenshot file it
// saves the window once the page has rendered and quits. Text to type is
// sent as key presses to the window once the page has settled, before the
// screenshot.
class GalleryWindow : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString screenshotFile;
        // A section file of qml/; empty: every section.
        QString section;
        QString typedText;
    };

    GalleryWindow(QSize size, Options options);

    // False when the page cannot be made.
    bool show();

private:
    void configureSizing();
    void saveScreenshot();

    QSize size_;
    Options options_;
    QQuickView view_;
    int framesToWait_ = 3;
};

} // namespace movra::tools
