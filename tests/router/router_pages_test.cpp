/*
 * Creates the router's own pages in a QML engine and checks that chosen texts carry the font and
 * colour of the light theme. The page descriptors come from a router sent to an unmatched
 * location, from invalidRoutePage() and from featurePage(). For each table row the page is built
 * anew from its source and properties, and routerPageTextNamed() finds the item to compare.
 */
#include "core/theme/app_text_styles.h"
#include "core/theme/qml_theme.h"
#include "router/platform_page.h"
#include "router/router_qml.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tests/router/router_test_support.h"

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace movra::router {
namespace {

// Searches the visual children depth first and returns the first match, or null. The text must be
// equal as a whole, so a longer label that contains it is not found.
QQuickItem *routerPageTextNamed(QQuickItem *item, const QString &text)
{
    if (item->inherits("QQuickText") && item->property("text").toString() == text)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = routerPageTextNamed(child, text))
            return found;
    return nullptr;
}

// The router's own pages draw their texts in the theme's text styles.
TEST(RouterPagesTest, TextsUseTheThemesTextStyles)
{
    QQmlEngine engine;
    registerAppRouterQml(engine);
    shared::registerSharedWidgetsQml(engine);
    // Sets the light skin before a page is created, so that the pages and the expected styles use
    // the same theme.
    core::QmlTheme::of(engine)->reset(core::AppSkin::light, false);
    const core::AppTextStyles &styles = core::AppTextStyles::light();

    // A location no route matches gets the application's page.
    auto router = routertest::appRouter(true);
    router->go(QStringLiteral("/no/such/page"));
    const platform::PageDescriptor notFound = router->currentPage()->page;

    // The feature page is expected to show the whole URI with its query, and an argument as name
    // and value: bookId with 7 gives "bookId：7".
    platform::RouterState state;
    state.uri = QStringLiteral("/wordbook/probe?bookId=7");
    state.path = QStringLiteral("/wordbook/probe");
    const platform::PageDescriptor feature = featurePage(QStringLiteral("探针"), state, {{"bookId", 7}});

    const struct
    {
        platform::PageDescriptor page;
        QString text;
        // Refers to the style without copying it, so the styles object has to outlive the table.
        const core::AppTextStyle &style;
    } cases[] = {
        {notFound, QStringLiteral("页面不存在"), styles.displayTitle},
        {notFound, QStringLiteral("/no/such/page"), styles.captionHint},
        {invalidRoutePage(QStringLiteral("缺少或无效的必传路由参数：id")), QStringLiteral("页面链接参数不完整，请返回重新进入"),
         styles.emptyStateText},
        {feature, QStringLiteral("/wordbook/probe?bookId=7"), styles.captionHint},
        {feature, QStringLiteral("bookId：7"), styles.body},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page.source.toString().toStdString() + " " + c.text.toStdString());
        QQmlComponent component(&engine, c.page.source);
        // Initial properties are set before the bindings are first evaluated. A failed ASSERT
        // below ends the whole test, leaving later rows unchecked.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(c.page.properties));
        ASSERT_TRUE(object) << component.errorString().toStdString();
        QQuickItem *text = routerPageTextNamed(qobject_cast<QQuickItem *>(object.get()), c.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("font").value<QFont>(), c.style.font());
        EXPECT_EQ(text->property("color").value<QColor>(), c.style.color);
    }
}

} // namespace
} // namespace movra::router
