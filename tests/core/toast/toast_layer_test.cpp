/*
 * Loads the real ToastLayer QML with a live host and checks what it draws: visibility, text, font,
 * box colour and position. Toast requests go through AppToast to the host, whose properties the
 * layer follows, and a fake clock ends the display.
 */
#include "core/theme/app_text_styles.h"
#include "core/theme/theme_qml.h"
#include "core/toast/app_toast.h"
#include "core/toast/app_toast_host.h"
#include "platform/async/clock.h"

#include <QColor>
#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <memory>

namespace movra::core {
namespace {

// Searches the whole object tree by objectName and returns null if nothing matches, hence the
// assertion on both results before use.
QQuickItem *child(QObject *root, const char *name)
{
    return root->findChild<QQuickItem *>(QString::fromUtf8(name));
}

TEST(ToastLayerTest, DrawsTheHostsToastByStyleAndGravity)
{
    AppToast::resetForTests();
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    // Declared before the layer, so it outlives the item that holds a pointer to it.
    AppToastHost host;
    host.start();

    QQmlEngine engine;
    registerThemeQml(engine);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Movra/Core/Toast/qml/ToastLayer.qml")));
    std::unique_ptr<QObject> layer(component.createWithInitialProperties(
        {{"host", QVariant::fromValue(&host)}, {"width", 800}, {"height", 600}}));
    ASSERT_TRUE(layer) << component.errorString().toStdString();
    auto *item = qobject_cast<QQuickItem *>(layer.get());
    QQuickItem *box = child(item, "toastBox");
    QQuickItem *text = child(item, "toastText");
    ASSERT_TRUE(box && text);
    EXPECT_FALSE(item->isVisible());

    AppToast::error("保存失败");
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(text->property("text").toString(), "保存失败");
    const QFont font = text->property("font").value<QFont>();
    EXPECT_EQ(font, AppTextStyles::light().body.font());
    EXPECT_EQ(font.family(), "Inter");
    EXPECT_EQ(box->property("color").value<QColor>(), QColor::fromRgba(0xFFD94838));
    // Half of the layer's height of 600, within a pixel.
    EXPECT_NEAR(box->y() + box->height() / 2, 300, 1); // centred
    EXPECT_LE(box->width(), 420);

    // Long enough to test the 420 width limit in a layer 800 wide.
    AppToast::show(QString(200, u'长'), ToastGravity::bottom);
    EXPECT_EQ(box->property("color").value<QColor>(), QColor::fromRgba(0xB3000000));
    EXPECT_LE(box->width(), 420);
    EXPECT_GT(box->y() + box->height() / 2, 300);

    // No time has passed since the second toast, so its full duration is needed.
    clock.advance(platform::Millis(AppToastHost::kDurationMs));
    EXPECT_FALSE(item->isVisible());
    AppToast::resetForTests();
}

} // namespace
} // namespace movra::core
