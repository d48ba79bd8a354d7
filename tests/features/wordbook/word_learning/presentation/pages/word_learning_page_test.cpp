// The word-learning page of "/wordbook/detail" in the application's router
// against the in-process stand-in, its sounds on the fake player: a word
// switch on the spell step shows learn and silences the old spell step, a
// failed switch shows the error view on learn, single words and one-tab
// lists go without tabs and navigation (the skeleton too), the skeleton
// takes no touch, every pushed page sends the queued progress (a failed send
// keeps it for the next push), and the write step's completion on the last
// tab stays.

#include "features/wordbook/word_learning/presentation/pages/word_learning_page_coordinator.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_model.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_qml.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_step_sessions.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_controller.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_loader.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_settings_controller.h"

#include "features/account/data/account_repository.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchors.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/wordbook_guide_anchor.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "tests/features/wordbook/word_learning/presentation/shown_page.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/arrival.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/auth/auth_session.h"
#include "core/keyboard/next_frame.h"
#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

namespace movra::features::wordbook {
namespace {

using Factory = WordLearningParamsFactory;
using Step = WordLearningStep;

constexpr qint64 kStudyBook = 102;
constexpr qint64 kStudyCourse = 1025;

// Runs the whole application router in a real window against the in-process server, already logged
// in and resting on "/wordbook". Tests push the page with open(), wait with loaded(), and then act
// through the model or through taps on named items.
class WordLearningPageTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        // The QML types have to be registered before showRouter, which brings up the pages that
        // use them.
        registerWordKitQml(scene.engine);
        registerWordLearningPageQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // The first-use guide is shown by its own tests; here it would cover the page.
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
        // The runtime writes its player calls into the shared log, which lets a test prove that a
        // sound was not even loaded.
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<test::PassThroughWordCache>(), log,
                                                          players);
        scene.resize({400, 800});
        scene.window.show();
        audioRoot = new vanto_audio::AudioScopeHost(scene.window.contentItem());
        // The root scope gets its runtime before the router is shown inside it, so the pages find
        // one when they are made.
        audioRoot->setRuntime(runtime);
        audioRoot->setSize(scene.window.size());
        router::showRouter(scene.engine, app.read(router::appRouterProvider), audioRoot, false);
        scene.attachDialogLayer();
        scene.spinFrame();
        // The page asks for a login.
        auto &accounts = *app.read(account::accountRepositoryProvider);
        // Follows the app's own order: a code is requested, the phone login answers with the
        // account, and the session takes over its id and token.
        movra::test::await(accounts.getVerificationCode(QStringLiteral("13800000001")));
        const auto login = movra::test::await(
                               accounts.phoneLogin({.code = "123456", .phone = QStringLiteral("13800000001")}))
                               .data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = login.nickName},
                                                    login.domainId, login.token.value_or(QString())));
        // Gives the detail page something to lie on, so that a pop has a place to return to.
        router().go(QStringLiteral("/wordbook"));
        // The real ids of the words are not known yet, so the list is asked for with a word id of
        // 1. Once it has arrived, idOf can look ids up by name.
        const auto tabs = movra::test::await(WordLearningLoader(app.read(wordBookRepositoryProvider))
                                                 .fetchTabs(Factory::unit(kStudyBook, kStudyCourse, {}, 1, 0)));
        for (const WordTabBean &tab : tabs)
            unitTabs.push_back(tab);
    }
    // The page has to go while the container, the window and the runtime still exist. Work left
    // over from closing it is then run, and the guide controller, whose state outlives the
    // fixture, is reset last.
    void TearDown() override
    {
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(QStringLiteral("wordLearningPage"));
        movra::test::processPending();
        FirstUseGuideController::resetForTests();
    }

    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Gives 0 when no tab has the name or the tab has no id, so a misspelt name shows up as a page
    // that does not load the expected word.
    qint64 idOf(const char *name) const
    {
        for (const WordTabBean &tab : unitTabs) {
            if (tab.wordName == QString::fromLatin1(name))
                return tab.wordsBasicId.value_or(0);
        }
        return 0;
    }
    WordLearningParams unitOf(const char *name) const
    {
        return Factory::unit(kStudyBook, kStudyCourse, QStringLiteral("Unit 5 Let's Eat"), idOf(name), 0);
    }
    // Pushes the page and waits for its model.
    WordLearningPageModel *open(const WordLearningParams &params)
    {
        // The record is opened as a location string, so the page is built from what its query
        // carries and gets no prefill.
        router().open(params.toLocation());
        if (!scene.waitFor(QStringLiteral("wordLearningPage"), 10'000)) {
            ADD_FAILURE() << "not shown at " << router().currentUri().toStdString();
            return nullptr;
        }
        return model();
    }
    // Looked up anew at each call, because tests close and reopen the page. Null when no page is
    // shown.
    WordLearningPageModel *model() const
    {
        QQuickItem *page = scene.find(QStringLiteral("wordLearningPage"));
        return page ? qobject_cast<WordLearningPageModel *>(page->property("model").value<QObject *>()) : nullptr;
    }
    bool loaded(WordLearningPageModel *page) const
    {
        // Both conditions are needed before a test may read the word: data on show and no switch
        // to another word under way.
        return movra::test::runUntil(
            [&] { return page->status() == QLatin1String("data") && !page->isSwitchingWord(); }, 10'000);
    }
    WordLearningStepSessions *sessions() const
    {
        // The steps host is missing while the skeleton or the error view is shown, and the result
        // is null then.
        QQuickItem *host = scene.find(QStringLiteral("wordLearningStepsHost"));
        return host ? qobject_cast<WordLearningStepSessions *>(host->property("sessions").value<QObject *>())
                    : nullptr;
    }
    // Counts over the whole test. Clearing the rules does not set it back, which is why expected
    // numbers of calls are running totals.
    std::size_t asked(const std::string &path) const
    {
        std::size_t count = 0;
        for (const auto &call : server->calls())
            count += call.path == path ? 1 : 0;
        return count;
    }
    bool visible(const char *name) const
    {
        QQuickItem *item = scene.find(QString::fromLatin1(name));
        // An item may exist and yet take no room, so being found is not enough; a height of zero
        // counts as not visible.
        return item && item->isVisible() && item->height() > 0;
    }

    // The server's address is read inside the callback, when the client is first asked for, and
    // not while this member is being initialised.
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    // Declared after the container, so the engine and its pages are destroyed while the providers
    // they read still exist.
    movra::test::QuickScene scene;
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    vanto_audio::AudioScopeHost *audioRoot = nullptr;
    std::vector<WordTabBean> unitTabs;
};

const vanto_audio::AudioRequest kPageTestClip{vanto_audio::AssetAudioSource{QStringLiteral("assets/mp3/ding.mp3")},
                                              vanto_audio::AudioPurpose::feedback};

TEST_F(WordLearningPageTest, AWordSwitchOnTheSpellStepShowsLearnAndTheOldSpellStepCannotPlay)
{
    // The tests address tabs by index, so a different unit should fail here and not in some later
    // tap.
    ASSERT_EQ(unitTabs.size(), 8u);
    WordLearningPageModel *page = open(unitOf("banana"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page));
    EXPECT_EQ(page->word().toMap().value(QStringLiteral("wordName")), QStringLiteral("banana"));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("wordLearningWordTabs")));
    const QString bananaSession = page->sessionId();

    scene.tap(QStringLiteral("stepItem3"));
    ASSERT_EQ(page->currentStep(), static_cast<int>(Step::spell));
    QQuickItem *pager = scene.find(QStringLiteral("wordLearningStepPager"));
    ASSERT_NE(pager, nullptr);
    // The pager's position is a fraction while it moves, so the test waits until it rounds to 3,
    // the spell page.
    EXPECT_TRUE(movra::test::runUntil([&] { return qRound(pager->property("page").toDouble()) == 3; }));
    // A QPointer becomes null when its item is destroyed, which is how the end of the old card is
    // noticed below.
    QPointer<QQuickItem> oldSpellPage = scene.find(QStringLiteral("wordLearningStepScope3"));
    ASSERT_NE(oldSpellPage, nullptr);

    // The spell step sounds; the pupil moves on to the next word.
    const auto spell = sessions()->session(WordLearningStepSessions::Slot::spell);
    ASSERT_NE(spell, nullptr);
    // Kept without awaiting: the task has to stay open until the word switch ends it. The session
    // itself is used again at the end of the test.
    auto playing = spell->playRequestAndWait(kPageTestClip);
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return spell->snapshot().status == vanto_audio::AudioSessionStatus::playing; }));
    // Once the button takes taps (on a loaded machine it may still be on its way).
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("nextButton"), 0, [&] {
        return page->word().toMap().value(QStringLiteral("wordName")) == QStringLiteral("cake");
    }));
    ASSERT_TRUE(loaded(page));
    // The switch must settle the waiting task with "interrupted"; an answer of "completed", or
    // none at all, would mean the sound outlived its word.
    EXPECT_EQ(movra::test::await(std::move(playing)), vanto_audio::PlayResult::interrupted);

    EXPECT_EQ(page->currentStep(), static_cast<int>(Step::learn));
    EXPECT_NE(page->sessionId(), bananaSession);
    // The card of the new word: every step screen made anew, the pager on learn.
    EXPECT_TRUE(movra::test::runUntil([&] { return oldSpellPage.isNull(); }));
    // The earlier pager went with the old card, so it has to be found again.
    pager = scene.find(QStringLiteral("wordLearningStepPager"));
    ASSERT_NE(pager, nullptr);
    EXPECT_TRUE(movra::test::runUntil([&] { return qRound(pager->property("page").toDouble()) == 0; }));
    // The spell step's scope is silent now: its session cannot play.
    EXPECT_FALSE(page->coordinator()->audioScopeFor(Step::spell)->canPlay());
    EXPECT_TRUE(page->coordinator()->audioScopeFor(Step::learn)->canPlay());
    // Counts what the player was told to load so far. The attempt below may not add to it.
    const auto loadsBefore = std::count_if(log->calls.begin(), log->calls.end(),
                                           [](const QString &call) { return call.startsWith(QLatin1String("load ")); });
    // The refusal may come as a result or as an exception, and both are accepted. The strict check
    // is the load count afterwards, which has to hold either way.
    try {
        EXPECT_NE(movra::test::await(spell->playRequestAndWait(kPageTestClip)), vanto_audio::PlayResult::completed);
    } catch (const std::exception &) {
        // Refused before it started: as good as silent.
    }
    EXPECT_EQ(std::count_if(log->calls.begin(), log->calls.end(),
                            [](const QString &call) { return call.startsWith(QLatin1String("load ")); }),
              loadsBefore);
}

