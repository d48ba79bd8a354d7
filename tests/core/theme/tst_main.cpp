/*
 * Runs the Qt Quick tests in an engine that has the theme and sizing registrations, plus a
 * windowStub object through which QML can set or reset the window size.
 */
#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "core/sizing/sizing_qml.h"
#include "core/theme/theme_qml.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Stands in for the root view: lays the window out as a given size.
class WindowStub : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void resize(qreal width, qreal height)
    {
        const QSizeF size(width, height);
        movra::core::syncWindowLayout(size);
        // The design size depends on the current layout, so syncWindowLayout must run first.
        movra::core::ScreenSizeAdapter::instance().configure(
            movra::core::designSizeOf(movra::core::currentWindowLayout()), size);
    }
    Q_INVOKABLE void unconfigure() { movra::core::ScreenSizeAdapter::instance().reset(); }
};

class QmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        movra::core::registerThemeQml(*engine);
        movra::core::registerSizingQml(*engine);
        // The engine does not take ownership; window_ stays a member here.
        engine->rootContext()->setContextProperty("windowStub", &window_);
        window_.resize(400, 800);
    }

private:
    WindowStub window_;
};

QUICK_TEST_MAIN_WITH_SETUP(core_theme_qml, QmlTestSetup)

#include "tst_main.moc"
