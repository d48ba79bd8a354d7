#include "vanto_image/src/cache/network_image_size_resolver.h"
#include "vanto_image/src/widgets/picture_style.h"
#include "vanto_image/src/widgets/vanto_image_provider.h"
#include "vanto_image/src/widgets/vanto_image_qml.h"

#include "tests/support/test_support.h"
#include "tests/vanto_image/stand_in_pictures.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <cmath>

namespace movra::vanto_image {
namespace {

class VantoImageViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::usePrivateImageCacheFolder();
        // Must come before make(), whose snippets import Movra.VantoImage from this engine.
        registerVantoImageQml(engine);
    }

    // Creates the item described by body, with properties set as initial values so that the url is
    // there from the start. A snippet that does not compile records a test failure and gives null.
    // The caller owns the item.
    std::unique_ptr<QQuickItem> make(const QString &body, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine);
        const QString qml = QStringLiteral("import QtQuick\nimport Movra.VantoImage\n") + body;
        // The URL serves as the base for relative names and as the file name in error messages;
        // the text itself comes from qml.
        component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/vanto_image_view_test.qml")));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem *>(object.release()));
    }
    // Searches the whole tree below view by objectName and gives null when nothing matches. The
    // view keeps ownership.
    static QQuickItem *child(QQuickItem *view, const char *name)
    {
        return view->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
    static double number(QObject *view, const char *name) { return view->property(name).toDouble(); }
    // Returns false if the status has not been reached when the limit runs out, so the result
    // needs checking.
    static bool waitStatus(QObject *view, int status)
    {
        return movra::test::runUntil([&] { return view->property("status").toInt() == status; }, 10'000);
    }

    // Views are locals of the test bodies and are therefore destroyed before this engine.
    QQmlEngine engine;
    test::StandInPictures standIn;
};

// QML enum values arrive in C++ as plain ints, so these two must match the status values of
// QtQuick's Image.
constexpr int kImageReady = 1; // Image.Ready
constexpr int kImageError = 3; // Image.Error

TEST_F(VantoImageViewTest, NeitherSideInA300WideLayoutAtRatio2DecodesAt600)
{
    auto view = make(QStringLiteral("VantoImage { layoutMaxWidth: 300; devicePixelRatio: 2 }"),
                     {{QStringLiteral("url"), standIn.url("large_1.jpg")}});
    ASSERT_TRUE(view);
    // No side is given, so the layout's width counts: 300 * 2 = 600, with the height left open.
    EXPECT_EQ(view->property("decodeSize").toSize(), QSize(600, 0));
    ASSERT_TRUE(waitStatus(view.get(), kImageReady));
    QQuickItem *picture = child(view.get(), "vantoPicture");
    EXPECT_EQ(picture->implicitWidth(), 600); // 2400x1600 decoded at 600x400
    EXPECT_EQ(picture->implicitHeight(), 400);
    // The decoded pixels are divided by the ratio again: 600 / 2 = 300 and 400 / 2 = 200.
    EXPECT_EQ(view->implicitWidth(), 300);
    EXPECT_EQ(view->implicitHeight(), 200);
}

TEST_F(VantoImageViewTest, OnlyAWidthTakesItsHeightFromThePictureAndASecondViewFetchesNothing)
{
    const QVariantMap properties{{QStringLiteral("url"), standIn.url("wide.png")}};
    auto first = make(QStringLiteral("VantoImage { imageWidth: 200 }"), properties);
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::isnan(number(first.get(), "heightInForce"))); // open while the lookup runs
    // The file is 400x200, so a width of 200 settles the height at 200 * 200 / 400 = 100.
    ASSERT_TRUE(movra::test::runUntil([&] { return number(first.get(), "heightInForce") == 100; }));
    ASSERT_TRUE(waitStatus(first.get(), kImageReady));
    EXPECT_EQ(first->implicitHeight(), 100);
    // This snippet leaves the ratio at the view's own value, so the expected width is computed
    // from it: a ratio of 1.25 would give 250.
    EXPECT_EQ(first->property("decodeSize").toSize().width(), int(std::round(200 * number(first.get(), "devicePixelRatio"))));

    auto second = make(QStringLiteral("VantoImage { imageWidth: 200 }"), properties);
    // Read without running the event loop: the size is already known, so the second view has its
    // height from the start.
    EXPECT_EQ(number(second.get(), "heightInForce"), 100);
    ASSERT_TRUE(waitStatus(second.get(), kImageReady));
    // One download served the size lookup and both views.
    EXPECT_EQ(standIn.requestsFor("wide.png"), 1);
}

