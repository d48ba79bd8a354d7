// The spelling page in the application's router against the in-process
// stand-in, logged in, its sounds on the fake player: the three modes drawn
// and answered, the collect star kept by the stand-in, the settings sheet
// acting on the page, the drawer hiding the bar, a failed load's error view
// with its retry, and the skeleton. Screenshots go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/spell_exercise/presentation/pages/spell_exercise_page.h"
#include "features/wordbook/spell_exercise/presentation/pages/spell_exercise_qml.h"

#include "features/account/data/account_repository.h"
#include "features/wordbook/presentation/guide/first_use_guide_controller.h"
#include "features/wordbook/presentation/home/wordbook_home_qml.h"

#include "tests/features/wordbook/word_learning/session_audio_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api/api_providers.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "tools/api_stand_in/word_learning_stand_in.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace movra::features::wordbook::spell_exercise {
namespace {

using platform::Json;

class SpellExerciseWindowTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        registerWordbookHomeQml(scene.engine, app);
        registerSpellExerciseQml(scene.engine);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<test::PassThroughWordCache>(), log,
                                                          players);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        audioRoot = new vanto_audio::AudioScopeHost(scene.window.contentItem());
        audioRoot->setRuntime(runtime);
        audioRoot->setFillsChildren(true);
        // The router fills the host, which follows the window's sizes.
        const auto follow = [this] { audioRoot->setSize(scene.window.size()); };
        QObject::connect(&scene.window, &QWindow::widthChanged, audioRoot, follow);
        QObject::connect(&scene.window, &QWindow::heightChanged, audioRoot, follow);
        follow();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), audioRoot, false);
        scene.attachDialogLayer();
        scene.spinFrame();
        auto &accounts = *app.read(account::accountRepositoryProvider);
        const QString phone = QStringLiteral("13800000001");
        movra::test::await(accounts.getVerificationCode(phone));
        const auto reply = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = phone})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
        router().go(QStringLiteral("/wordbook"));
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 102;
        params.bookType = 1;
        params.wordsType = 1;
        params.courseId = tools::kWordLearningSampleCourse;
    }
    void TearDown() override
    {
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(QStringLiteral("spellExercisePage"));
        movra::test::processPending();
        FirstUseGuideController::resetForTests();
    }

    platform::Router &router() { return *app.read(router::appRouterProvider); }
    SpellExercisePage *open()
    {
        router().open(params.toLocation(router::SpellExerciseParams::path()));
        if (!scene.waitFor(QStringLiteral("spellExercisePage"), 10'000)) {
            ADD_FAILURE() << "not shown at " << router().currentUri().toStdString();
            return nullptr;
        }
        return model();
    }
    SpellExercisePage *model() const
    {
        QQuickItem *page = scene.find(QStringLiteral("spellExercisePage"));
        return page ? qobject_cast<SpellExercisePage *>(page->property("model").value<QObject *>()) : nullptr;
    }
    bool shown(SpellExercisePage *page) const
    {
        return movra::test::runUntil([&] { return page->body() == QLatin1String("content"); }, 10'000);
    }
    std::size_t asked(const std::string &path) const
    {
        std::size_t count = 0;
        for (const auto &call : server->calls())
            count += call.path == path ? 1 : 0;
        return count;
    }
    void shoot(const QString &name) { scene.screenshotEverySize(QStringLiteral(MOVRA_SPELL_SCREENSHOT_DIR), name); }

    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    vanto_audio::AudioScopeHost *audioRoot = nullptr;
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    movra::test::QuickScene scene;
    router::SpellExerciseParams params;
};

TEST_F(SpellExerciseWindowTest, EachModeIsDrawnAndAnswered)
{
    SpellExercisePage *page = open();
    ASSERT_TRUE(page && shown(page));
    EXPECT_EQ(page->view().value(QStringLiteral("wordName")).toString(), QStringLiteral("banana"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellBox2")));
    EXPECT_FALSE(scene.findAll(QStringLiteral("spellOption0")).empty());
    EXPECT_FALSE(scene.findAll(QStringLiteral("spellSoundmark")).empty());
    shoot(QStringLiteral("spell-syllable"));

    // The chips tapped in word order make the word right; it is shown whole
    // once revealed.
    const auto placedBoxes = [&] {
        const auto boxes = page->shownState()->selectedList;
        return std::count_if(boxes.begin(), boxes.end(), [](const auto &box) { return !box.selectValue.isEmpty(); });
    };
    for (const char *piece : {"ba", "na", "na"}) {
        const auto options = page->shownState()->selectOptions;
        int free = -1;
        for (std::size_t i = 0; i < options.size() && free < 0; ++i)
            if (options[i].wordsLetter == QLatin1String(piece) && options[i].selectIndex == -1)
                free = static_cast<int>(i);
        ASSERT_GE(free, 0) << piece;
        const auto placed = placedBoxes();
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("spellOption") + QString::number(free), 0,
                                   [&] { return placedBoxes() > placed; }));
    }
    EXPECT_EQ(page->shownState()->spellCorrectly, 1);

    page->changeSubsection(1);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellPhonicsContent")));
    shoot(QStringLiteral("spell-phonics"));

    page->changeSubsection(2);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellInputField")));
    QQuickItem *field = scene.find(QStringLiteral("spellInputField"));
    ASSERT_TRUE(movra::test::runUntil([&] { return field->hasActiveFocus(); }, 10'000)) << "focused for the word";
    scene.type(QStringLiteral("spellInputField"), QStringLiteral("bananx"));
    EXPECT_EQ(page->shownState()->inputValue, QStringLiteral("bananx"));
    page->confirmInput();
    EXPECT_EQ(page->shownState()->inputCorrectly, 2);
    shoot(QStringLiteral("spell-letters-wrong"));
}

TEST_F(SpellExerciseWindowTest, TheCollectMarkTheSheetAndTheDrawer)
{
    SpellExercisePage *page = open();
    ASSERT_TRUE(page && shown(page));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("spellCollect"), 0,
                               [&] { return page->view().value(QStringLiteral("collected")).toBool(); }));
    EXPECT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("已收藏")); }));
    EXPECT_EQ(asked("userCollectWordV2/addCollectWord"), 1u);

    // The stand-in keeps the mark: the page opened again shows it.
    router().go(QStringLiteral("/wordbook"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("spellExercisePage"), 10'000));
    page = open();
    ASSERT_TRUE(page && shown(page));
    EXPECT_TRUE(page->view().value(QStringLiteral("collected")).toBool());

    // The sheet shows the form and changes the page behind it.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("spellSettings"), 0,
                               [&] { return scene.find(QStringLiteral("spellExerciseSettingsSheet")) != nullptr; }));
    shoot(QStringLiteral("spell-settings"));
    EXPECT_TRUE(page->form().value(QStringLiteral("phonetic")).toBool());
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("spellName_中文"), 0, [&] {
        return page->form().value(QStringLiteral("name")).toString() == QStringLiteral("中文");
    }));
    QQuickItem *phonetic = scene.find(QStringLiteral("spellSetting_phonetic"));
    ASSERT_TRUE(phonetic);
    QMetaObject::invokeMethod(phonetic, "toggled", Q_ARG(bool, false));
    EXPECT_FALSE(page->form().value(QStringLiteral("phonetic")).toBool());
    ASSERT_TRUE(scene.waitGone(QStringLiteral("spellSoundmark")));
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    ASSERT_TRUE(scene.waitGone(QStringLiteral("spellExerciseSettingsSheet"), 10'000));

    // An open drawer hides the bar; a row opens its word.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellBottomBar")));
    QMetaObject::invokeMethod(scene.find(QStringLiteral("spellExercisePage")), "openDrawer");
    ASSERT_TRUE(movra::test::runUntil([&] { return page->drawerOpen(); }, 10'000));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("spellBottomBar")));
    shoot(QStringLiteral("spell-drawer"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("leftListRow1"), 0,
                               [&] { return page->shownState()->currentIndex == 1; }));
    ASSERT_TRUE(movra::test::runUntil([&] { return !page->drawerOpen(); }, 10'000));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("spellBottomBar")));
}

TEST_F(SpellExerciseWindowTest, AFailedLoadShowsTheErrorViewUntilItsRetry)
{
    rule(Json{{"path", "bookV2/getBookCourseWordExerciseList"}, {"status", 500}, {"times", 1}});
    SpellExercisePage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->body() == QLatin1String("error"); }, 10'000));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellExerciseError")));
    shoot(QStringLiteral("spell-error"));
    page->retry();
    EXPECT_TRUE(shown(page));
}

TEST_F(SpellExerciseWindowTest, TheSkeletonIsDrawn)
{
    QQmlComponent component(&scene.engine);
    component.setData("import QtQuick\nimport Movra.Core.Theme\nimport Movra.Features.Wordbook.SpellExercise\n"
                      "Rectangle { color: Theme.colors.pageBackground\n"
                      "    SpellExerciseSkeleton { y: 44; width: parent.width; height: parent.height - 44 } }",
                      QUrl(QStringLiteral("qrc:/spell-skeleton-test.qml")));
    std::unique_ptr<QObject> made(component.create());
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto *skeleton = qobject_cast<QQuickItem *>(made.get());
    skeleton->setParentItem(scene.window.contentItem());
    skeleton->setZ(10'000);
    const auto follow = [&] { skeleton->setSize(scene.window.size()); };
    QObject::connect(&scene.window, &QWindow::widthChanged, skeleton, follow);
    QObject::connect(&scene.window, &QWindow::heightChanged, skeleton, follow);
    follow();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellExerciseSkeleton")));
    shoot(QStringLiteral("spell-skeleton"));
}

} // namespace
} // namespace movra::features::wordbook::spell_exercise
