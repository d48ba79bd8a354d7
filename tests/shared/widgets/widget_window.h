#pragma once

// A window with the theme, the sizing and a dialog layer, as the application
// root has them, for the widget tests. Input is delivered at once; what it
// starts is waited for with runUntil, never with a fixed pause.

#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tests/support/arrival.h"
#include "tests/support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace movra::test {

class WidgetWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::registerSharedWidgetsQml(engine);
        const QSize size(390, 844);
        core::syncWindowLayout(size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
        window.resize(size);
        window.contentItem()->setSize(size);
        window.show();
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        layer.reset(make(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/qml/DialogLayer.qml")));
        ASSERT_NE(layer, nullptr);
        layer->setSize(size);
        processPending();
    }
    void TearDown() override { layer.reset(); }

    // An item of `url` on the window, or null (a failure is reported).
    QQuickItem *make(const QString &url, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine, QUrl(url));
        QObject *object = component.createWithInitialProperties(properties);
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            ADD_FAILURE() << component.errorString().toStdString();
            delete object;
            return nullptr;
        }
        item->setParent(window.contentItem());
        item->setParentItem(window.contentItem());
        return item;
    }
    // An item from QML text, with the widgets module imported.
    QQuickItem *makeFromText(const QByteArray &qml)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Movra.Shared.Widgets\n" + qml, QUrl());
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        item->setParent(window.contentItem());
        item->setParentItem(window.contentItem());
        processPending();
        return item;
    }
    static QString probe(const char *file)
    {
        return QUrl::fromLocalFile(QStringLiteral(MOVRA_WIDGETS_TEST_DIR "/") + QString::fromLatin1(file)).toString();
    }

    static QQuickItem *find(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = find(child, name))
                return found;
        return nullptr;
    }
    QQuickItem *find(const char *name) const { return find(window.contentItem(), QString::fromLatin1(name)); }

    // Once the pages and dialogs have arrived (they drop presses until then).
    void clickAt(QPointF scenePoint)
    {
        waitUntilArrived(window.contentItem());
        QTest::mouseClick(&window, Qt::LeftButton, {}, scenePoint.toPoint());
        processPending();
    }
    void click(QQuickItem *item, QPointF at = {-1, -1})
    {
        ASSERT_NE(item, nullptr);
        waitUntilArrived(window.contentItem());
        const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        clickAt(item->mapToScene(local));
    }
    void click(const char *name) { click(find(name)); }
    void press(Qt::Key key)
    {
        QTest::keyClick(&window, key);
        processPending();
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> layer;
};

} // namespace movra::test