TEST_F(VantoImageViewTest, AFailedLookupLeavesTheSideOpenAndIsNotRetried)
{
    const QVariantMap properties{{QStringLiteral("url"), standIn.url("broken.png")}};
    const QString qml = QStringLiteral("VantoImage { imageHeight: 50; fallbackAsset: \"assets/test/red.png\" }");
    auto first = make(qml, properties);
    ASSERT_TRUE(waitStatus(first.get(), kImageError));
    // The lookup and the picture end independently. Waiting for both keeps a late request from
    // slipping in after the count is taken below.
    ASSERT_TRUE(movra::test::runUntil([&] { return NetworkImageSizeResolver::known(standIn.url("broken.png")).has_value(); }));
    EXPECT_TRUE(std::isnan(number(first.get(), "widthInForce")));
    EXPECT_EQ(first->property("shownItem").value<QQuickItem *>()->objectName(), QStringLiteral("vantoFallbackPicture"));
    const int asked = standIn.requestsFor("broken.png");

    // The lookup is not retried; the picture, which was not kept, is asked
    // for once more.
    auto second = make(qml, properties);
    ASSERT_TRUE(waitStatus(second.get(), kImageError));
    EXPECT_TRUE(std::isnan(number(second.get(), "widthInForce")));
    EXPECT_EQ(second->implicitHeight(), 50);
    EXPECT_EQ(standIn.requestsFor("broken.png"), asked + 1);
}

// The message handler has to be a plain function pointer, so its lambda cannot capture a local
// list; the lines are gathered in this static one instead.
QStringList &loggedLines()
{
    static QStringList lines;
    return lines;
}

TEST_F(VantoImageViewTest, NoMessageOfAFailedPictureNamesItsAddress)
{
    // Without "times" the rule is not limited to one request, so wide.png answers with JSON
    // instead of a picture here.
    standIn.setRule("wide.png", {{"data", {{"code", 200}, {"msg", "ok"}}}});
    const QString refused = standIn.url("photo.jpg").replace(QStringLiteral("http://"), QStringLiteral("ftp://"));
    // The .invalid top-level domain is reserved and never resolves, which makes this the host
    // lookup failure.
    const QString unknownHost = QStringLiteral("https://pictures.invalid/static/image/cover-secret.png");
    // QML errors are also reported through this signal, so they are gathered along with the logged
    // messages.
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            loggedLines().append(warning.toString());
    });
    // The four addresses fail in different ways: a missing file, a body that is no picture, a
    // refused scheme and an unknown host.
    for (const QString &address : {standIn.url("missing.png"), standIn.url("wide.png"), refused, unknownHost}) {
        SCOPED_TRACE(address.toStdString());
        loggedLines().clear();
        // The handler is process-wide. It is put back before the first ASSERT, which would
        // otherwise leave the test with it still installed.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { loggedLines().append(message); });
        auto view = make(QStringLiteral("VantoImage { imageWidth: 40; imageHeight: 40 }"),
                         {{QStringLiteral("url"), address}});
        const bool failed = waitStatus(view.get(), kImageError);
        const QString error = view->property("errorString").toString();
        const QString source = child(view.get(), "vantoPicture")->property("source").toUrl().toString();
        // Destroys the view and drains the event loop while the handler is still in place, so
        // messages from teardown are caught too.
        view.reset();
        movra::test::processPending();
        qInstallMessageHandler(previous);
        ASSERT_TRUE(failed);
        EXPECT_EQ(error, QStringLiteral("picture failed"));
        const QString path = QUrl(address).path();
        for (const QString &line : std::as_const(loggedLines())) {
            // The last part of the source is the request id, which can be turned back into the
            // address, so it counts as naming it. An id contains no slash, so this section is the
            // whole id.
            EXPECT_FALSE(line.contains(path) || line.contains(QUrl(address).host())
                         || line.contains(source.section(QLatin1Char('/'), -1)))
                << line.toStdString();
        }
    }
}

TEST_F(VantoImageViewTest, WebPDecodesThroughThePlugin)
{
    auto view = make(QStringLiteral("VantoImage { imageWidth: 100; imageHeight: 100; devicePixelRatio: 1 }"),
                     {{QStringLiteral("url"), standIn.url("sticker.webp")}});
    ASSERT_TRUE(waitStatus(view.get(), kImageReady));
    EXPECT_EQ(child(view.get(), "vantoPicture")->implicitWidth(), 100);
}

