/*
 * Checks that markup in texts from outside is displayed literally and loads no pictures. The
 * fixture registers the real widget modules in a scene's engine, creates small QML snippets in its
 * window and counts requests at a local picture server. Literal display is proved by width: a
 * shown text must be as wide as the same string in a plain-text item with the same font. The
 * absence of a fetch is proved by loading another picture afterwards and then looking at the
 * counts.
 */
#include "core/outside_address/outside_url_interceptor.h"
#include "features/wordbook/book_contents/book_contents_qml.h"
#include "features/wordbook/word_search/word_search_qml.h"
#include "platform/state/container.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/vanto_image/stand_in_pictures.h"
#include "vanto_image/src/widgets/vanto_image_qml.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace movra::app {
namespace {

// Server and pupil texts in the views of the application, with the engine's
// address rule as a develop build has it (plain http to the stand-in would
// pass): markup in them is shown as its characters and fetches nothing.
class OutsideTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        interceptor = std::make_unique<core::OutsideUrlInterceptor>(true);
        // The engine does not take ownership of the interceptor; the fixture keeps it alive and
        // takes it off again in TearDown.
        scene.engine.addUrlInterceptor(interceptor.get());
        shared::registerSharedWidgetsQml(scene.engine);
        vanto_image::registerVantoImageQml(scene.engine);
        features::wordbook::registerWordSearchQml(scene.engine, container);
        features::wordbook::book_contents::registerBookContentsQml(scene.engine, container);
        scene.resize(QSize(400, 800));
        scene.window.show();
    }
    void TearDown() override
    {
        // The items go while the engine that made them still exists. The interceptor is declared
        // after the scene and so is destroyed before it, which is why the engine must let go of it
        // here.
        items.clear();
        scene.engine.removeUrlInterceptor(interceptor.get());
    }

    QQuickItem *show(const QByteArray &qml, const QVariantMap &properties = {})
    {
        QQmlComponent component(&scene.engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/outside_text_test.qml")));
        // Holds the object until it is known to be an item, so a root of another type is deleted
        // on the early return. A snippet that does not compile gives null and ends there too, with
        // the component's errors in the failure.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        auto *item = qobject_cast<QQuickItem *>(object.get());
        if (!item) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        object.release();
        // This places the item in the window but does not own it; ownership goes to the items list
        // on the next line.
        item->setParentItem(scene.window.contentItem());
        items.emplace_back(item);
        return item;
    }
    // The width of `text` drawn as plain characters in the item's font.
    double plainWidth(QQuickItem *shown, const QString &text)
    {
        // If the shown item interpreted its markup, the tags would take no width and it would come
        // out narrower than this reference. The -1 is returned only after show has already
        // recorded a failure.
        QQuickItem *reference = show("import QtQuick\nText { textFormat: Text.PlainText }",
                                     {{QStringLiteral("font"), shown->property("font")},
                                      {QStringLiteral("text"), text}});
        return reference ? reference->implicitWidth() : -1;
    }
    // A picture the engine fetches after the texts: once it has arrived, a
    // fetch the texts had started would have arrived before it.
    void fetchLastPicture()
    {
        // With caching off the picture has to be requested from the server rather than come from
        // memory.
        QQuickItem *last = show("import QtQuick\nImage { cache: false }", {{QStringLiteral("source"), standIn.url("wide.png")}});
        ASSERT_TRUE(last);
        // Status 1 is Image.Ready, so a failed load does not end the wait early.
        ASSERT_TRUE(movra::test::runUntil([&] { return last->property("status").toInt() == 1; }, 10'000));
        EXPECT_EQ(standIn.requestsFor("wide.png"), 1);
    }

    platform::Container container;
    movra::test::QuickScene scene;
    vanto_image::test::StandInPictures standIn;
    std::unique_ptr<core::OutsideUrlInterceptor> interceptor;
    std::vector<std::unique_ptr<QQuickItem>> items;
};

TEST_F(OutsideTextTest, AMeaningAUnitNameAndAServerMessageWithMarkupAreShownAsTheirCharactersAndFetchNothing)
{
    // An absolute address at the local server: a text item that treated this as rich text would
    // ask for red.png, and the server would count it.
    const QString picture = QStringLiteral("<img src=\"%1\" width=\"40\" height=\"40\">").arg(standIn.url("red.png"));
    const QString meaning = picture + QStringLiteral("n. 苹果 <b>粗</b>");
    const QString word = picture + QStringLiteral("apple");
    QQuickItem *hit = show("import QtQuick\nimport Movra.Features.Wordbook.WordSearch\n"
                           "WordSearchResultItem { width: 360 }",
                           {{QStringLiteral("meaning"), meaning},
                            {QStringLiteral("spans"), QVariantList{QVariantMap{{QStringLiteral("text"), word},
                                                                               {QStringLiteral("highlighted"), true}}}}});
    const QString unitName = QStringLiteral("<h1>Unit 1</h1><u>下划线</u>") + picture;
    QQuickItem *unit = show("import QtQuick\nimport Movra.Features.Wordbook.BookContents\n"
                            "SelfUnitCard { width: 360 }",
                            {{QStringLiteral("unitName"), unitName}});
    // The server's msg as the error view gets it from a failed load.
    const QString message = picture + QStringLiteral("<b>服务器繁忙</b>");
    QQuickItem *failure = show("import QtQuick\nimport Movra.Shared.Widgets\n"
                               "AppErrorState { width: 360; height: 400 }",
                               {{QStringLiteral("error"), QVariantMap{{QStringLiteral("message"), message},
                                                                      {QStringLiteral("key"), QStringLiteral("e1")}}}});
    // Checked together before any use, since show returns null on failure.
    ASSERT_TRUE(hit && unit && failure);
    // The items must have been through a frame before their widths and fetches say anything.
    ASSERT_TRUE(scene.waitForFrame());

    // Pairs the object name of the text inside each widget with the exact string it was given,
    // picture tag included.
    const struct
    {
        const char *name;
        QString text;
    } shown[] = {
        {"wordSearchResultMeaning", meaning},
        {"wordSearchResultWord", word},
        {"selfUnitName_0", unitName},
        {"errorStateMessage", message},
    };
    for (const auto &s : shown) {
        SCOPED_TRACE(s.name);
        QQuickItem *text = scene.find(QString::fromLatin1(s.name));
        ASSERT_NE(text, nullptr);
        // One pixel of tolerance is far less than the tags take up, so interpreted markup cannot
        // slip through.
        EXPECT_NEAR(text->implicitWidth(), plainWidth(text, s.text), 1.0);
    }
    // Must come before the count: a zero read straight away could just mean that the request had
    // not arrived yet.
    fetchLastPicture();
    EXPECT_EQ(standIn.requestsFor("red.png"), 0);
}

TEST_F(OutsideTextTest, TheEnginesPicturesPassTheAddressRule)
{
    // A product build's rule: plain http to loopback is refused, so the
    // stand-in's picture is never asked for.
    core::OutsideUrlInterceptor product(false);
    // Added beside the permissive interceptor from SetUp, so an address now has to get past both.
    scene.engine.addUrlInterceptor(&product);
    QQuickItem *image = show("import QtQuick\nImage { cache: false }", {{QStringLiteral("source"), standIn.url("red.png")}});
    ASSERT_TRUE(image);
    ASSERT_TRUE(scene.waitForFrame());
    // Being refused may show as an error or as no load at all, so any status but Ready is
    // accepted.
    EXPECT_NE(image->property("status").toInt(), 1);
    // Taken off before the closing fetch, which uses the same plain http server and would be
    // refused as well, and before the local object goes out of scope.
    scene.engine.removeUrlInterceptor(&product);
    fetchLastPicture();
    EXPECT_EQ(standIn.requestsFor("red.png"), 0);
}

} // namespace
} // namespace movra::app
