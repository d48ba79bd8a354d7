// The dialogue tab in the scene book page against the in-process stand-in,
// logged in: the cover menu closed without a pick; previous and next with
// their toasts and the next chapter; a word tap on the current card stops
// and looks the word up, on another card selects it; a chapter switch shows
// the old book until the new one arrives. Pictures of the skeleton, a lit
// word, each cover, the picture closed and the player bar go to the build
// folder's screenshots/.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_speaking_detail_qml.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/providers/scene_scripted_api.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "shared/widgets/sentences/word_tap_handler.h"

#include "core/auth/auth_session.h"
#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

// The name after bookName is percent-encoded UTF-8 for 机场问路. The tests start from book 9101, so a
// move to the next chapter can be told by the id 9102.
const QString kDialogueBook =
    QStringLiteral("/sentence/ai-speaking-detail?autoId=9101&sceneId=201&bookName=%E6%9C%BA%E5%9C%BA%E9%97%AE%E8%B7%AF");

tools::StandInOptions sceneStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

class ReadingTabWindowTest : public movra::test::StandInTest
{
protected:
    ReadingTabWindowTest() : StandInTest(sceneStandInOptions()) {}

    void SetUp() override
    {
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        fake::knowScenePackage();
        core::AppToast::resetForTests();
        registerAiSpeakingDetailQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // The login is awaited before any navigation, because the scene route asks for one.
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = QStringLiteral("Lily")},
                                                    QStringLiteral("sd-1001"), QStringLiteral("token-scene")));
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
    }
    void TearDown() override
    {
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        core::AppPackageInfoService::setLoader({});
        core::AppToast::resetForTests();
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Waits for the first sentence, not just for the page, so it cannot be used while the sentence
    // reply is held. A failed ASSERT ends this helper only and the calling test goes on.
    void open()
    {
        router().open(kDialogueBook);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("sceneSentence0"), 10'000));
    }
    // Looked up afresh on each call, so no pointer is kept across a rebuilt tab. Without a tab the
    // result is null, and tabValue then gives an invalid QVariant, which converts to 0, false or
    // an empty string.
    QObject *tabModel() const
    {
        QQuickItem *tab = scene.find(QStringLiteral("sceneReadingTab"));
        return tab ? tab->property("tabModel").value<QObject *>() : nullptr;
    }
    QVariant tabValue(const char *name) const { return tabModel() ? tabModel()->property(name) : QVariant(); }
    QObject *player() const { return tabValue("player").value<QObject *>(); }
    // Runs a method of the model by name without going through a button. The model lives in the
    // test's thread, so the call is direct and its immediate effects can be checked on the next
    // line.
    void call(const char *method) { QMetaObject::invokeMethod(tabModel(), method); }
    // Reads the pending requests without taking them, so a test can act several times and check
    // the messages afterwards.
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &request : core::AppToast::pending())
            out << request.message;
        return out;
    }
    // Clicks the centre of a given item. It serves items whose object name alone is not enough to
    // find them, such as a word that repeats on several cards.
    void tapItem(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, at);
        movra::test::processPending();
    }
    // Word names repeat from card to card, so each candidate's parents are climbed until the
    // wanted card turns up. For wordOf(2, 1), that is the sentenceWord1 which has sceneSentence2
    // among its ancestors. If the card is missing, item is null and no parent can match it, so the
    // result is null too.
    QQuickItem *wordOf(int card, int word) const
    {
        QQuickItem *item = scene.find(QStringLiteral("sceneSentence") + QString::number(card));
        for (QQuickItem *candidate : scene.findAll(QStringLiteral("sentenceWord") + QString::number(word)))
            for (QQuickItem *up = candidate; up; up = up->parentItem())
                if (up == item)
                    return candidate;
        return nullptr;
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_SCENE_SCREENSHOT_DIR), name, [] { movra::test::processPending(); });
    }

    bool loopbackBefore = false;
    // Filled by the replaced tap handler below, in tap order. It is declared before the container
    // because the handler stored there writes to it.
    QStringList lookedUp;
    // The client is made when its provider is first built, so the server's address is read then
    // and not while the fixture is constructed. The word handler is replaced by one that only
    // records, so a tap is proved by the word it hands over.
    platform::Container app{{.overrides = {
                                 core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
                                     return makeClient(QString::fromStdString(server->baseUrl()));
                                 }),
                                 shared::wordTapHandlerProvider.overrideWithValue(shared::WordTapHandler::of(
                                     [this](QObject *, QString word) -> QCoro::Task<void> {
                                         lookedUp << word;
                                         co_return;
                                     })),
                             }}};
    // Declared after the container so that it is destroyed first: the QML types in its engine were
    // registered with that container.
    movra::test::QuickScene scene;
};

