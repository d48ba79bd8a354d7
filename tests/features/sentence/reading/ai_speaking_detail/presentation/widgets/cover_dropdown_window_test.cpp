// The cover dropdown in a window: its glyph at 60 % for the first option,
// the menu of every option, a pick handed over only once the menu has
// closed, a close without a pick handing nothing, and the shown option
// moved by the caller's index alone. Pictures of the open menu go to the
// build folder's screenshots/ when the platform can draw.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_speaking_detail_qml.h"

#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"

#include "core/theme/qml_theme.h"
#include "platform/state/container.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using movra::test::runUntil;

class CoverDropdownWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerAiSpeakingDetailQml(scene.engine, container);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        scene.waitForFrame();
        QQmlComponent component(&scene.engine);
        component.setData(R"(
import QtQuick
import Movra.Features.Sentence.AiSpeakingDetail
Item {
    id: host
    property var picks: []
    property int selected: 0
    CoverDropdownButton {
        objectName: "coverUnderTest"
        x: parent.width - width - 20
        y: 60
        selectedIndex: host.selected
        selectAction: function(index) { host.picks = host.picks.concat([index]) }
        options: [
            CoverOption { label: "无遮盖"; glyph: "coverNone" },
            CoverOption { label: "遮中文"; glyph: "coverChinese" },
            CoverOption { label: "遮英文"; glyph: "coverEnglish" }
        ]
    }
}
)",
                          QUrl(QStringLiteral("qrc:/cover_dropdown_test.qml")));
        made = qobject_cast<QQuickItem *>(component.create());
        ASSERT_NE(made, nullptr) << component.errorString().toStdString();
        made->setParentItem(scene.window.contentItem());
        made->setSize(scene.window.contentItem()->size());
        scene.waitForFrame();
    }
    void TearDown() override { delete made; }

    QVariantList picks() const { return made->property("picks").toList(); }
    qreal glyphOpacity() const { return scene.find(QStringLiteral("coverDropdownGlyph"))->opacity(); }
    bool menuOpen() const { return scene.find(QStringLiteral("coverUnderTest"))->property("menuOpen").toBool(); }

    platform::Container container;
    movra::test::QuickScene scene;
    QQuickItem *made = nullptr;
};

TEST_F(CoverDropdownWindowTest, APickIsHandedOverOnceTheMenuHasClosed)
{
    EXPECT_DOUBLE_EQ(glyphOpacity(), 0.6);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("coverUnderTest"), 0, [&] { return menuOpen(); }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("coverOption2")));
    EXPECT_EQ(scene.findAll(QStringLiteral("coverOptionLabel")).size(), 3u);
    scene.screenshot(QStringLiteral(MOVRA_SCENE_SCREENSHOT_DIR), QStringLiteral("cover-dropdown-open"));

    scene.tap(QStringLiteral("coverOption2"));
    ASSERT_TRUE(runUntil([&] { return !menuOpen(); }));
    EXPECT_EQ(picks(), QVariantList{2});
    // The caller has not moved its index: the button still shows the first option.
    EXPECT_DOUBLE_EQ(glyphOpacity(), 0.6);
    made->setProperty("selected", 2);
    EXPECT_DOUBLE_EQ(glyphOpacity(), 1.0);
}

TEST_F(CoverDropdownWindowTest, ClosingWithoutAPickHandsNothing)
{
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("coverUnderTest"), 0, [&] { return menuOpen(); }));
    // A press outside the menu closes it.
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(20, scene.window.height() - 20));
    ASSERT_TRUE(runUntil([&] { return !menuOpen(); }));
    movra::test::processPending();
    EXPECT_TRUE(picks().isEmpty());
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
