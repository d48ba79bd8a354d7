// Both listen tabs in a plain host page with one audio scope per tab,
// playing the in-process stand-in's chapter and sentence files on libmpv
// with the null output: the lit sentence follows the audio, showing another
// tab pauses, two quick word taps act once, the AI icon follows the switch,
// a video engine made while the tab is hidden starts paused, and leaving
// the foreground pauses a video. Pictures of the audio chapter, the video
// chapter, the picture area, the course text with its page titles and the
// grammar legend at the three window sizes go to build/screenshots.

#include "features/sentence/reading/presentation/course_text_tab_model.h"
#include "features/sentence/reading/presentation/outside_reading_tab_model.h"
#include "features/sentence/reading/presentation/reading_lesson_qml.h"

#include "tests/features/sentence/reading/presentation/listen_session_fixture.h"
#include "tests/support/quick_scene.h"
#include "tests/support/stand_in_static_files.h"

#include "core/network/api/api_all_config_repository.h"
#include "core/theme/qml_theme.h"
#include "platform/router/app_lifecycle.h"
#include "platform/state/container.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/mpv_media_player.h"
#include "vanto_audio/src/scope/vanto_audio_qml.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QQmlComponent>
#include <QGuiApplication>
#include <QQuickItem>
#include <QWindow>

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using movra::test::runUntil;

// Tab 0 is the listen tab; tab 1 stands for another lesson tab.
const QByteArray kListenHostPage = R"(
import QtQuick
import Movra.VantoAudio
import Movra.Features.Sentence.Reading
AudioScopeHost {
    id: page
    property int shownTab: 0
    property var chapter: null
    property var pages: []
    property bool courseText: false
    AudioScopeHost {
        selection: page.shownTab
        value: 0
        Loader {
            sourceComponent: page.courseText ? courseTab : chapterTab
        }
    }
    AudioScopeHost {
        selection: page.shownTab
        value: 1
        Item {}
    }
    Component {
        id: chapterTab
        OutsideReadingReadingTab {
            objectName: "listenTab"
            width: page.width
            height: page.height
            chapter: page.chapter
            hasChapterMenu: true
            wordSize: 20
        }
    }
    Component {
        id: courseTab
        CourseTextReadingTab {
            objectName: "listenTab"
            width: page.width
            height: page.height
            pages: page.pages
            unitName: "Unit 1 Hello"
            hasChapterMenu: true
            grammarStatus: 1
            wordSize: 20
        }
    }
}
)";

