/*
 * Checks the frame around a page: the scaffold's background, content lift and drawers, the
 * navigation bar and the app bar that turns solid on scrolling. The tests build their items from
 * QML text, find the parts by object name and read their properties, or grab the window to compare
 * a pixel. Pictures and animations finish on the event loop, so their end states are polled, while
 * a value read straight after a property is set shows what happens before any event runs. The
 * navigation bar tests add a router object that counts pops.
 */
#include "core/theme/qml_theme.h"
#include "shared/widgets/accessibility_hints.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"
#include "tests/vanto_image/stand_in_pictures.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QQmlContext>
#include <QTemporaryDir>

#include <cmath>

namespace movra::shared {
namespace {

class PageFrameTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        WidgetWindow::SetUp();
        ASSERT_TRUE(pictures.isValid());
        for (const auto &[name, colour] : {std::pair{"red", Qt::red}, std::pair{"blue", Qt::blue}}) {
            QImage picture(80, 160, QImage::Format_RGB32);
            picture.fill(colour);
            ASSERT_TRUE(picture.save(pictures.filePath(QString::fromLatin1(name) + ".png")));
        }
        QFile broken(pictures.filePath(QStringLiteral("broken.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // It begins like a PNG but holds no valid picture, so the file opens and the decoding
        // fails.
        broken.write("\x89PNG not really");
    }
    // Gives the file URL as text, the form shownPicture returns, so the two can be compared
    // directly.
    QString picture(const char *name) const
    {
        return QUrl::fromLocalFile(pictures.filePath(QString::fromLatin1(name) + ".png")).toString();
    }
    // The settings are pasted in as QML source, so several have to be separated by semicolons. The
    // fixed width of 390 puts x = 195 in the middle for the pixel checks.
    QByteArray scaffoldText(const QByteArray &settings)
    {
        return "import Movra.Core.Theme\nBackgroundScaffold { width: 390; height: 844; " + settings + " }";
    }
    // The picture the scaffold shows, empty when none.
    QString shownPicture(QQuickItem *scaffold)
    {
        // The scaffold has two picture items, so that one can stay up while the other loads.
        // Either may be the one shown, so both are tried; with both visible, A is reported.
        for (const char *name : {"scaffoldPictureA", "scaffoldPictureB"}) {
            QQuickItem *picture = find(scaffold, QString::fromLatin1(name));
            if (picture->isVisible())
                return picture->property("source").toUrl().toString();
        }
        return {};
    }
    // Grabs a fresh frame on each call, which is what lets runUntil wait for a colour to appear.
    QColor pixel(int x, int y) { return window.grabWindow().pixelColor(x, y); }

    QTemporaryDir pictures;
};

// A gradient wins over backgroundUrl, which wins over backgroundImage; with none of them the page
// colour is left. A picture that fails keeps the layer visible but shows nothing of its own, so
// backgroundColor comes through.
TEST_F(PageFrameTest, ScaffoldBackgroundPicksGradientThenAddressThenPicture)
{
    const QColor page = core::QmlTheme::of(engine)->colors().pageBackground;
    const struct
    {
        const char *name;
        QByteArray settings;
        bool layer;
        bool gradient;
        QString shown;
        // Left invalid for the gradient, whose exact top colour is not checked.
        QColor atTop;
    } cases[] = {
        {"nothing", "", false, false, {}, page},
        {"picture", "backgroundImage: \"" + picture("blue").toUtf8() + "\"", true, false, picture("blue"), Qt::blue},
        {"address over picture",
         "backgroundImage: \"" + picture("blue").toUtf8() + "\"; backgroundUrl: \"" + picture("red").toUtf8() + "\"",
         true, false, picture("red"), Qt::red},
        {"gradient over both",
         "backgroundImage: \"" + picture("blue").toUtf8() + "\"; backgroundUrl: \"" + picture("red").toUtf8()
             + "\"; backgroundGradient: Theme.gradients.brandGradient",
         true, true, {}, {}},
        {"failed picture", "backgroundColor: \"#00FF00\"; backgroundUrl: \"" + picture("broken").toUtf8() + "\"", true,
         false, {}, Qt::green},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *scaffold = makeFromText(scaffoldText(c.settings));
        ASSERT_NE(scaffold, nullptr);
        QQuickItem *layer = find(scaffold, QStringLiteral("scaffoldBackground"));
        EXPECT_EQ(layer->isVisible(), c.layer);
        QQuickItem *gradient = find(scaffold, QStringLiteral("scaffoldGradient"));
        EXPECT_EQ(gradient->isVisible(), c.gradient);
        // Without a gradient no canvas is made (it would paint a page-sized picture).
        EXPECT_EQ(gradient->property("item").value<QObject *>() != nullptr, c.gradient);
        // The scaffold itself is transparent over a background, the colour without one.
        EXPECT_EQ(find(scaffold, QStringLiteral("scaffold"))->property("color").value<QColor>().alpha(), c.layer ? 0 : 255);
        if (!c.shown.isEmpty()) {
            EXPECT_TRUE(test::runUntil([&] { return shownPicture(scaffold) == c.shown; }))
                << shownPicture(scaffold).toStdString();
        } else if (!c.gradient) {
            // Wait until the picture (if any) has failed.
            EXPECT_TRUE(test::runUntil([&] {
                // 2 is the value of Image.Loading in Qt Quick, so any other status ends the wait,
                // whether loading failed or never began.
                return find(scaffold, QStringLiteral("scaffoldPictureA"))->property("status").toInt() != 2;
            }));
        }
        if (c.atTop.isValid()) {
            EXPECT_TRUE(test::runUntil([&] { return pixel(195, 20) == c.atTop; }))
                << pixel(195, 20).name().toStdString();
        }
        if (!c.gradient) {
            EXPECT_EQ(shownPicture(scaffold), c.shown);
        }
        // Deleted so that the next case's pixel comes from its own scaffold.
        delete scaffold;
    }
}

TEST_F(PageFrameTest, ScaffoldKeepsThePreviousPictureWhileTheNextLoads)
{
    QQuickItem *scaffold = makeFromText(scaffoldText("backgroundImage: \"" + picture("red").toUtf8() + "\""));
    ASSERT_NE(scaffold, nullptr);
    // Red has to be up before the change, or the check for the previous picture would prove
    // nothing.
    ASSERT_TRUE(test::runUntil([&] { return shownPicture(scaffold) == picture("red"); }));
    scaffold->setProperty("backgroundImage", QUrl(picture("blue")));
    // Nothing has loaded yet: the red picture is still on screen.
    EXPECT_EQ(shownPicture(scaffold), picture("red"));
    EXPECT_TRUE(test::runUntil([&] { return shownPicture(scaffold) == picture("blue"); }));

    // A failing next picture leaves the colour, not the old picture.
    scaffold->setProperty("backgroundImage", QUrl(picture("broken")));
    EXPECT_TRUE(test::runUntil([&] { return shownPicture(scaffold).isEmpty(); }));
}

TEST_F(PageFrameTest, ANetworkAddressLoadsThroughThePicturePackage)
{
    // The request count below is 1 only if nothing is cached beforehand, so the cache must not be
    // shared with earlier runs.
    vanto_image::test::usePrivateImageCacheFolder();
    vanto_image::test::StandInPictures standIn;
    const QString address = standIn.url("wide.png");
    QQuickItem *scaffold = makeFromText(scaffoldText("backgroundColor: \"#00FF00\"; backgroundImage: \""
                                                     + picture("blue").toUtf8() + "\"; backgroundUrl: \""
                                                     + address.toUtf8() + "\""));
    ASSERT_NE(scaffold, nullptr);
    // Blue is a local file and could be ready sooner, but the address takes precedence over it
    // even so.
    EXPECT_TRUE(test::runUntil([&] { return shownPicture(scaffold) == address; }, 10'000));
    EXPECT_EQ(standIn.requestsFor("wide.png"), 1);

    // An address the server does not have leaves the colour.
    const QString missing = standIn.url("missing.png");
    scaffold->setProperty("backgroundUrl", missing);
    EXPECT_TRUE(test::runUntil([&] { return shownPicture(scaffold).isEmpty(); }, 10'000));
    // Green, not blue: a failed address does not fall back on backgroundImage.
    EXPECT_TRUE(test::runUntil([&] { return pixel(195, 20) == QColor(Qt::green); }));
}

TEST_F(PageFrameTest, ANetworkBackgroundIsDecodedAtItsShownSize)
{
    vanto_image::test::usePrivateImageCacheFolder();
    vanto_image::test::StandInPictures standIn;
    const QString address = standIn.url("wide.png"); // 400x200
    // 390x844: "fill" and "cover" need the height, 844 x 2 wide.
    const struct
    {
        const char *fit;
        double width;
    } cases[] = {{"fitWidth", 390}, {"contain", 390}, {"fill", 1688}, {"cover", 1688}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fit);
        std::unique_ptr<QQuickItem> scaffold(makeFromText(scaffoldText(
            "backgroundFit: \"" + QByteArray(c.fit) + "\"; backgroundUrl: \"" + address.toUtf8() + "\"")));
        ASSERT_NE(scaffold, nullptr);
        ASSERT_TRUE(test::runUntil([&] { return shownPicture(scaffold.get()) == address; }, 10'000));
        QQuickItem *picture = find(scaffold.get(), QStringLiteral("scaffoldPictureA"));
        if (!picture->isVisible())
            picture = find(scaffold.get(), QStringLiteral("scaffoldPictureB"));
        QObject *image = find(picture, QStringLiteral("scaffoldNetworkPicture"))->property("image").value<QObject *>();
        const double ratio = image->property("devicePixelRatio").toDouble();
        // The expected width is in device pixels: at a ratio of 1.5 the 390 would become 585 and
        // the 1688 would become 2532. The height of 0 leaves only the width fixed.
        EXPECT_EQ(image->property("decodeSize").toSize(), QSize(int(std::round(c.width * ratio)), 0));
    }
}

TEST_F(PageFrameTest, ContentLiftSlidesTheScaffoldUpFromWhereItIs)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Movra.Shared.Widgets\nBackgroundScaffold { width: 390; height: 844; "
                      "contentLift: 40 }",
                      QUrl());
    // Created here without running any events, so the lift can be read before its animation has
    // moved it.
    std::unique_ptr<QQuickItem> scaffold(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_NE(scaffold, nullptr) << component.errorString().toStdString();
    scaffold->setParentItem(window.contentItem());
    QObject *lift = scaffold->findChild<QObject *>(QStringLiteral("scaffoldLift"));
    ASSERT_NE(lift, nullptr);
    // The lift starts from 0 and is animated over 240 ms, ease-out cubic.
    EXPECT_EQ(lift->property("y").toReal(), 0);
    QObject *animation = scaffold->findChild<QObject *>(QStringLiteral("contentLiftAnimation"));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->property("duration").toInt(), 240);
    EXPECT_EQ(animation->property("easing").toEasingCurve().type(), QEasingCurve::OutCubic);
    EXPECT_TRUE(test::runUntil([&] { return lift->property("y").toReal() == -40; }));

    scaffold->setProperty("contentLift", 10);
    // The change from 40 to 10 starts at the current -40, with no jump back to 0 before it moves
    // on to -10.
    EXPECT_EQ(lift->property("y").toReal(), -40);
    EXPECT_TRUE(test::runUntil([&] { return lift->property("y").toReal() == -10; }));

    // With reduced motion the lift is there at once.
    shared::AccessibilityHints::instance().setReduceMotion(true);
    scaffold->setProperty("contentLift", 30);
    // Read with no event run in between, which a running animation could not satisfy.
    EXPECT_EQ(lift->property("y").toReal(), -30);
    // The hints are one object for the whole process, so the setting is put back for later tests.
    shared::AccessibilityHints::instance().setReduceMotion(false);

    // Without a lift the scaffold stays in place.
    std::unique_ptr<QQuickItem> still(makeFromText("BackgroundScaffold { width: 390; height: 844 }"));
    EXPECT_EQ(still->findChild<QObject *>(QStringLiteral("scaffoldLift"))->property("y").toReal(), 0);
}

TEST_F(PageFrameTest, DrawersOpenAndCloseAndSayIt)
{
    // The told list is replaced by a longer one on each signal, so the comparisons cover the order
    // and number of signals, not just the last state.
    QQuickItem *scaffold = makeFromText(R"(
        BackgroundScaffold {
            property var told: []
            width: 390; height: 844
            drawer: Rectangle { objectName: "drawerContent"; width: 200; color: "white" }
            onDrawerToggled: function(opened) { told = told.concat([opened]) }
        })");
    ASSERT_NE(scaffold, nullptr);
    QMetaObject::invokeMethod(scaffold, "openDrawer");
    EXPECT_TRUE(test::runUntil([&] { return scaffold->property("told").toList() == QVariantList{true}; }));
    QMetaObject::invokeMethod(scaffold, "closeDrawers");
    EXPECT_TRUE(test::runUntil([&] { return scaffold->property("told").toList() == QVariantList{true, false}; }));
}

class NavBarTest : public PageFrameTest
{
protected:
    void SetUp() override
    {
        PageFrameTest::SetUp();
        QQmlComponent component(&engine);
        component.setData("import QtQml\nQtObject { property int pops: 0; function pop() { pops++ } }", QUrl());
        router.reset(component.create());
        ASSERT_NE(router, nullptr);
        // A context property does not take ownership, so the fixture's unique_ptr has to keep the
        // object alive while bars use it.
        engine.rootContext()->setContextProperty(QStringLiteral("router"), router.get());
    }
    std::unique_ptr<QObject> router;
};

TEST_F(NavBarTest, BackPopsThroughTheRouterUnlessTheBarHasAnAction)
{
    QQuickItem *plain = makeFromText("CommonNavBar { width: 390; title: \"单词本\" }");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->height(), 44);
    click(find(plain, QStringLiteral("navBarBack")));
    EXPECT_EQ(router->property("pops").toInt(), 1);
    delete plain;

    QQuickItem *own = makeFromText("CommonNavBar { property int backs: 0; width: 390; backAction: function() { backs++ } }");
    ASSERT_NE(own, nullptr);
    click(find(own, QStringLiteral("navBarBack")));
    EXPECT_EQ(own->property("backs").toInt(), 1);
    // Still 1 from the first bar: backAction replaces the pop, it is not added to it.
    EXPECT_EQ(router->property("pops").toInt(), 1);
}

TEST_F(NavBarTest, CentredAndExpandedLayouts)
{
    QQuickItem *centred = makeFromText(R"(
        CommonNavBar {
            width: 390; title: "我的收藏"; leftText: "返回"
            actions: [ Rectangle { width: 30; height: 30 }, Rectangle { width: 20; height: 20 } ]
        })");
    ASSERT_NE(centred, nullptr);
    QQuickItem *title = find(centred, QStringLiteral("navBarTitle"));
    ASSERT_TRUE(title->isVisible());
    // Centred on the bar itself, 390 / 2 = 195, whatever the side groups take up; half a pixel is
    // allowed for rounding.
    EXPECT_NEAR(title->mapToItem(centred, QPointF(title->width() / 2, 0)).x(), 195, 0.5);
    // A width of 246 around 195 means the title runs from 72 to 318, so 72 is kept free on each
    // side.
    EXPECT_EQ(title->width(), 390 - 144);
    QQuickItem *left = find(centred, QStringLiteral("navBarLeftGroup"));
    EXPECT_EQ(left->x(), 13);
    QQuickItem *leftText = find(centred, QStringLiteral("navBarLeftText"));
    QQuickItem *back = find(centred, QStringLiteral("navBarBack"));
    EXPECT_EQ(leftText->x(), back->x() + back->width() + 3);
    QQuickItem *actions = find(centred, QStringLiteral("navBarActions"));
    // Two actions with a gap of 12 between them: 30 + 12 + 20 = 62. Ending 13 before the right
    // edge, at 377, they start at 315.
    EXPECT_EQ(actions->width(), 30 + 12 + 20);
    EXPECT_EQ(actions->x() + actions->width(), 390 - 13);
    const QList<QQuickItem *> actionItems = actions->childItems();
    ASSERT_EQ(actionItems.size(), 2);
    for (QQuickItem *action : actionItems)
        EXPECT_EQ(action->y() + action->height() / 2, actions->height() / 2) << action->height();
    test::saveScreenshot(window, "nav-bar-centred");

    QQuickItem *expanded = makeFromText(R"(
        CommonNavBar {
            width: 390; expandCenter: true; centerGap: 8; showBack: false; leftText: "北师大版"
            centerView: Rectangle { objectName: "searchBox"; height: 30 }
            actions: [ Rectangle { width: 30; height: 30 } ]
        })");
    ASSERT_NE(expanded, nullptr);
    QQuickItem *box = find(expanded, QStringLiteral("searchBox"));
    QQuickItem *group = find(expanded, QStringLiteral("navBarLeftGroup"));
    QQuickItem *right = find(expanded, QStringLiteral("navBarActions"));
    const QPointF boxAt = box->mapToItem(expanded, QPointF(0, 0));
    // With expandCenter the centre view fills the space from 8 after the left group up to the
    // actions, with no gap on that side.
    EXPECT_EQ(boxAt.x(), group->x() + group->width() + 8);
    EXPECT_EQ(boxAt.x() + box->width(), right->x());
    // In this layout the actions reach the edge of the bar, without the 13 inset of the centred
    // one.
    EXPECT_EQ(right->x() + right->width(), 390);
    EXPECT_FALSE(find(expanded, QStringLiteral("navBarBack"))->isVisible());

    // With no back button, left text or title, the left group and the title item are hidden but
    // still created, so both can be looked up.
    QQuickItem *bare = makeFromText("CommonNavBar { width: 390; showBack: false }");
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(find(bare, QStringLiteral("navBarLeftGroup"))->isVisible());
    EXPECT_FALSE(find(bare, QStringLiteral("navBarTitle"))->isVisible());
}

// The switch is strict: at an offset of 50 the bar is still transparent, at 50.5 it is solid.
// Going back to 10 clears it again, so the colour follows the present position and not the
// furthest one reached.
TEST_F(PageFrameTest, FadeAppBarTurnsSolidOnlyPastTheOffset)
{
    QQuickItem *page = makeFromText(R"(
        Item {
            width: 390; height: 844
            Flickable {
                id: list
                objectName: "list"
                anchors.fill: parent
                contentHeight: 3000
            }
            SliverFadeAppBar {
                objectName: "header"
                flickable: list
                navBar: CommonNavBar { title: "金币商城"; showBack: false }
                expandedHeight: 44
                collapsedHeight: 44
            }
        })");
    ASSERT_NE(page, nullptr);
    QQuickItem *list = find(page, QStringLiteral("list"));
    QQuickItem *background = find(page, QStringLiteral("sliverFadeBackground"));
    const QColor solid = core::QmlTheme::of(engine)->colors().surface;
    const struct
    {
        double contentY;
        bool solid;
    } cases[] = {{0, false}, {50, false}, {50.5, true}, {51, true}, {10, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.contentY);
        // Set directly, with no flick, and the colour is read in the next step: it changes at
        // once, without passing through half-transparent values.
        list->setProperty("contentY", c.contentY);
        const QColor colour = background->property("color").value<QColor>();
        EXPECT_EQ(colour, c.solid ? solid : QColor(Qt::transparent));
    }
    // The expanded and collapsed heights are both 44 here, so scrolling must leave the height
    // alone.
    EXPECT_EQ(background->height(), 44);
}

} // namespace
} // namespace movra::shared
