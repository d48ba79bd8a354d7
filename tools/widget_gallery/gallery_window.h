#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickView>
#include <QString>

namespace movra::tools {

// The gallery's window: the theme, the sizing of its size's layout mode
// and the gallery page; with a screenshot file it saves the window once
// the page has rendered and quits.
class GalleryWindow : public QObject
{
    Q_OBJECT

public:
    GalleryWindow(QSize size, QString screenshotFile);

    // False when the page cannot be made.
    bool show();

private:
    void configureSizing();
    void saveScreenshot();

    QSize size_;
    QString screenshotFile_;
    QQuickView view_;
    int framesToWait_ = 3;
};

} // namespace movra::tools