// The four folders come from macros set by the build, so the tests do not depend on the working
// directory.
tools::StandInOptions listenStandInOptions()
{
    tools::StandInOptions options;
    options.dataDir = MOVRA_STAND_IN_DATA_DIR;
    options.audioDir = MOVRA_AUDIO_FIXTURES_DIR;
    options.videoDir = MOVRA_VIDEO_FIXTURES_DIR;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

// Builds one sentence in the map form the chapter takes. The English text is cut at single spaces,
// one map per word, so "Open your books" gives three entries in `textList`.
QVariantMap listenSentence(const QString &english, const QString &chinese, qint64 startMs)
{
    QVariantList words;
    for (const QString &word : english.split(QLatin1Char(' ')))
        words << QVariantMap{{"words", word}};
    return {{"sentenceEn", english}, {"sentenceCn", chinese}, {"startMillisecond", startMs}, {"textList", words}};
}

// Runs the real audio runtime and QML page, with only the sound output, the cache, the word lookup
// and the AI switch replaced. SetUp prepares the process-wide state and the window, show() builds
// the page, and the tests then read the tab's model by property name and poll with runUntil,
// because playback runs in real time.
class ListenTabsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flag is static and outlives the test, so its old value is kept for TearDown to put
        // back.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        shared::registerSharedWidgetsQml(scene.engine);
        vanto_audio::registerVantoAudioQml(scene.engine);
        reading::registerReadingLessonQml(scene.engine, container);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Word taps find their providers through this static pointer. It points into the fixture,
        // so TearDown must clear it before the container is destroyed.
        shared::WordTapScope::setContainer(&container);
        vanto_audio::AudioRuntime::Options options;
        options.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
            std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
        options.cache = std::make_shared<listen_test::ListenPassThroughCache>();
        // The runtime has its own loopback switch besides the image cache's; the clips' addresses
        // come from `files`.
        options.allowLoopbackHttp = true;
        // Called for each player the runtime needs. With the "null" output mpv still plays in
        // time, so positions advance and the lit sentence moves without a sound device.
        options.playerFactory = [] {
            vanto_audio::AudioPlayerService::Options playerOptions;
            playerOptions.player = std::make_unique<vanto_audio::MpvMediaPlayer>(
                std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
            return vanto_audio::AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = vanto_audio::AudioRuntime::create(std::move(options));
        scene.resize(movra::test::kSceneWindowSizes[2].size);
        scene.window.show();
        scene.attachDialogLayer();
        scene.waitForFrame();
    }
    void TearDown() override
    {
        // The page goes first, while the runtime, the container and the engine it uses still
        // exist; pending events are then run before the shared state is reset.
        page.reset();
        movra::test::processPending();
        shared::WordTapScope::setContainer(nullptr);
        // The lifecycle object is shared by the whole process. Tests here track a window or set it
        // to not resumed, and a failed ASSERT can leave them early, so both are put back here.
        platform::AppLifecycle::instance().trackWindow(nullptr);
        platform::AppLifecycle::instance().setResumed(true);
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        core::AppStorage::resetForTests();
    }

    // Three sentences `stepMs` apart.
    QVariantMap audioChapter(qint64 mediaType = 1, qint64 stepMs = 700) const
    {
        // With the default step the sentences start at 0, 700 and 1400 ms, so a position of 800 ms
        // lies in sentence 1.
        QVariantList sentences{listenSentence("Good morning class", "同学们早上好", 0),
                               listenSentence("Open your books", "打开你们的书", stepMs),
                               listenSentence("Read after me", "跟我读", 2 * stepMs)};
        return {{"catalogueId", 11}, {"catalogueName", "Chapter 1 Morning"}, {"mediaType", mediaType},
                {"mediaUrl", files.url("audio/outside-chapter-1.mp3")}, {"duration", 9}, {"grammarStatus", 1},
                {"sentenceDtoList", sentences}};
    }
    // Two named pages holding two sentences and one. Rows are counted across pages: 0 and 1 belong
    // to "Page 12", row 2 to "Page 13".
    QVariantList coursePages() const
    {
        // Each sentence has its own clip address, unlike the chapter, where one file serves all
        // sentences through their start times.
        auto sentence = [this](const char *english, const char *chinese, const char *clip) {
            QVariantList words;
            for (const QString &word : QString::fromUtf8(english).split(QLatin1Char(' ')))
                words << QVariantMap{{"words", word}};
            return QVariantMap{{"nameEn", QString::fromUtf8(english)}, {"nameCn", QString::fromUtf8(chinese)},
                               {"voiceUsUrl", files.url(clip)}, {"textList", words}};
        };
        return {QVariantMap{{"pageName", "Page 12"},
                            {"sentenceList", QVariantList{sentence("Hello I am Lily", "你好，我是莉莉",
                                                                   "audio/apple.mp3"),
                                                          sentence("Nice to meet you", "很高兴见到你",
                                                                   "audio/banana.mp3")}}},
                QVariantMap{{"pageName", "Page 13"},
                            {"sentenceList", QVariantList{sentence("Good bye", "再见",
                                                                   "audio/apple.mp3")}}}};
    }

    // Builds the host page with the given properties and returns once the listen tab is in the
    // scene. It returns void because gtest's ASSERT macros need that.
    void show(const QVariantMap &properties)
    {
        QQmlComponent component(&scene.engine);
        component.setData(kListenHostPage, QUrl());
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        QVariantMap initial = properties;
        // Passed as an initial property along with the test's own, so the page has its runtime
        // before its bindings are first evaluated.
        initial.insert(QStringLiteral("runtime"), QVariant::fromValue<QObject *>(runtime.get()));
        auto *made = qobject_cast<QQuickItem *>(component.createWithInitialProperties(initial));
        ASSERT_NE(made, nullptr) << component.errorString().toStdString();
        QQuickItem *content = scene.window.contentItem();
        made->setParentItem(content);
        made->setSize(content->size());
        // `made` is the context object, so the connection ends with the page and a later resize
        // cannot reach a deleted item.
        QObject::connect(content, &QQuickItem::widthChanged, made, [made, content] { made->setSize(content->size()); });
        QObject::connect(content, &QQuickItem::heightChanged, made, [made, content] { made->setSize(content->size()); });
        // setParentItem() only sets the visual parent; ownership lies here, and resetting `page`
        // is what removes the page from the window.
        page.reset(made);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("listenTab"), 10'000));
    }
    // Looked up afresh on each call, since the tab exists only after the Loader has made it and is
    // replaced when a test shows a second page.
    QObject *tabModel() const
    {
        QQuickItem *tab = scene.find(QStringLiteral("listenTab"));
        return tab ? tab->property("tabModel").value<QObject *>() : nullptr;
    }
    // Without a tab this is an invalid QVariant, which reads as false, 0 or an empty string.
    QVariant tabValue(const char *name) const { return tabModel() ? tabModel()->property(name) : QVariant(); }
    // Both inner scope hosts compare `shownTab` with their own value: 0 selects the listen tab, 1
    // the empty one. The listen tab is not destroyed by the change.
    void showTab(int index) { page->setProperty("shownTab", index); }
    void shoot(const QString &name)
    {
        EXPECT_TRUE(scene.screenshotEverySize(QStringLiteral(MOVRA_LISTEN_SCREENSHOT_DIR), name,
                                              [] { movra::test::processPending(); }));
    }

    QTemporaryDir dir;
    bool loopbackBefore = false;
    movra::test::StandInStaticFiles files{listenStandInOptions(), "static/"};
    QStringList lookedUp;
    // Read each time the provider runs, not when the container is built. After changing it, a test
    // must invalidate the provider for the new answer to be seen.
    qint64 aiAnswer = 2;
    // The overrides capture `this` and use `lookedUp` and `aiAnswer`, so those two are declared
    // above the container and outlive it.
    platform::Container container{{.overrides = {
                                       shared::wordTapHandlerProvider.overrideWithValue(shared::WordTapHandler::of(
                                           [this](QObject *, QString word) -> QCoro::Task<void> {
                                               lookedUp << word;
                                               co_return;
                                           })),
                                       core::judgeShowAiServiceProvider.overrideWith(
                                           [this](platform::Ref &) -> QCoro::Task<qint64> { co_return aiAnswer; }),
                                   }}};
    movra::test::QuickScene scene;
    vanto_audio::AudioRuntime::Ptr runtime;
    // Declared last, so it is destroyed before the scene and the runtime even if TearDown has not
    // emptied it.
    std::unique_ptr<QQuickItem> page;
};

TEST_F(ListenTabsWindowTest, TheLitSentenceFollowsTheAudioAndAnotherTabPauses)
{
    show({{"chapter", audioChapter()}});
    ASSERT_TRUE(runUntil([&] { return tabValue("playing").toBool(); }, 10'000)) << "plays by itself";
    // At least 1, not exactly 1: sentence 1 lasts only 700 ms, and a slow poll could first see
    // index 2.
    ASSERT_TRUE(runUntil([&] { return tabValue("currentIndex").toInt() >= 1; }, 15'000));
    EXPECT_TRUE(scene.find(QStringLiteral("outsideReadingSentence1")));

    showTab(1);
    ASSERT_TRUE(runUntil([&] { return !tabValue("playing").toBool(); }, 5000));
    // Read only after playback has stopped, so the number can be compared once the tab is shown
    // again.
    const int stoppedAt = tabValue("currentIndex").toInt();
    showTab(0);
    // Gives a resume triggered by the tab change the chance to run, without which the check below
    // would pass too early.
    movra::test::processPending();
    EXPECT_FALSE(tabValue("playing").toBool()) << "coming back does not resume";
    EXPECT_EQ(tabValue("currentIndex").toInt(), stoppedAt);
    shoot(QStringLiteral("listen-audio-chapter"));
}

TEST_F(ListenTabsWindowTest, TwoQuickWordTapsActOnceAndTheAiIconFollowsTheSwitch)
{
    // Set before show(), so the first answer the page gets is 1, for which the sentence shows no
    // icon.
    aiAnswer = 1;
    // Without a media address nothing plays, so only the taps move the cursor.
    QVariantMap silent = audioChapter();
    silent.insert(QStringLiteral("mediaUrl"), QString());
    show({{"chapter", silent}});
    ASSERT_TRUE(runUntil([&] { return tabValue("contentStatus").toInt() == ReadingContentStatus::loaded; }, 10'000));
    // The answer comes from a coroutine, apart from the chapter's content, so it needs its own
    // wait.
    ASSERT_TRUE(runUntil([&] { return tabValue("aiFlag").toInt() == 1; }));
    QQuickItem *first = scene.find(QStringLiteral("outsideReadingSentence0"));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->property("showAiIcon").toBool());

    aiAnswer = 2;
    // Drops the cached answer so the override runs again and returns 2; changing `aiAnswer` alone
    // would notify nobody.
    container.invalidate(core::judgeShowAiServiceProvider);
    ASSERT_TRUE(runUntil([&] { return tabValue("aiFlag").toInt() == 2; }));
    EXPECT_TRUE(scene.find(QStringLiteral("outsideReadingSentence0"))->property("showAiIcon").toBool());

    // Of two taps within 300 ms only the second acts: sentence 1 becomes
    // current, no meaning is looked up.
    QMetaObject::invokeMethod(tabModel(), "tapWord", Q_ARG(int, 2), Q_ARG(QString, QStringLiteral("Read")));
    // Called straight after the first tap with no event loop turn between, so the two are well
    // inside the 300 ms. Had the first one won, the index would become 2 and the wait below would
    // time out.
    QMetaObject::invokeMethod(tabModel(), "tapWord", Q_ARG(int, 1), Q_ARG(QString, QStringLiteral("Open")));
    ASSERT_TRUE(runUntil([&] { return tabValue("currentIndex").toInt() == 1; }, 5000));
    EXPECT_TRUE(lookedUp.isEmpty());
    // On the current sentence a word tap opens the meaning.
    QMetaObject::invokeMethod(tabModel(), "tapWord", Q_ARG(int, 1), Q_ARG(QString, QStringLiteral("books")));
    ASSERT_TRUE(runUntil([&] { return !lookedUp.isEmpty(); }, 5000));
    // The whole list is compared, so it also proves that "Read" and "Open" were never looked up.
    EXPECT_EQ(lookedUp, QStringList{"books"});
    EXPECT_EQ(tabValue("currentIndex").toInt(), 1);
}

TEST_F(ListenTabsWindowTest, AVideoEngineMadeWhileHiddenStartsPausedAndTheForegroundRulePausesVideoOnly)
{
    QVariantMap video = audioChapter(2);
    video.insert(QStringLiteral("mediaUrl"), files.url("video/outside-chapter-2.mp4"));
    // `shownTab` is 1 from the start, so the listen tab is built inside a scope that is not
    // selected and has never been shown.
    show({{"chapter", video}, {"shownTab", 1}});
    ASSERT_TRUE(runUntil([&] { return tabValue("contentStatus").toInt() == ReadingContentStatus::loaded; }, 10'000));
    auto *model = qobject_cast<OutsideReadingTabModel *>(tabModel());
    ASSERT_NE(model, nullptr);
    listen_test::ScriptedVideoEngine engine;
    model->attachVideo(&engine);
    // The exact list matters: one pause, with no play before it.
    EXPECT_EQ(engine.calls, QStringList{"pause"}) << "the scope may not play: paused at once";

    showTab(0);
    movra::test::processPending();
    // Forgets the first pause and whatever showing the tab asked for, so the next comparison sees
    // only what togglePlay sends.
    engine.calls.clear();
    QMetaObject::invokeMethod(model, "togglePlay");
    movra::test::processPending();
    EXPECT_EQ(engine.calls, QStringList{"play"});
    // The engine does not change state by itself, so the test reports that it plays. 800 ms lies
    // between the starts 700 and 1400, hence index 1.
    engine.report(true, 800);
    EXPECT_TRUE(model->playing());
    EXPECT_EQ(model->currentIndex(), 1);

    // Another window takes the focus: this one is inactive, which is still
    // the foreground.
    platform::AppLifecycle::instance().trackWindow(&scene.window);
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    // Waits until the focus has really moved. Checking for a missing pause before that would prove
    // nothing.
    ASSERT_TRUE(runUntil([&] { return other.isActive() && !scene.window.isActive(); }, 5000));
    movra::test::processPending();
    EXPECT_TRUE(platform::AppLifecycle::instance().isResumed());
    // `calls` still holds the play from above, so only the absence of a pause is checked, not an
    // empty list.
    EXPECT_FALSE(engine.calls.contains(QStringLiteral("pause"))) << "an inactive window keeps the video playing";
    other.close();

    // Minimised: out of the foreground, the video pauses.
    scene.window.showMinimized();
    // The minimised state arrives through the window system's events, so it is polled for; the
    // tracked window then turns the lifecycle to not resumed.
    ASSERT_TRUE(runUntil([] { return !platform::AppLifecycle::instance().isResumed(); }, 5000));
    EXPECT_TRUE(engine.calls.contains(QStringLiteral("pause")));
    scene.window.showNormal();
    // Tracking ends before the state is set by hand, and both are done before the pictures, which
    // are to show the page in the foreground.
    platform::AppLifecycle::instance().trackWindow(nullptr);
    platform::AppLifecycle::instance().setResumed(true);
    shoot(QStringLiteral("listen-video-chapter"));
}

TEST_F(ListenTabsWindowTest, AnAudioChapterIsNotPausedOutOfTheForeground)
{
    show({{"chapter", audioChapter()}});
    ASSERT_TRUE(runUntil([&] { return tabValue("playing").toBool(); }, 10'000));
    // Set by hand with no window tracked, so it stays false until TearDown. The same change pauses
    // the video in the test above; here the chapter has media type 1 and must play on.
    platform::AppLifecycle::instance().setResumed(false);
    movra::test::processPending();
    EXPECT_TRUE(tabValue("playing").toBool()) << "left to the runtime's background rule";
}

TEST_F(ListenTabsWindowTest, ThePictureAreaOfAnAudioChapterWithPictures)
{
    // Media type 3 together with `mediaImage` gives the chapter its picture area; the sentences
    // and the audio file stay those of the plain chapter.
    QVariantMap chapter = audioChapter(3);
    chapter.insert(QStringLiteral("mediaImage"), files.url("image/outside-picture-1.png"));
    show({{"chapter", chapter}});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("topImageChapter"), 10'000));
    QMetaObject::invokeMethod(tabModel(), "togglePlay");
    // The picture once it has its size (not asserted: only the screenshot needs it).
    runUntil([&] { return scene.find(QStringLiteral("topImageChapter"))->implicitHeight() > 0; }, 5000);
    shoot(QStringLiteral("listen-picture-area"));
    // Collapsing must remove the whole area from the scene, so the test waits for the item to be
    // gone, not merely for a change of height.
    QMetaObject::invokeMethod(tabModel(), "collapseTopImage");
    EXPECT_TRUE(scene.waitGone(QStringLiteral("outsideReadingTopImage")));
}

TEST_F(ListenTabsWindowTest, TheCourseTextWithPageTitlesPlaysATappedSentenceAlone)
{
    show({{"courseText", true}, {"pages", coursePages()}});
    // Row 2 is the last one, so once it is found the rows before it can be checked without further
    // waiting.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("courseTextSentence2"), 10'000));
    // Only the first sentence of each named page has its title shown.
    EXPECT_NE(scene.find(QStringLiteral("coursePageTitle0")), nullptr);
    // Row 1 is the second sentence of "Page 12", so it has no title, while row 2 opens "Page 13"
    // and has one.
    EXPECT_EQ(scene.find(QStringLiteral("coursePageTitle1")), nullptr);
    EXPECT_NE(scene.find(QStringLiteral("coursePageTitle2")), nullptr);
    ASSERT_TRUE(runUntil([&] { return tabValue("playing").toBool(); }, 10'000)) << "plays by itself";

    // Taps "Good bye" while the text is already playing by itself, so the cursor must jump to row
    // 2 from wherever it was.
    QMetaObject::invokeMethod(tabModel(), "tapRow", Q_ARG(int, 2));
    ASSERT_TRUE(runUntil([&] { return tabValue("currentIndex").toInt() == 2; }));
    // The clip plays to its end in real time, hence the long limit. The index must then still be
    // 2, with no return to the first row.
    ASSERT_TRUE(runUntil([&] { return !tabValue("playing").toBool(); }, 20'000)) << "a tapped sentence ends alone";
    EXPECT_EQ(tabValue("currentIndex").toInt(), 2);
    shoot(QStringLiteral("listen-course-text"));

    QMetaObject::invokeMethod(tabModel(), "toggleGrammar");
    ASSERT_TRUE(runUntil([&] { return tabValue("showGrammar").toBool(); }));
    shoot(QStringLiteral("listen-course-text-grammar"));
}

TEST_F(ListenTabsWindowTest, AChapterOrUnitWithoutSentencesShowsTheEmptyText)
{
    QVariantMap empty = audioChapter();
    // Only the sentence list is emptied; the title and the media address stay, so the empty text
    // depends on the sentences alone.
    empty.insert(QStringLiteral("sentenceDtoList"), QVariantList{});
    show({{"chapter", empty}});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("appEmptyState"), 10'000));
    EXPECT_EQ(scene.find(QStringLiteral("appEmptyState"))->property("message").toString(), QStringLiteral("暂无课文内容"));
    // Removes the first page before the second is shown; otherwise its "appEmptyState" could
    // satisfy the next wait.
    page.reset();

    // This page has no `sentenceList` key at all, where the chapter above had an empty list; both
    // must end in the same message.
    show({{"courseText", true}, {"pages", QVariantList{QVariantMap{{"pageName", "Page 1"}}}}});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("appEmptyState"), 10'000));
    EXPECT_EQ(scene.find(QStringLiteral("appEmptyState"))->property("message").toString(), QStringLiteral("暂无课文内容"));
}

} // namespace
} // namespace movra::features::sentence
