#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace movra::platform {

// Whether the application is in the foreground ("resumed"): its window is
// shown and not minimised and the application is not hidden or suspended.
// Losing the keyboard focus to another window is still foreground.
class AppLifecycle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool resumed READ isResumed NOTIFY resumedChanged)

public:
    // The process-wide instance.
    static AppLifecycle &instance();

    explicit AppLifecycle(QObject *parent = nullptr);

    bool isResumed() const { return resumed_; }
    // Follows this window's visibility too (the application's main window).
    void trackWindow(QWindow *window);
    // Sets the state from outside (tests, platforms that report it).
    void setResumed(bool resumed);

signals:
    void resumedChanged(bool resumed);
    // The application came back to the foreground.
    void didResume();

private:
    void evaluate();

    QPointer<QWindow> window_;
    bool resumed_ = true;
};

} // namespace movra::platform