// Searches below one item instead of the whole scene, because two cards with items of the same
// names can exist during a word switch.
QQuickItem *findPageTestItemIn(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findPageTestItemIn(child, name))
            return found;
    }
    return nullptr;
}

// The loader of step `index` in the card of the page's current session.
QQuickItem *currentCardStepLoader(const movra::test::QuickScene &scene, const WordLearningPageModel &page, int index)
{
    QQuickItem *host = scene.find(QStringLiteral("wordLearningStepsHost"));
    for (QQuickItem *card : host ? host->childItems() : QList<QQuickItem *>{}) {
        // The card being replaced may still be a child of the host, with loaders of the same
        // names. The session id tells the current one apart.
        if (card->property("sessionId").toString() == page.sessionId())
            return findPageTestItemIn(card, QStringLiteral("wordLearningStepLoader%1").arg(index));
    }
    return nullptr;
}

// "After the next frame" held until draw() (restored when it goes).
struct PageTestManualFrames
{
    PageTestManualFrames()
    {
        // The scheduler is shared by the whole process and the callback points at this object, so
        // it must be put back before the object goes.
        core::NextFrame::setScheduler([this](std::function<void()> step) { steps.push_back(std::move(step)); });
    }
    ~PageTestManualFrames() { core::NextFrame::setScheduler({}); }
    void draw()
    {
        // The waiting steps are taken out first, because a step may schedule the next one while it
        // runs. That one then waits for the following draw(), which keeps one call equal to one
        // frame.
        auto waiting = std::move(steps);
        steps.clear();
        for (auto &step : waiting)
            step();
    }
    std::vector<std::function<void()>> steps;
};

