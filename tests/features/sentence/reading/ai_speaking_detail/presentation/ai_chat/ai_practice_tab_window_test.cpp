// The AI conversation tab in the scene book page against the in-process
// stand-in, logged in: opening plays the prologue; a typed turn shows its
// dots until the reply, which plays by itself; the tips dialog; copy; play
// and stop of a played message without a new download; a translation with
// its dots. Pictures of the dots, a message playing, a translation open and
// the tips dialog go to the build folder's screenshots/.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_speaking_detail_qml.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/providers/scene_scripted_api.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "shared/ai/ai_direct_client.h"

#include "core/auth/auth_session.h"
#include "core/network/api/api_providers.h"
#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "platform/http/http_client.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

const QString kBook =
    QStringLiteral("/sentence/ai-speaking-detail?autoId=9101&sceneId=201&bookName=%E6%9C%BA%E5%9C%BA%E9%97%AE%E8%B7%AF");
const QString kPrologue = QStringLiteral("Hello! How can I help you?");
// The tab's position as the page's own tapTab function takes it.
constexpr int kAiTab = 4;

tools::StandInOptions chatStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    options.audioDir = MOVRA_STAND_IN_AUDIO_DIR;
    return options;
}

class AiPracticeTabWindowTest : public movra::test::StandInTest
{
protected:
    AiPracticeTabWindowTest() : StandInTest(chatStandInOptions()) {}

    void SetUp() override
    {
        // The switch belongs to the whole process, so its earlier value is kept for TearDown to
        // put back.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        fake::knowScenePackage();
        // The QML types are registered before the router is shown, since its pages are built from
        // them.
        registerAiSpeakingDetailQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // The login is awaited, so the session is in place before the first route is shown.
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = QStringLiteral("Lily")},
                                                    QStringLiteral("sd-1001"), QStringLiteral("token-scene")));
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
    }
    // Puts back what outlives the fixture: the static loopback switch and the package info loader
    // would otherwise carry over into later tests in the same process.
    void TearDown() override
    {
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        core::AppPackageInfoService::setLoader({});
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Looked up anew on each call, because the tab exists only after openTab; until then the
    // result is null.
    QObject *tabModel() const { return scene.find(QStringLiteral("aiPracticeTab")) ?
        scene.find(QStringLiteral("aiPracticeTab"))->property("tabModel").value<QObject *>() : nullptr; }
    // Without a tab this is an invalid QVariant, which reads as false and 0, so a waiting test
    // sees "not playing" rather than a crash.
    QVariant tabValue(const char *name) const { return tabModel() ? tabModel()->property(name) : QVariant(); }
    // A failed ASSERT leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. It returns once the first bubble's actions exist, so they can be
    // tapped straight away.
    void openTab()
    {
        router().open(kBook);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("sceneReadingTab"), 10'000));
        // The strip scrolls at the phone size: the page's own tab switch.
        QQuickItem *page = scene.find(QStringLiteral("aiSpeakingDetailPage"));
        ASSERT_NE(page, nullptr);
        // Functions written in QML take their arguments as QVariant, so the index is passed as
        // one; with a plain int the call would not match.
        QMetaObject::invokeMethod(page, "tapTab", Q_ARG(QVariant, kAiTab));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("aiPracticeTab"), 10'000));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("aiPracticeActions0"), 10'000));
    }
    // The voices the stand-in spoke, in order.
    QStringList spoken() const
    {
        QStringList sentences;
        // Playing a stored file makes no such request, so the length of this list counts
        // downloads, not plays.
        for (const tools::ReceivedCall &call : server->calls())
            if (call.path == "abilityEnglish/sentenceVoice")
                for (const auto &[key, value] : call.query)
                    if (key == "sentence")
                        sentences << QString::fromStdString(value);
        return sentences;
    }
    bool playing(int index) const
    {
        return tabValue("playing").toBool() && tabValue("playingIndex").toInt() == index;
    }
    QString wordsOf(int bubble) const
    {
        QStringList words;
        QQuickItem *item = scene.find(QStringLiteral("aiPracticeBubble") + QString::number(bubble));
        const QVariantMap message = item ? item->property("message").toMap() : QVariantMap();
        return message.value(QStringLiteral("tokens")).toStringList().join(u' ');
    }
    // The keyboard switch comes first because the text field is looked up after it, once pending
    // events have run. The text is set as a property, so no key events are involved.
    void typeAndSend(const QString &text)
    {
        scene.tap(QStringLiteral("keyboardSwitch"));
        movra::test::processPending();
        QQuickItem *field = scene.find(QStringLiteral("chatTextField"));
        ASSERT_NE(field, nullptr);
        field->setProperty("text", text);
        scene.tap(QStringLiteral("sendButton"));
        movra::test::processPending();
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_SCENE_SCREENSHOT_DIR), name, [] { movra::test::processPending(); });
    }

    bool loopbackBefore = false;
    // The HTTP client is made by a function rather than passed as a value, so the server's address
    // is read when the client is asked for.
    platform::Container app{{.overrides = {
                                 core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
                                     return makeClient(QString::fromStdString(server->baseUrl()));
                                 }),
                                 // The stand-in's application is plain http on loopback.
                                 shared::aiDirectClientProvider.overrideWith([](platform::Ref &) {
                                     return std::make_shared<shared::AiDirectClient>(
                                         std::make_shared<platform::HttpClient>(platform::HttpClientOptions{}),
                                         shared::OutsideAddressPolicy{.allowLoopback = true});
                                 }),
                             }}};
    // Declared after the container, so it is destroyed first and the QML engine does not outlive
    // the container its types were registered with.
    movra::test::QuickScene scene;
};

