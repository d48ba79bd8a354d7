/*
 * Feeds URLs to the interceptor a QML engine consults before it loads anything, and compares what
 * comes back. Outside pictures follow the media address rule, so http becomes https, while local,
 * resource and image provider URLs return unchanged. The last test installs the interceptor on a
 * real engine and asks the engine itself.
 */
#include "core/outside_address/outside_url_interceptor.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

namespace movra::core {
namespace {

TEST(OutsideUrlInterceptorTest, EveryFetchOfTheEnginePassesTheAddressRule)
{
    using Type = QQmlAbstractUrlInterceptor::DataType;
    // The data type matters as much as the address. An https URL on cdn.example passes as
    // UrlString but is refused as QmlFile, JavaScriptFile or QmldirFile, whereas a qrc or file URL
    // passes as QmlFile.
    const struct
    {
        const char *url;
        Type type;
        bool allowLoopback;
        const char *expected; // "": refused
    } cases[] = {
        {"https://cdn.example/cover.png", Type::UrlString, false, "https://cdn.example/cover.png"},
        {"http://cdn.example/cover.png", Type::UrlString, false, "https://cdn.example/cover.png"},
        {"http://127.0.0.1:8765/static/image/a.png", Type::UrlString, false, ""},
        {"http://127.0.0.1:8765/static/image/a.png", Type::UrlString, true, "http://127.0.0.1:8765/static/image/a.png"},
        {"ftp://cdn.example/a.png", Type::UrlString, true, ""},
        {"https://user:pw@cdn.example/a.png", Type::UrlString, false, ""},
        {"smb://share/a.png", Type::UrlString, false, ""},
        // The application's own files and the image providers.
        {"qrc:/qt/qml/Movra/App/qml/MovraApp.qml", Type::QmlFile, false, "qrc:/qt/qml/Movra/App/qml/MovraApp.qml"},
        {"qrc:/assets/image/a.png", Type::UrlString, false, "qrc:/assets/image/a.png"},
        {"file:///usr/lib/movra/qml/Page.qml", Type::QmlFile, false, "file:///usr/lib/movra/qml/Page.qml"},
        {"image://vantoimage/eyJ0IjoiIn0", Type::UrlString, false, "image://vantoimage/eyJ0IjoiIn0"},
        {"about:blank", Type::UrlString, false, "about:blank"},
        {"icons/error.svg", Type::UrlString, false, "icons/error.svg"},
        // Components and scripts never come from outside.
        {"https://cdn.example/Page.qml", Type::QmlFile, true, ""},
        {"https://cdn.example/code.js", Type::JavaScriptFile, true, ""},
        {"https://cdn.example/qmldir", Type::QmldirFile, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.url) + (c.allowLoopback ? " (loopback allowed)" : ""));
        // The loopback choice is fixed at construction, so each row needs its own interceptor.
        OutsideUrlInterceptor interceptor(c.allowLoopback);
        EXPECT_EQ(interceptor.intercept(QUrl(QString::fromLatin1(c.url)), c.type).toString().toStdString(),
                  c.expected);
    }
}

// The engine keeps a list of interceptors, so a second install must notice the first one instead
// of adding another.
TEST(OutsideUrlInterceptorTest, InstallsOncePerEngine)
{
    QQmlEngine engine;
    OutsideUrlInterceptor::install(engine);
    OutsideUrlInterceptor::install(engine);
    ASSERT_EQ(engine.urlInterceptors().size(), 1);
    // Going through the engine shows that the interceptor is really in its chain: http comes back
    // as https without the test calling intercept itself.
    EXPECT_EQ(engine.interceptUrl(QUrl(QStringLiteral("http://cdn.example/a.png")),
                                  QQmlAbstractUrlInterceptor::UrlString),
              QUrl(QStringLiteral("https://cdn.example/a.png")));
}

} // namespace
} // namespace movra::core