TEST_F(WordLearningPageTest, ANewWordsCardBuildsTheCurrentStepAtOnceAndTheOthersAfterItsFirstFrame)
{
    // Set up before the page opens, so that no later step is built by a real frame behind the
    // test's back.
    PageTestManualFrames frames;
    const auto builtSteps = [&](WordLearningPageModel &page) {
        std::vector<int> built;
        for (int i = 0; i < 5; ++i) {
            QQuickItem *loader = currentCardStepLoader(scene, page, i);
            // A loader exists for a step before its screen does. Its item stays null until the
            // screen has been built.
            if (loader && loader->property("item").value<QObject *>())
                built.push_back(i);
        }
        return built;
    };
    WordLearningPageModel *page = open(unitOf("banana"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page));
    ASSERT_TRUE(movra::test::runUntil([&] { return currentCardStepLoader(scene, *page, 0) != nullptr; }));
    EXPECT_EQ(builtSteps(*page), std::vector<int>{0});
    // The old card goes without its steps taking the next word first.
    QPointer<QObject> oldLearnStep = scene.find(QStringLiteral("wordLearningLearnStep"));
    ASSERT_NE(oldLearnStep, nullptr);
    // Both spies start before the switch and have to stay empty: a change signal would mean that
    // steps took the new word through an update, and not by being made with it.
    QSignalSpy oldStepsWord(oldLearnStep.data(), SIGNAL(wordChanged()));
    QSignalSpy cardWordTold(page, SIGNAL(cardWordChanged()));

    page->nextWord();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->wordId() == idOf("cake") && !page->isSwitchingWord(); },
                                      10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return currentCardStepLoader(scene, *page, 0) != nullptr; }));
    // No frame has been drawn by hand yet, so the steps after learn have to be missing on this
    // card as well.
    EXPECT_EQ(builtSteps(*page), std::vector<int>{0});
    EXPECT_TRUE(movra::test::runUntil([&] { return oldLearnStep.isNull(); }));
    EXPECT_TRUE(oldStepsWord.isEmpty());
    // The new card's steps read the word as they were made, and only once.
    EXPECT_TRUE(cardWordTold.isEmpty());
    QQuickItem *newLearnStep = scene.find(QStringLiteral("wordLearningLearnStep"));
    ASSERT_NE(newLearnStep, nullptr);
    EXPECT_EQ(newLearnStep->property("word").toMap().value(QStringLiteral("wordName")).toString(), "cake");
    // A step chosen before its turn is there at once.
    page->selectStep(static_cast<int>(Step::spell));
    // Checked directly after the selection, without waiting and without a frame: a chosen step may
    // not appear late.
    EXPECT_EQ(builtSteps(*page), (std::vector<int>{0, 3}));
    EXPECT_NE(scene.find(QStringLiteral("wordLearningSpellSlot")), nullptr);
    frames.draw();
    // One frame adds one step. After spell, index 3, its neighbour 4 comes before 1 and 2.
    EXPECT_EQ(builtSteps(*page), (std::vector<int>{0, 3, 4}));
    // The bound ends the loop even if steps kept scheduling new ones; normally it stops as soon as
    // none is waiting.
    for (int i = 0; i < 5 && !frames.steps.empty(); ++i)
        frames.draw();
    EXPECT_EQ(builtSteps(*page), (std::vector<int>{0, 1, 2, 3, 4}));
    // Built steps stay while another one is shown.
    page->selectStep(static_cast<int>(Step::learn));
    EXPECT_EQ(builtSteps(*page), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(WordLearningPageTest, AFailedSwitchShowsTheErrorViewOnTheLearnStep)
{
    WordLearningPageModel *page = open(unitOf("banana"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page));
    // Leaves learn first, as the return to learn could not be seen otherwise.
    page->selectStep(static_cast<int>(Step::practice));
    const qint64 revision = page->contentRevision();

    // The rule fails the word's detail request alone; the tab list was loaded when the page
    // opened.
    rule({{"path", "bookV2/getBookCourseWordsDetail"}, {"status", 500}});
    page->nextWord();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordLearningError"), 10'000));
    EXPECT_TRUE(page->hasErrorMessage());
    // A failure counts as new content too. Since the revision is part of the session id, the old
    // word's session ends with it.
    EXPECT_GT(page->contentRevision(), revision);
    EXPECT_EQ(page->currentStep(), static_cast<int>(Step::learn));

    // The rule has no limit on its uses, so the retry would fail as well if it stayed.
    server->clearRules();
    scene.tap(QStringLiteral("retryButton"));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("wordLearningStepsHost"), 10'000));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("wordLearningError")));
}

TEST_F(WordLearningPageTest, SingleWordsAndOneTabListsGoWithoutTabsAndNavigation)
{
    const qint64 banana = idOf("banana");
    // The server's answer for the second case: a unit list cut down to its first tab.
    platform::Json oneTab = platform::Json::array();
    oneTab.push_back(unitTabs.front().toJson());
    const struct
    {
        const char *name;
        WordLearningParams params;
        platform::Json tabRule; // none for the single word
        // Before the answer arrives a unit list may still have many words, so its skeleton draws
        // tabs even if one word comes back. A single word is known from the parameters, and its
        // skeleton has none.
        bool skeletonTabs;
    } cases[] = {
        {"a single word", Factory::singleWord(QStringLiteral("查单词"), banana), nullptr, false},
        {"a list of one word", unitOf("banana"),
         {{"path", "bookV2/getBookCourseWordsDetailTopListAndIndex"},
          {"data", {{"topList", oneTab}, {"wordsIndex", 0}}}},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's rules, so that its shortened list cannot leak into this one.
        server->clearRules();
        if (!c.tabRule.is_null())
            rule(c.tabRule);
        // The first answer waits, so the skeleton shows.
        rule({{"path", "*"}, {"delayMs", 1500}, {"times", 1}});
        WordLearningPageModel *page = open(c.params);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordLearningSkeleton")));
        EXPECT_EQ(visible("wordLearningSkeletonTabs"), c.skeletonTabs);
        ASSERT_TRUE(loaded(page));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordLearningStepsHost")));
        EXPECT_FALSE(page->multiWord());
        EXPECT_FALSE(visible("wordLearningWordTabs"));
        EXPECT_FALSE(visible("wordLearningBottomNav"));
        // Still the five steps and the bottom actions.
        EXPECT_TRUE(visible("wordLearningBottomActions"));
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(scene.find(QStringLiteral("wordLearningStepScope%1").arg(i)), nullptr) << i;
        router().pop();
        // Waits until the old page is gone, since items are found by name and the next case uses
        // the same names.
        ASSERT_TRUE(scene.waitGone(QStringLiteral("wordLearningPage")));
    }
}

// The guide anchors of the page under `item` that have registered.
void collectRegisteredGuideAnchors(QQuickItem *item, std::vector<QQuickItem *> &found)
{
    // An anchor that has not registered is passed over, but its children are still searched.
    if (auto *anchor = qobject_cast<WordbookGuideAnchor *>(item); anchor && anchor->registered())
        found.push_back(anchor);
    for (QQuickItem *child : item->childItems())
        collectRegisteredGuideAnchors(child, found);
}

TEST_F(WordLearningPageTest, TheSkeletonTakesNoTouchAndOnlyTheLoadedSelectorIsTheGuideTarget)
{
    // One request is held back for a second and a half and the later ones are answered at once.
    // That leaves time to examine the skeleton and still load within the limit.
    rule({{"path", "*"}, {"delayMs", 1500}, {"times", 1}});
    WordLearningPageModel *page = open(unitOf("banana"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordLearningSkeleton")));
    QQuickItem *skeleton = scene.find(QStringLiteral("wordLearningSkeleton"));
    // A touch on the skeleton's "读" (and on its navigation) ends at the skeleton.
    QQuickItem *stop = scene.find(QStringLiteral("wordLearningSkeletonTouchStop"));
    ASSERT_NE(stop, nullptr);
    // The page may still be sliding in. A point mapped during that movement would miss its target
    // by the time of the press.
    ASSERT_TRUE(movra::test::waitUntilArrived(scene.window.contentItem()));
    // The points are taken relative to the skeleton. For one of 400 by 800 they are (120, 80), up
    // at the steps, and (360, 790), down at the navigation.
    for (const QPointF at : {QPointF(skeleton->width() * 0.3, skeleton->height() * 0.1),
                             QPointF(skeleton->width() * 0.9, skeleton->height() - 10)}) {
        const QPointF inWindow = skeleton->mapToScene(at);
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, inWindow.toPoint());
        // Asked between press and release, because the item counts as pressed just while the
        // button is held.
        EXPECT_TRUE(stop->property("pressed").toBool());
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, inWindow.toPoint());
    }
    // The placeholder's selector is no guide target; the loaded one is, once.
    const auto registered = [&] {
        std::vector<QQuickItem *> found;
        collectRegisteredGuideAnchors(scene.window.contentItem(), found);
        return found;
    };
    EXPECT_TRUE(registered().empty());
    ASSERT_TRUE(loaded(page));
    EXPECT_EQ(page->currentStep(), static_cast<int>(Step::learn));
    // Registration may follow a little after the data, so an empty first answer is no failure.
    ASSERT_TRUE(movra::test::runUntil([&] { return !registered().empty(); }));
    const auto anchors = registered();
    ASSERT_EQ(anchors.size(), 1u);
    QQuickItem *host = scene.find(QStringLiteral("wordLearningStepsHost"));
    ASSERT_NE(host, nullptr);
    // One anchor could still be the wrong one, so it also has to lie inside the loaded steps.
    EXPECT_TRUE(host->isAncestorOf(anchors.front()));
    EXPECT_EQ(anchors.front()->property("target").toString(), QStringLiteral("learningSteps"));
}

TEST_F(WordLearningPageTest, APushedPageSendsTheQueuedProgressAndAFailedSendKeepsIt)
{
    const qint64 banana = idOf("banana");
    WordLearningPageModel *page = open(unitOf("banana"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page));
    // Read from the application's container, so it is the queue that the page itself fills.
    auto progress = app.read(learningProgressServiceProvider);
    page->addErrorWord(); // a wrong attempt queues the word
    ASSERT_FALSE(progress->pending().empty());

    // A failed send: the ids stay queued, the lists unchanged.
    rule({{"path", "userWrongWord/addUserWrongWord"}, {"status", 500}});
    router().open(QStringLiteral("/wordbook/search"));
    ASSERT_TRUE(movra::test::runUntil([&] { return asked("userWrongWord/addUserWrongWord") >= 1; }, 10'000));
    // The count rises as soon as the server has the call. Pending work is run so that the client
    // can take in the failed answer before the queue is looked at.
    movra::test::processPending();
    EXPECT_FALSE(progress->pending().empty());
    const auto &wrong = page->shownState()->errorWordsList;
    EXPECT_NE(std::find(wrong.begin(), wrong.end(), banana), wrong.end());

    // Every later push sends what is still queued: the kept id, then a new one.
    server->clearRules();
    // The sends are running totals: the failed call was the first, the kept id makes it 2 and the
    // new word makes it 3. The first row queues nothing, which shows that a push alone is enough
    // to send again.
    const struct
    {
        const char *name;
        const char *wrongWord; // queued before the push; none: only the kept id
        std::size_t sends;     // addUserWrongWord calls by then
    } pushes[] = {{"the kept id", nullptr, 2}, {"a new wrong word", "cake", 3}};
    for (const auto &push : pushes) {
        SCOPED_TRACE(push.name);
        // Goes back to the learning page, because the next push has to leave from there.
        router().pop();
        ASSERT_TRUE(movra::test::runUntil(
            [&] { return router().currentMatchedLocation() == WordLearningParams::path(); }));
        if (push.wrongWord) {
            // Index 1 is cake. The switch has to be complete before addErrorWord, or the wrong
            // attempt could be booked on the former word.
            page->selectWord(1);
            ASSERT_TRUE(movra::test::runUntil(
                [&] { return page->wordId() == idOf(push.wrongWord) && !page->isSwitchingWord(); }, 10'000));
            page->addErrorWord();
            ASSERT_FALSE(progress->pending().empty());
        }
        router().open(QStringLiteral("/wordbook/search"));
        ASSERT_TRUE(movra::test::runUntil([&] { return asked("userWrongWord/addUserWrongWord") >= push.sends; },
                                          10'000));
        // The queue and the page's list of wrong words empty after the server's answer and not
        // with the request, so both are waited for.
        EXPECT_TRUE(movra::test::runUntil([&] { return progress->pending().empty(); }));
        EXPECT_TRUE(movra::test::runUntil([&] { return page->shownState()->errorWordsList.empty(); }));
    }
}

TEST_F(WordLearningPageTest, TheWriteStepsCompletionOnTheLastTabStays)
{
    // Changed before the page opens, so the setting is in force when writeCompleted is called.
    movra::test::await(app.read(wordLearningSettingsProvider.notifier()).update(std::nullopt, true));
    WordLearningPageModel *page = open(unitOf("banana"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page));
    // Eight tabs have the indexes 0 to 7, so this is the last one.
    page->selectWord(7);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->wordId() == idOf("juice") && !page->isSwitchingWord(); },
                                      10'000));
    ASSERT_EQ(page->wordIndex(), 7);
    page->selectStep(static_cast<int>(Step::write));
    page->writeCompleted();
    // Gives a wrongly started switch the chance to show itself before the checks.
    movra::test::processPending();
    // A switch would show in one of three ways: another index, a switch in progress, or a step
    // that fell back to learn.
    EXPECT_EQ(page->wordIndex(), 7);
    EXPECT_FALSE(page->isSwitchingWord());
    EXPECT_EQ(page->currentStep(), static_cast<int>(Step::write));

    // Before the last tab it moves on.
    page->selectWord(6);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->wordId() == idOf("bread") && !page->isSwitchingWord(); },
                                      10'000));
    // The switch to bread has put the step back to learn. Completion moves on to the next word
    // even so.
    page->writeCompleted();
    EXPECT_TRUE(movra::test::runUntil([&] { return page->wordId() == idOf("juice") && !page->isSwitchingWord(); },
                                      10'000));
}

using test::shownPage;

TEST_F(WordLearningPageTest, TheSentenceTabShowsTheSentencesThroughWindowResizes)
{
    // The program starts in its landscape window and is then resized.
    scene.resize({1280, 720});
    WordLearningPageModel *page = open(unitOf("banana"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page));
    // Landscape: the sentence card on the right starts on the first sentence.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("sentencePages")));
    QQuickItem *sentences = scene.find(QStringLiteral("sentencePages"));
    // Before the card has a width its page number means little, so both are waited for together.
    EXPECT_TRUE(movra::test::runUntil([&] { return sentences->width() > 0 && shownPage(sentences) == 0; }, 2000))
        << "the sentence card shows sentence " << shownPage(sentences);
    // Goes from landscape to a phone size, to a larger portrait size and back, so each layout is
    // reached from a different one.
    for (const QSize size : {QSize(400, 800), QSize(800, 1280), QSize(400, 800)}) {
        SCOPED_TRACE(size.width());
        // Through a window too narrow for the card's margins.
        scene.resize({20, size.height()});
        // Lets the layout work at a width of 20 first. With both resizes in one go the narrow
        // layout might not be calculated at all.
        movra::test::processPending();
        scene.resize(size);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("modePager")));
        // Found anew for each size, as a change of layout may replace the pager.
        QQuickItem *pager = scene.find(QStringLiteral("modePager"));
        ASSERT_TRUE(movra::test::runUntil([&] { return pager->width() > 0 && !pager->property("moving").toBool(); }));
        movra::test::processPending();
        QQuickItem *learn = scene.find(QStringLiteral("wordLearningLearnStep"));
        ASSERT_NE(learn, nullptr);
        const QObject *stepModel = learn->property("model").value<QObject *>();
        ASSERT_NE(stepModel, nullptr);
        // The chosen tab and the visible page are kept apart, so both are checked: sentence mode
        // on, and the pager at page 0 to match it.
        EXPECT_TRUE(stepModel->property("isSentenceMode").toBool());
        EXPECT_TRUE(movra::test::runUntil([&] { return shownPage(pager) == 0; }, 2000))
            << "the pager shows page " << shownPage(pager) << " under the sentence tab";
    }
}

TEST_F(WordLearningPageTest, PortraitTabsSwitchBetweenTheSentencesAndTheSceneCover)
{
    // Each size opens a page of its own, so nothing carries over from the tab chosen at the other
    // size.
    for (const QSize size : {QSize(400, 800), QSize(800, 1280)}) {
        SCOPED_TRACE(size.width());
        scene.resize(size);
        WordLearningPageModel *page = open(unitOf("banana"));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(loaded(page));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("modePager")));
        QQuickItem *pager = scene.find(QStringLiteral("modePager"));
        // A pager without width or in motion gives a page number that may still change, so each
        // check also asks for rest.
        const auto atRest = [&] { return pager->width() > 0 && !pager->property("moving").toBool(); };
        ASSERT_TRUE(movra::test::runUntil([&] { return atRest() && shownPage(pager) == 0; }, 5000));
        // The cover lies inside the pager's window only while the scene shows.
        const auto coverShown = [&] {
            QQuickItem *cover = scene.find(QStringLiteral("sceneCover"));
            if (!cover || !cover->isVisible() || cover->width() <= 0)
                return false;
            // The cover is measured in the pager's coordinates. In a pager 400 wide, a cover
            // filling page 1 runs from 400 to 800 while the sentences show, and from 0 to 400
            // after the swipe. Half a pixel is allowed for rounding.
            const QRectF at = cover->mapRectToItem(pager, QRectF(0, 0, cover->width(), cover->height()));
            return at.left() >= -0.5 && at.right() <= pager->width() + 0.5;
        };
        EXPECT_FALSE(coverShown());

        // The tap is repeated until pager and cover agree, since the tab may not take touches at
        // once.
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("sceneTab"), 0, [&] {
            return atRest() && shownPage(pager) == 1 && coverShown();
        })) << "the pager shows page " << shownPage(pager);
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("sentenceTab"), 0, [&] {
            return atRest() && shownPage(pager) == 0 && !coverShown();
        })) << "the pager shows page " << shownPage(pager);
        router().go(QStringLiteral("/wordbook"));
        ASSERT_TRUE(scene.waitGone(QStringLiteral("wordLearningPage")));
    }
}