TEST_F(VantoImageViewTest, AssetWinsOverAddress)
{
    auto view = make(QStringLiteral("AppImage { asset: \"assets/test/red.png\"; imageWidth: 32; imageHeight: 32;"
                                    " fallbackAsset: \"assets/test/none.png\"; errorWidget: Component { Item {} } }"),
                     {{QStringLiteral("url"), standIn.url("photo.jpg")}});
    // AppImage wraps the view that does the loading and exposes it as "image"; content and status
    // are read there.
    QObject *image = view->property("image").value<QObject *>();
    EXPECT_EQ(image->property("content").toString(), QStringLiteral("asset"));
    ASSERT_TRUE(waitStatus(image, kImageReady));
    // Gives a request that was queued by mistake the chance to go out before the count is checked.
    movra::test::processPending();
    EXPECT_EQ(standIn.requests(), 0);
}

TEST_F(VantoImageViewTest, AppImagePlaceholdersAndInfinity)
{
    // A failing asset without placeholder colour: the theme's light grey box.
    auto broken = make(QStringLiteral("AppImage { asset: \"assets/test/none.png\"; imageWidth: 40; imageHeight: 30 }"));
    QObject *image = broken->property("image").value<QObject *>();
    ASSERT_TRUE(waitStatus(image, kImageError));
    QQuickItem *box = image->property("shownItem").value<QQuickItem *>();
    EXPECT_EQ(box->objectName(), QStringLiteral("vantoPlaceholderBox"));
    EXPECT_EQ(box->property("color").value<QColor>(), QColor(0xF1, 0xF1, 0xF1));
    EXPECT_EQ(broken->implicitWidth(), 40);

    struct Case
    {
        double layoutMaxWidth;
        bool open;
        double width;
    };
    // An infinite imageWidth means as wide as the layout allows: a limit of 320 gives 320, while
    // an unbounded layout leaves the width open.
    for (const Case &c : {Case{320, false, 320}, Case{INFINITY, true, 0}}) {
        SCOPED_TRACE(c.layoutMaxWidth);
        auto view = make(QStringLiteral("AppImage { asset: \"assets/test/red.png\"; imageWidth: Infinity; imageHeight: 20 }"),
                         {{QStringLiteral("layoutMaxWidth"), c.layoutMaxWidth}});
        EXPECT_EQ(std::isnan(number(view.get(), "resolvedWidth")), c.open);
        if (!c.open) {
            EXPECT_EQ(view->implicitWidth(), c.width);
        }
    }
}

TEST_F(VantoImageViewTest, CircleWinsOverRadiusInTheShownPicture)
{
    auto view = make(QStringLiteral("AppImage { asset: \"assets/test/red.png\"; imageWidth: 64; imageHeight: 64;"
                                    " circle: true; borderRadius: 6 }"));
    ASSERT_TRUE(view);
    QQuickItem *picture = child(view.get(), "vantoPicture");
    const QString source = picture->property("source").toUrl().toString();
    const QString prefix = QStringLiteral("image://vantoasset/");
    ASSERT_TRUE(source.startsWith(prefix));
    // Asks the provider directly for the id after the prefix, as the engine would, which gives the
    // composed picture without rendering a window.
    auto *provider = static_cast<QQuickImageProvider *>(engine.imageProvider(QStringLiteral("vantoasset")));
    QSize size;
    const QImage shown = provider->requestImage(source.mid(prefix.size()), &size, QSize());
    ASSERT_EQ(shown.size(), QSize(64, 64));
    // From the centre (32, 32) this pixel is 24 * 1.414, about 34, away, just past the circle's
    // radius of 32.
    EXPECT_EQ(qAlpha(shown.pixel(8, 8)), 0); // inside a 6 px rounded square, outside the circle
    EXPECT_EQ(shown.pixelColor(32, 32), QColor(Qt::red));
}

TEST_F(VantoImageViewTest, AvatarFrameReachesPastTheAvatar)
{
    const QString qml = QStringLiteral("AppAvatar { size: 80; defaultAsset: \"assets/test/red.png\" }");
    auto framed = make(qml, {{QStringLiteral("frameUrl"), standIn.url("sticker.webp")}, {QStringLiteral("frameSize"), 100}});
    QQuickItem *frame = child(framed.get(), "avatarFrameHolder");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->property("active").toBool());
    // The frame is centred on the avatar: (80 - 100) / 2 = -10 on both axes, so it reaches 10 past
    // each edge.
    EXPECT_EQ(QRectF(frame->position(), frame->size()), QRectF(-10, -10, 100, 100));

    auto unframed = make(qml, {{QStringLiteral("frameUrl"), standIn.url("sticker.webp")}});
    // A frame address alone is not enough: without frameSize the frame stays inactive.
    EXPECT_FALSE(child(unframed.get(), "avatarFrameHolder")->property("active").toBool());
    // Neither asset nor address: the default asset.
    QObject *picture = child(unframed.get(), "avatarPicture")->property("image").value<QObject *>();
    EXPECT_EQ(picture->property("content").toString(), QStringLiteral("asset"));
}

} // namespace
} // namespace movra::vanto_image
