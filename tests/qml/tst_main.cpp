/*
 * Runs the QML tests with a jsonSample context property, converted from JSON by the application's
 * own code.
 */
#include "platform/json/json.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Hands the QML tests the values that C++ produces for views.
class QmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    // Qt Quick Test finds this slot by its name.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Holds each kind of JSON value, nested ones included.
        const auto sample = movra::platform::Json::parse(
            R"({"name":"apple","count":3,"ratio":0.5,"tags":["fruit","red"],"none":null,"nested":{"ok":true}})");
        engine->rootContext()->setContextProperty("jsonSample", movra::platform::jsonToVariant(sample));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(movra_qml, QmlTestSetup)

#include "tst_main.moc"