// The bones and plates of the skeleton, in its own coordinates.
QList<QRectF> shapesOf(QQuickItem *shimmer, const char *kind)
{
    // The skeleton offers its shapes as lists of maps, not as items, so they are read through the
    // property that kind names. A missing entry would read as 0.
    QList<QRectF> found;
    for (const QVariant &shape : shimmer->property(kind).toList()) {
        const QVariantMap m = shape.toMap();
        found.push_back({m.value("x").toReal(), m.value("y").toReal(), m.value("width").toReal(),
                         m.value("height").toReal()});
    }
    return found;
}

TEST_F(WordLearningPageTest, TheSkeletonDrawsTheTabWordsStepsTextsAndActionsOnPlainCards)
{
    for (const QSize size : {QSize(400, 800), QSize(800, 1280), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        scene.resize(size);
        server->clearRules();
        // Just the word's detail is slow, by three seconds and one time, so the skeleton stays up
        // long enough to be measured.
        rule({{"path", "bookV2/getBookCourseWordsDetail"}, {"delayMs", 3000}, {"times", 1}});
        WordLearningPageModel *page = open(unitOf("banana"));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordLearningSkeleton")));
        QQuickItem *skeleton = scene.find(QStringLiteral("wordLearningSkeleton"));
        // The item that draws the shapes is a direct child of the skeleton; it is picked by name,
        // so the touch stop and others are passed by.
        QQuickItem *shimmer = nullptr;
        for (QQuickItem *child : skeleton->childItems())
            if (child->objectName() == QStringLiteral("contentSkeleton"))
                shimmer = child;
        ASSERT_NE(shimmer, nullptr);
        // The shapes appear once the layout has run. More than ten bones is taken as the sign, and
        // the pending work then settles their final places.
        ASSERT_TRUE(movra::test::runUntil([&] { return shapesOf(shimmer, "bones").size() > 10; }));
        movra::test::processPending();
        const QList<QRectF> bones = shapesOf(shimmer, "bones");
        const QList<QRectF> plates = shapesOf(shimmer, "plates");

        // Three tab words, three bones apart.
        QQuickItem *tabs = scene.find(QStringLiteral("wordLearningSkeletonTabs"));
        ASSERT_NE(tabs, nullptr);
        // The strip is brought into the drawing item's coordinates, the ones the bones use;
        // otherwise contains() would compare unrelated positions.
        const QRectF strip(tabs->mapToItem(shimmer, QPointF(0, 0)), tabs->size());
        // A bone counts when it lies entirely inside the strip, so one crossing its edge would be
        // missed and fail the check.
        EXPECT_EQ(std::count_if(bones.begin(), bones.end(), [&](const QRectF &b) { return strip.contains(b); }), 3);
        // No bone stands in for a whole card or bar: each is small beside the window.
        const qreal window = qreal(size.width()) * size.height();
        // The limit is a twentieth of the window. At 400 by 800 that is 16000 square pixels, so a
        // bar of 400 by 40 already fails.
        for (const QRectF &b : bones)
            EXPECT_LT(b.width() * b.height(), window / 20) << b.x() << "," << b.y() << " " << b.width() << "x"
                                                          << b.height();
        // Five round step marks.
        EXPECT_GE(std::count_if(bones.begin(), bones.end(),
                                [](const QRectF &b) { return b.width() > 0 && qAbs(b.width() - b.height()) < 0.5; }),
                  5);
        // The cards and the navigation bar stay plain shapes under the bones.
        EXPECT_GE(plates.size(), size.width() == 1280 ? 3 : 2);
        // Every plate has to hold at least one whole bone, so an empty card or bar is caught here.
        for (const QRectF &plate : plates)
            EXPECT_TRUE(std::any_of(bones.begin(), bones.end(), [&](const QRectF &b) { return plate.contains(b); }));

        // Waits out the delayed answer, so that the page is closed after loading and not in the
        // middle of it.
        ASSERT_TRUE(loaded(page));
        router().pop();
        ASSERT_TRUE(scene.waitGone(QStringLiteral("wordLearningPage")));
    }
}

} // namespace
} // namespace movra::features::wordbook