TEST_F(ReadingTabWindowTest, TheCoverMenuClosedWithoutAPickChangesNothingAndAPickCoversEveryCard)
{
    // Holds one sentence reply under the name "sentences" until the release below, which keeps the
    // skeleton on screen long enough to check. With times at 1, later requests are answered as
    // usual.
    rule({{"path", "scene/sceneBookSentenceList"}, {"hold", "sentences"}, {"times", 1}});
    // The open() helper would wait here for sentences that cannot arrive yet, so the route is
    // opened directly.
    router().open(kDialogueBook);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sceneReadingSkeleton"), 10'000));
    shoot(QStringLiteral("scene-dialogue-skeleton"));
    server->release("sentences");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sceneSentence0"), 10'000));
    shoot(QStringLiteral("scene-dialogue-cover-none"));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("sceneCoverDropdown"), 0, [&] {
        QQuickItem *cover = scene.find(QStringLiteral("sceneCoverDropdown"));
        return cover && cover->property("menuOpen").toBool();
    }));
    // A press outside the menu, on the title, closes it.
    tapItem(scene.find(QStringLiteral("sceneTabTitle")));
    ASSERT_TRUE(movra::test::runUntil([&] { return !scene.find(QStringLiteral("sceneCoverDropdown"))->property("menuOpen").toBool(); }, 10'000));
    EXPECT_EQ(tabValue("coverPosition").toInt(), 0);

    // Position 2 covers the English and 1 the Chinese. Going from 2 to 1 also shows that choosing
    // one cover lifts the other, since both properties are checked on each pass.
    for (int position : {2, 1}) {
        SCOPED_TRACE(position);
        QMetaObject::invokeMethod(tabModel(), "selectCover", Q_ARG(int, position));
        ASSERT_TRUE(movra::test::runUntil([&] { return tabValue("coverPosition").toInt() == position; }, 10'000));
        for (QQuickItem *card : scene.findAll(QStringLiteral("sentenceItem"))) {
            EXPECT_EQ(card->property("coverEnglish").toBool(), position == 2);
            EXPECT_EQ(card->property("coverChinese").toBool(), position == 1);
        }
        shoot(position == 2 ? QStringLiteral("scene-dialogue-cover-english") : QStringLiteral("scene-dialogue-cover-chinese"));
    }
}

TEST_F(ReadingTabWindowTest, PreviousAndNextMoveWithTheirToastsAndTheLastAsksForTheNextChapter)
{
    open();
    // The steps below need a paused player. The second toggle is sent only if the first has
    // already started playback, and the wait then confirms that a player exists and is not
    // playing.
    call("togglePlay");
    if (player() && player()->property("playing").toBool())
        call("togglePlay");
    ASSERT_TRUE(movra::test::runUntil([&] { return player() && !player()->property("playing").toBool(); }, 10'000));

    // At index 0 there is nothing before, so the index stays and a toast says this is already the
    // first sentence.
    scene.tap(QStringLiteral("readingTabPrevious"));
    EXPECT_EQ(tabValue("currentIndex").toInt(), 0);
    EXPECT_TRUE(toasts().contains(QStringLiteral("已经是第一句了")));

    scene.tap(QStringLiteral("readingTabNext"));
    EXPECT_EQ(tabValue("currentIndex").toInt(), 1);
    EXPECT_FALSE(player()->property("playing").toBool()) << "paused, next only moves";

    scene.tap(QStringLiteral("readingTabLoop"));
    EXPECT_TRUE(player()->property("singleSentenceLoop").toBool());
    scene.tap(QStringLiteral("readingTabLoop"));
    EXPECT_FALSE(player()->property("singleSentenceLoop").toBool());
    // Both messages are looked for after both taps, which works because the pending list still
    // holds the first one.
    EXPECT_TRUE(toasts().contains(QStringLiteral("打开单句循环")));
    EXPECT_TRUE(toasts().contains(QStringLiteral("关闭单句循环")));
    shoot(QStringLiteral("scene-dialogue-player-bar"));

    // Next on the last sentence: the page's next chapter (9102).
    QMetaObject::invokeMethod(tabModel()->property("player").value<QObject *>(), "stop");
    // The start index is read once, before the loop. From index 1 the loop runs for i = 1 to 6,
    // and those six moves end on index 7, the last sentence.
    for (int i = tabValue("currentIndex").toInt(); i < 7; ++i)
        call("next");
    EXPECT_EQ(tabValue("currentIndex").toInt(), 7);
    scene.tap(QStringLiteral("readingTabNext"));
    // activeBookId follows the book whose sentences are shown, so it changes only after the next
    // chapter's reply and has to be waited for.
    ASSERT_TRUE(movra::test::runUntil([&] { return tabValue("activeBookId").toLongLong() == 9102; }, 10'000));
}

TEST_F(ReadingTabWindowTest, AWordTapOnTheCurrentCardStopsAndLooksUpElsewhereItSelectsAndTheAiIconOpensTheCompanion)
{
    open();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sceneTopImageClose"), 10'000));
    // The picture item can exist before it has been laid out, so its height is awaited before the
    // screenshot.
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.find(QStringLiteral("sceneTopImage"))->height() > 0; }, 10'000));
    EXPECT_TRUE(tabValue("topImage").toString().endsWith(QLatin1String("wide.png")));
    shoot(QStringLiteral("scene-dialogue-picture"));
    // Card 2 is not the current one yet, so this tap only moves the selection. The next tap needs
    // that, because a lookup happens only on the current card.
    tapItem(wordOf(2, 0));
    ASSERT_TRUE(movra::test::runUntil([&] { return tabValue("currentIndex").toInt() == 2; }, 10'000));
    EXPECT_TRUE(lookedUp.isEmpty()) << "a word of another card only selects it";

    tapItem(wordOf(2, 1));
    ASSERT_TRUE(movra::test::runUntil([&] { return !lookedUp.isEmpty(); }, 10'000));
    // Comparing the whole list shows that there was exactly one lookup and that the earlier tap
    // added none.
    EXPECT_EQ(lookedUp, QStringList{QStringLiteral("is")});
    // The word the player lights, as a position report would.
    QObject *words = player()->property("wordSelection").value<QObject *>();
    ASSERT_NE(words, nullptr);
    QMetaObject::invokeMethod(words, "selectWord", Q_ARG(int, 3));
    movra::test::processPending();
    // The index is followed along its whole path: from the player's word selection to the tab's
    // highlightWord, then to the card's highlightWordIndex, and last to the single words. A break
    // in one link shows at its own check.
    EXPECT_EQ(tabValue("highlightWord").toInt(), 3);
    EXPECT_EQ(scene.find(QStringLiteral("sceneSentence2"))->property("highlightWordIndex").toInt(), 3);
    // Drawn lit: that word only (the card lights a timed word).
    for (int word = 0; word < 5; ++word) {
        QQuickItem *item = wordOf(2, word);
        ASSERT_NE(item, nullptr) << word;
        // Checks both ways: word 3 must be lit, and words 0, 1, 2 and 4 must not be.
        EXPECT_EQ(item->property("highlighted").toBool(), word == 3) << word;
    }
    shoot(QStringLiteral("scene-dialogue-lit-word"));
    EXPECT_FALSE(player()->property("playing").toBool());
    EXPECT_EQ(tabValue("currentIndex").toInt(), 2);

    scene.tap(QStringLiteral("sceneTopImageClose"));
    EXPECT_FALSE(tabValue("showPicture").toBool());
    // Two moves lead from index 2 to index 4, which has another picture. topImage still follows
    // the sentence while showPicture stays false, so a new picture does not bring the closed one
    // back.
    call("next");
    call("next");
    EXPECT_TRUE(tabValue("topImage").toString().endsWith(QLatin1String("photo.jpg"))) << "sentence 4's picture";
    EXPECT_FALSE(tabValue("showPicture").toBool()) << "closed for the tab's life";
    EXPECT_EQ(scene.find(QStringLiteral("sceneTopImage")), nullptr);
    shoot(QStringLiteral("scene-dialogue-picture-closed"));

    // The AI icon of the current card stops and opens the companion on its sentence.
    QQuickItem *card = scene.find(QStringLiteral("sceneSentence4"));
    ASSERT_NE(card, nullptr);
    // A QPointer turns null if its object is destroyed. The check after the navigation therefore
    // proves that the player is still alive under the companion page, before its playing state is
    // read.
    QPointer<QObject> dialogue = player();
    ASSERT_NE(dialogue, nullptr);
    tapItem(card->findChild<QQuickItem *>(QStringLiteral("sentenceAiButton")));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri().startsWith(QLatin1String("/spoken/companion-sentence")); }, 10'000))
        << router().currentUri().toStdString();
    // The sentence travels inside the URI in encoded form, so the URI is decoded before the
    // English text is searched for.
    EXPECT_TRUE(QUrl::fromPercentEncoding(router().currentUri().toUtf8()).contains(QStringLiteral("How long does it take")))
        << router().currentUri().toStdString();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_FALSE(dialogue->property("playing").toBool());
}

TEST_F(ReadingTabWindowTest, AChapterSwitchShowsTheOldBookUntilTheNewArrives)
{
    open();
    // Set after open(), when the first book's sentences have already arrived, so the one held
    // reply is the next chapter's.
    rule({{"path", "scene/sceneBookSentenceList"}, {"hold", "next"}, {"times", 1}});
    QQuickItem *page = scene.find(QStringLiteral("aiSpeakingDetailPage"));
    ASSERT_NE(page, nullptr);
    QMetaObject::invokeMethod(page->findChild<QObject *>(QStringLiteral("aiSpeakingDetailModel")), "nextChapter");
    // The tab's bookId is the book asked for and changes at once, while activeBookId is the book
    // on show. Waiting for the first to reach 9102 proves the switch has begun before the old book
    // is checked.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.find(QStringLiteral("sceneReadingTab"))->property("bookId").toLongLong() == 9102; }, 10'000));
    // Lets queued work run first, so that a switch made too early would be seen by the next check.
    movra::test::processPending();
    EXPECT_EQ(tabValue("activeBookId").toLongLong(), 9101) << "the old book while the new one loads";
    EXPECT_NE(scene.find(QStringLiteral("sceneSentence0")), nullptr);
    server->release("next");
    ASSERT_TRUE(movra::test::runUntil([&] { return tabValue("activeBookId").toLongLong() == 9102; }, 10'000));
    EXPECT_NE(scene.find(QStringLiteral("sceneSentence0")), nullptr);
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