TEST_F(AiPracticeTabWindowTest, OpeningPlaysThePrologueAndATypedReplyPlaysByItself)
{
    ASSERT_NO_FATAL_FAILURE(openTab());
    EXPECT_EQ(wordsOf(0), QStringLiteral("Hello! How can I help you?"));
    // The list must equal the prologue alone, so a second request for the same voice would fail
    // here too.
    ASSERT_TRUE(movra::test::runUntil([&] { return spoken() == QStringList{kPrologue}; }, 10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return playing(0); }, 10'000));
    shoot(QStringLiteral("ai-practice-playing"));

    // Holds one call to this path under the name "reply", so the dots stay until release is called
    // with that name.
    rule({{"path", "outside/app"}, {"hold", "reply"}, {"times", 1}});
    typeAndSend(QStringLiteral("I want tea"));
    // Bubble 0 is the prologue and 1 the typed message, so 2 is the reply, already present while
    // its text is awaited.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("aiPracticeBubble2"), 10'000));
    EXPECT_FALSE(tabValue("playing").toBool()) << "sending stops the voice";
    EXPECT_EQ(wordsOf(1), QStringLiteral("I want tea"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("aiPracticeWaiting"), 10'000));
    shoot(QStringLiteral("ai-practice-waiting"));
    server->release("reply");

    ASSERT_TRUE(movra::test::runUntil([&] { return !wordsOf(2).isEmpty(); }, 10'000));
    // The bubble shows tokens, with each mark apart, while the voice request below carries the
    // sentence as it was written.
    EXPECT_EQ(wordsOf(2), QStringLiteral("You said : I want tea . What else would you like ?"));
    ASSERT_TRUE(movra::test::runUntil([&] { return spoken().size() == 2; }, 10'000));
    EXPECT_EQ(spoken().last(), QStringLiteral("You said: I want tea. What else would you like?"));
    EXPECT_TRUE(movra::test::runUntil([&] { return playing(2); }, 10'000));
}

TEST_F(AiPracticeTabWindowTest, TipsCopyPlayStopAndATranslation)
{
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(movra::test::runUntil([&] { return playing(0); }, 10'000));

    // Play and stop: the stored file plays again without a new download.
    scene.tap(QStringLiteral("aiPracticePlay0"));
    movra::test::processPending();
    EXPECT_TRUE(movra::test::runUntil([&] { return !tabValue("playing").toBool(); }, 10'000));
    scene.tap(QStringLiteral("aiPracticePlay0"));
    ASSERT_TRUE(movra::test::runUntil([&] { return playing(0); }, 10'000));
    EXPECT_EQ(spoken().size(), 1);

    // Clears earlier toasts, so that the wait and the comparison below see the copy message alone.
    core::AppToast::resetForTests();
    scene.tap(QStringLiteral("aiPracticeCopy0"));
    ASSERT_TRUE(movra::test::runUntil([&] { return !core::AppToast::pending().isEmpty(); }, 10'000));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kPrologue);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("复制成功")});

    // A translation goes to the same path as a chat reply, so the rule is set only now, after the
    // opening is done, and catches the next call.
    rule({{"path", "outside/app"}, {"hold", "translation"}, {"times", 1}});
    scene.tap(QStringLiteral("aiPracticeTranslate0"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("aiPracticeTranslationWaiting"), 10'000));
    server->release("translation");
    // The expected text is a fixed prefix followed by the original sentence, which shows that the
    // prologue itself was sent for translation.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("aiPracticeTranslationText")) == QStringLiteral("中文：") + kPrologue; },
        10'000));
    shoot(QStringLiteral("ai-practice-translation"));

    scene.tap(QStringLiteral("chatTipsLabel"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("tipsScroll"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("tipsTitle")), QStringLiteral("用户使用功能提示"));
    shoot(QStringLiteral("ai-practice-tips"));
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
