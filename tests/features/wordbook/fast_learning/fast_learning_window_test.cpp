// The fast-learning page in the application's router against the
// in-process stand-in, logged in, its sounds on the fake player: the
// recognize card's layouts, the revealed meaning across a drawer jump and a
// detail card, the sound of a new word after the next frame, a failed
// detail and its retry, the settings sheet, the completion that replaces
// the page once, and one whose hand-over the store refuses. Screenshots go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/fast_learning/fast_learning_page.h"
#include "features/wordbook/fast_learning/fast_learning_qml.h"
#include "features/wordbook/fast_learning/fast_word_view_model.h"

#include "tests/features/wordbook/skeleton_bones.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/keyboard/next_frame.h"
#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "tools/api_stand_in/word_learning_stand_in.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <deque>

namespace movra::features::wordbook::fast_learning {
namespace {

using platform::Json;

class FastLearningWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    // Prepares the parameters but does not open the page, so a test can still set server rules, a
    // frame scheduler or another store first.
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerFastLearningQml(engine, app); });
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 102;
        params.bookType = 1;
        params.wordsType = 1;
        params.courseId = tools::kWordLearningSampleCourse;
    }
    // Takes the page down while the scene and the stores still exist.
    void TearDown() override
    {
        // Goes first: a test's scheduler may hold a reference to a queue local to its body, which
        // is gone by now, and leaving the page could still ask for a frame.
        core::NextFrame::setScheduler({});
        router().go(QStringLiteral("/wordbook"));
        // The page has to be gone, and its pending events handled, before the fixture's objects
        // go.
        scene.waitGone(QStringLiteral("fastLearningPage"));
        movra::test::processPending();
        FirstUseGuideController::resetForTests();
    }

    // Opens the page through its route. The cards may still be loading when this returns, so tests
    // call shown() next.
    FastLearningPage *open()
    {
        return openPage<FastLearningPage>(params.toLocation(router::FastLearningParams::path()), QStringLiteral("fastLearningPage"));
    }
    // Looks the page's model up again, so a test can compare it with the pointer from open() and
    // see whether the page is still the same one.
    FastLearningPage *model() const
    {
        return pageModel<FastLearningPage>(QStringLiteral("fastLearningPage"));
    }
    // Waits up to ten seconds for the cards. False means that the body never became "content", for
    // example after a failed load.
    bool shown(FastLearningPage *page) const
    {
        return movra::test::runUntil([&] { return page->body() == QLatin1String("content"); }, 10'000);
    }
    // Waits until the detail card's request has ended, whether well or badly; a failed detail also
    // passes. A test that needs the detail itself has to wait for its content as well.
    bool detailShown(FastLearningPage *page) const
    {
        return movra::test::runUntil(
            [&] {
                // There may be no state yet, so it is checked before its fields are read.
                const auto now = page->shownState();
                return now && now->learningType == FastLearningType::detail && !now->loadingDetail;
            },
            10'000);
    }
    // The last card in detail mode, where "完成" shows; nullptr with a failure.
    FastLearningPage *openOnTheLastDetail()
    {
        FastLearningPage *page = open();
        // `||` keeps shown() from being called with a null page.
        if (!page || !shown(page)) {
            ADD_FAILURE() << "not shown";
            return nullptr;
        }
        // The last index is one less than the size. The word is selected first, since dontKnow()
        // acts on the current card.
        page->selectWord(static_cast<int>(page->shownState()->list.size()) - 1);
        page->dontKnow();
        if (!detailShown(page)) {
            ADD_FAILURE() << "no detail card";
            return nullptr;
        }
        return page;
    }
    // Looks the model up on every call instead of keeping it, because a detail card replaces the
    // view and its model. Gives nullptr while no word view is visible.
    FastWordViewModel *wordModel() const
    {
        QQuickItem *view = scene.find(QStringLiteral("fastWordView"));
        return view ? qobject_cast<FastWordViewModel *>(view->property("model").value<QObject *>()) : nullptr;
    }
    // An item that is missing and one that is hidden both count as not visible.
    bool visible(const QString &name) const
    {
        QQuickItem *item = scene.find(name);
        return item && item->isVisible();
    }
    std::size_t asked(const std::string &path) const
    {
        std::size_t count = 0;
        for (const auto &call : server->calls())
            count += call.path == path ? 1 : 0;
        return count;
    }
    void shoot(const QString &name) { scene.screenshotEverySize(QStringLiteral(MOVRA_FAST_SCREENSHOT_DIR), name); }

    // Read by open(), so a change made after it has no effect on the page.
    router::FastLearningParams params;
};

// Builds the word view by itself for all eight combinations of layout, picture and setting. This
// needs no page and no cards from the server.
TEST_F(FastLearningWindowTest, TheRecognizeCardByLayoutPictureAndSetting)
{
    // The first three fields are the input, the others what must be visible. The picture needs
    // both a picture and the setting; the tap box fills its place in portrait only. So portrait
    // with a picture but the setting off gives no picture and a tap box.
    struct Case
    {
        bool landscape;
        bool picture;
        bool showImage;
        bool pictureShown;
        bool tapBox;
        bool meaning;
    };
    // In portrait the meaning area stands in every case, also without a
    // picture while pictures are off.
    const Case cases[] = {
        {false, true, true, true, false, true},   {false, true, false, false, true, true},
        {false, false, true, false, true, true},  {false, false, false, false, true, true},
        {true, true, true, true, false, true},    {true, true, false, false, false, true},
        {true, false, true, false, false, true},  {true, false, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("landscape %1 picture %2 setting %3")
                         .arg(c.landscape)
                         .arg(c.picture)
                         .arg(c.showImage)
                         .toStdString());
        // Declared before the object it creates, so it outlives that object within each round.
        QQmlComponent component(&scene.engine);
        component.setData("import QtQuick\nimport Movra.Features.Wordbook.FastLearning\n"
                          "FastWordView { width: 400; height: 700 }",
                          QUrl(QStringLiteral("qrc:/fast-word-view-test.qml")));
        // The values are given at creation, so the view never shows a state without them.
        std::unique_ptr<QObject> made(component.createWithInitialProperties(
            {{QStringLiteral("landscape"), c.landscape},
             {QStringLiteral("showImage"), c.showImage},
             {QStringLiteral("word"),
              QVariantMap{{QStringLiteral("wordBasicId"), 7},
                          {QStringLiteral("wordName"), QStringLiteral("apple")},
                          {QStringLiteral("wordImg"), c.picture ? QStringLiteral("https://img.example/a.png") : QString()},
                          {QStringLiteral("wordTranslateList"), QStringList{QStringLiteral("n. 苹果")}}}}}));
        ASSERT_TRUE(made) << component.errorString().toStdString();
        // The parent item places the view in the window; `made` still owns it, so it leaves the
        // scene at the end of each round and the next case starts without it.
        auto *view = qobject_cast<QQuickItem *>(made.get());
        view->setParentItem(scene.window.contentItem());
        // Lifts the view above whatever the signed-in window shows, so that the taps reach it.
        view->setZ(10'000);
        // Lets a frame pass, so layout and visibility are settled before items are looked for.
        scene.spinFrame();
        // The scene finds visible items only.
        const auto shows = [&](const char *name) { return scene.find(QString::fromLatin1(name)) != nullptr; };
        ASSERT_TRUE(shows("fastWordStudyCard"));
        EXPECT_EQ(shows("fastWordPicture"), c.pictureShown);
        EXPECT_EQ(shows("fastWordTapBox"), c.tapBox);
        EXPECT_EQ(shows("fastWordMeaning"), c.meaning);
        EXPECT_TRUE(shows("fastWordMeaningTip"));
        // Without a tap box the reveal is not tried, so these steps run for the portrait cases
        // that lack a visible picture.
        if (c.tapBox) {
            // The box's tap reveals the meaning below it.
            auto *logic = qobject_cast<FastWordViewModel *>(view->property("model").value<QObject *>());
            ASSERT_TRUE(logic);
            // Checked before the tap, so the reveal can't have been there from the start.
            EXPECT_FALSE(logic->revealed());
            EXPECT_TRUE(scene.tapUntil(QStringLiteral("fastWordTapBox"), 0, [&] { return logic->revealed(); }));
            // The model changes first and the items follow, hence the wait. The tip and the
            // translations take turns: once the meaning shows, the tip is gone.
            EXPECT_TRUE(movra::test::runUntil([&] { return shows("fastWordTranslations"); }));
            EXPECT_FALSE(shows("fastWordMeaningTip"));
        }
    }
}

// Compares the word's rectangle with that of its frame at every window size, as the font and the
// layout may change with the size.
TEST_F(FastLearningWindowTest, TheWordFrameLeavesRoomBesideTheFirstAndLastLetters)
{
    QQmlComponent component(&scene.engine);
    // The size is bound to the parent, so the view follows each resize. Until it has a parent,
    // width and height are 0.
    component.setData("import QtQuick\nimport Movra.Features.Wordbook.FastLearning\n"
                      "FastWordView { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }",
                      QUrl(QStringLiteral("qrc:/fast-word-frame-test.qml")));
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        {{QStringLiteral("word"), QVariantMap{{QStringLiteral("wordBasicId"), 7},
                                              {QStringLiteral("wordName"), QStringLiteral("jump")}}}}));
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto *view = qobject_cast<QQuickItem *>(made.get());
    view->setParentItem(scene.window.contentItem());
    view->setZ(10'000);
    // Both items are mapped to scene coordinates, since their own positions are relative to
    // different parents.
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const auto &size : movra::test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        scene.resize(size.size);
        // The view lies above the page: its frame and word are found first.
        QQuickItem *frame = scene.find(QStringLiteral("wordWithBgFrame"));
        QQuickItem *text = scene.find(QStringLiteral("studyWordWhole"));
        // Both pointers are dereferenced below, so a missing item has to end the test here.
        ASSERT_TRUE(frame && text);
        const QRectF outer = sceneRect(frame);
        const QRectF word = sceneRect(text);
        // Strictly more than 0: a word that touches the edge of its frame fails.
        EXPECT_GT(word.left() - outer.left(), 0) << "left";
        EXPECT_GT(outer.right() - word.right(), 0) << "right";
        scene.screenshot(QStringLiteral(MOVRA_FAST_SCREENSHOT_DIR),
                         QStringLiteral("fast-word-frame-%1").arg(QString::fromLatin1(size.name)));
    }
    // Puts the window back to the first size after the loop.
    scene.resize(movra::test::kSceneWindowSizes[0].size);
}

// The revealed flag belongs to the word view's model. The test first changes cards while that view
// stays, then lets a detail card replace it.
TEST_F(FastLearningWindowTest, ARevealedMeaningSurvivesADrawerJumpButNotADetailCard)
{
    FastLearningPage *page = open();
    ASSERT_TRUE(page && shown(page));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("fastWordView")));
    shoot(QStringLiteral("fast-recognize-picture"));
    // Reveals the first word, the state that has to be found again after the jump.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("fastWordMeaningTip"), 0, [&] { return wordModel()->revealed(); }));

    // Answering moves to the second card in the same view.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("fastLearningKnow"), 0,
                               [&] { return page->shownState()->cursor.index == 1; }));
    // Revealing is kept per word: the second card starts hidden although the first was revealed.
    EXPECT_FALSE(wordModel()->revealed());
    // Calls the function on the page's item itself, so opening the drawer does not depend on a
    // button.
    QMetaObject::invokeMethod(scene.find(QStringLiteral("fastLearningPage")), "openDrawer");
    ASSERT_TRUE(movra::test::runUntil([&] { return page->shownState()->leftPopupShow; }, 10'000));
    shoot(QStringLiteral("fast-drawer"));
    // Row 0 is the first card, the one revealed above.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("leftListRow0"), 0,
                               [&] { return page->shownState()->cursor.index == 0; }));
    EXPECT_TRUE(wordModel()->revealed()) << "the same view remembers it";
    // Choosing a row also closes the drawer.
    EXPECT_FALSE(page->shownState()->leftPopupShow);

    // A detail card replaces the view: back on the word, nothing is revealed.
    page->dontKnow();
    ASSERT_TRUE(detailShown(page));
    // detailShown() would pass for a failed detail too, so the content itself is waited for.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("fastLearningLearnStep"), 10'000));
    EXPECT_TRUE(visible(QStringLiteral("fastLearningSpellEntry")));
    EXPECT_TRUE(visible(QStringLiteral("fastLearningMisremember")));
    shoot(QStringLiteral("fast-detail"));
    // Selecting a word leaves detail mode, also when it is the card the detail belonged to.
    page->selectWord(0);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("fastWordView")));
    // The view is new, and what the old one remembered went with it.
    EXPECT_FALSE(wordModel()->revealed());
    // The fourth card has no picture.
    page->selectWord(3);
    // Index 3. The picture is waited out, as the view needs a moment to take the new card.
    ASSERT_TRUE(movra::test::runUntil([&] { return !visible(QStringLiteral("fastWordPicture")); }, 10'000));
    shoot(QStringLiteral("fast-recognize-no-picture"));
}

// Replaces the frame scheduler by a queue, so the test decides when the next frame comes and can
// look at the moment before it.
TEST_F(FastLearningWindowTest, ANewWordPlaysOnceAfterTheNextFrame)
{
    // Declared before the scheduler that refers to it; TearDown removes the scheduler after this
    // queue is gone.
    std::deque<std::function<void()>> frames;
    core::NextFrame::setScheduler([&](std::function<void()> step) { frames.push_back(std::move(step)); });
    // Runs the queue until it is empty, including steps added by a step. Each one is moved out and
    // removed first, so adding more while it runs does no harm.
    const auto runFrames = [&] {
        while (!frames.empty()) {
            auto step = std::move(frames.front());
            frames.pop_front();
            step();
        }
    };
    FastLearningPage *page = open();
    ASSERT_TRUE(page && shown(page));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("fastWordView")));
    // One pointer serves the whole test, because no detail card replaces the view here.
    FastWordViewModel *logic = wordModel();
    ASSERT_TRUE(logic);
    // Waits until a step has been queued; without this the count of 0 below would prove little.
    ASSERT_TRUE(movra::test::runUntil([&] { return !frames.empty(); }));
    EXPECT_EQ(logic->plays(), 0);
    runFrames();
    EXPECT_EQ(logic->plays(), 1);

    page->know();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->shownState()->cursor.index == 1; }));
    // The card has changed already, but its sound still waits in the queue.
    EXPECT_EQ(logic->plays(), 1) << "not before the next frame";
    runFrames();
    // The second play may need the event loop after the frame, so it is waited for.
    EXPECT_TRUE(movra::test::runUntil([&] { return logic->plays() == 2; }));

    // The same card again plays nothing.
    page->selectWord(1);
    // Events are handled before and after the frames, so an unwanted play would have had its
    // chance to be counted.
    movra::test::processPending();
    runFrames();
    movra::test::processPending();
    EXPECT_EQ(logic->plays(), 2);
}

// A failure inside the detail card stays there: the page keeps its content and the retry loads the
// same card again.
TEST_F(FastLearningWindowTest, AFailedDetailShowsItsErrorUntilItsRetry)
{
    rule(Json{{"path", "bookV2/getBookCourseWordsDetail"}, {"status", 500}, {"times", 1}});
    FastLearningPage *page = open();
    ASSERT_TRUE(page && shown(page));
    page->dontKnow();
    // Passes although the request failed, since it waits for the end of loading and not for
    // success.
    ASSERT_TRUE(detailShown(page));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("fastLearningDetailError"), 10'000));
    page->retryDetail();
    // The learn step appears only with a loaded detail, so it proves the retry worked.
    EXPECT_TRUE(scene.waitFor(QStringLiteral("fastLearningLearnStep"), 10'000));
}

// Follows a switch from the sheet to the page's state and on to the stored text.
TEST_F(FastLearningWindowTest, TheSettingsSheetSwitchesStoreTheSettings)
{
    FastLearningPage *page = open();
    ASSERT_TRUE(page && shown(page));
    // The tap is repeated until the sheet is there, so a first tap that comes too early does not
    // fail the test.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("fastLearningSettings"), 0, [&] {
        return scene.find(QStringLiteral("fastLearningSettingSheet")) != nullptr;
    }));
    shoot(QStringLiteral("fast-settings"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("fastLearningSwitch_video"), 0,
                               [&] { return page->shownState()->showVideo == 2; }));
    // Read from the store while the sheet is still open: a switch saves at once and does not wait
    // for closing. The image setting is written along with its unchanged value.
    EXPECT_EQ(Json::parse(WordbookStudyStorage::fastLearningSetting().value_or(QString()).toStdString()),
              (Json{{"showImage", true}, {"showVideo", 2}}));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("fastLearningSwitch_image"), 0,
                               [&] { return !page->shownState()->showImage; }));
    // Escape closes the sheet, which then has to leave the scene.
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    ASSERT_TRUE(scene.waitGone(QStringLiteral("fastLearningSettingSheet"), 10'000));
}

// A second completion before the first has led anywhere must not open another summary.
TEST_F(FastLearningWindowTest, CompletingTwiceReplacesThePageOnce)
{
    FastLearningPage *page = openOnTheLastDetail();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("fastLearningComplete"), 10'000));
    // Taken before completing, because a replacement leaves the number of pages equal while a push
    // adds one.
    const int depth = static_cast<int>(router().rootPageKeys().size());
    page->complete();
    // Called with no event handling in between, as a quick double tap would be.
    page->complete();
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri().startsWith(router::CompleteExerciseParams::path()); }, 10'000));
    // Gives a second navigation, if there were one, the time to happen before the pages are
    // counted.
    movra::test::processPending();
    EXPECT_EQ(static_cast<int>(router().rootPageKeys().size()), depth) << "replaced, not pushed";
    // The hand-over was written by the time the summary is open.
    EXPECT_TRUE(WordbookStudyStorage::studyWordIds().has_value());
    // Going back from the summary must not lead to the finished exercise.
    router().pop();
    EXPECT_TRUE(movra::test::runUntil([&] { return !router().currentUri().contains(QStringLiteral("fast-learning")); }));
}

// A store that refuses the summary's word cards while `refusing` is set.
class CardsRefusingStore final : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    // On from the start; the test turns it off to let a later try succeed.
    bool refusing = true;
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        // The ids and the settings still pass through, so the hand-over fails at its second write,
        // after the ids are stored.
        if (refusing && key == QLatin1String(WordbookStudyStorage::kStudyWords))
            return false;
        return PreferencesStore::setValue(key, value);
    }
};

// If the cards can't be stored, the summary would show those of another run. So the page has to
// stay, tell the pupil, and allow another try.
TEST_F(FastLearningWindowTest, ACompletionWhoseHandOverIsRefusedStaysOnThePage)
{
    // The summary would read these cards of an earlier run.
    ASSERT_TRUE(WordbookStudyStorage::setStudyWords(QStringLiteral("[{\"wordName\":\"earlier\"}]")));
    // Kept in a variable so that `refusing` can be changed later. It uses the same kind of file
    // but refuses the cards, which is why the earlier cards are written before it is installed.
    const auto store = std::make_shared<CardsRefusingStore>(stores.dir.filePath(QStringLiteral("preferences.json")));
    // Installed before the page opens, so the completion writes to it.
    core::AppStorage::init(store);
    FastLearningPage *page = openOnTheLastDetail();
    ASSERT_TRUE(page);
    page->complete();
    // The toast is the sign that the refusal was noticed.
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("练习结果保存失败，请重试")); }));
    // The page counts as busy while it completes; this has to end, or the second try below would
    // be ignored.
    ASSERT_TRUE(movra::test::runUntil([&] { return !page->completing(); }));
    movra::test::processPending();
    EXPECT_TRUE(router().currentUri().startsWith(router::FastLearningParams::path()));
    // Still the same page object, not one opened anew at the same address.
    EXPECT_EQ(model(), page);

    // Once the store takes the cards, the same tap opens the summary.
    store->refusing = false;
    page->complete();
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri().startsWith(router::CompleteExerciseParams::path()); }, 10'000));
    // The cards of this run have replaced the earlier ones.
    EXPECT_NE(WordbookStudyStorage::studyWords(), QStringLiteral("[{\"wordName\":\"earlier\"}]"));
}

// Compares the skeleton with the real card in two phases: the replies are held while the skeleton
// is measured and pressed, then released so that the content can be laid over the measurements.
TEST_F(FastLearningWindowTest, TheSkeletonShowsWhileTheWordsLoadWhereTheCardWillBeAndTakesNoTaps)
{
    // Holds the replies of every path under one name until that name is released. Set before the
    // page opens, or the words could arrive before the skeleton is seen.
    rule(Json{{"path", "*"}, {"hold", "words"}});
    FastLearningPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("fastLearningSkeleton")));
    // Waits for a drawn frame, so the positions measured below are final.
    ASSERT_TRUE(scene.waitForFrame());
    // Each pair names a bone and the real item that has to appear in its place.
    const std::vector<test::SkeletonBone> bones{
        {"fastLearningSkeletonCard", "fastLearningCardArea"},
        {"fastLearningSkeletonAnswer0", "fastLearningDontKnow"},
        {"fastLearningSkeletonAnswer1", "fastLearningKnow"},
    };
    // Measured now, because the bones are gone by the time the content is there to compare.
    const std::vector<QRectF> rects = test::boneRects(scene, bones);
    shoot(QStringLiteral("fast-skeleton"));
    test::expectBonesTakeNoInput(scene, bones);
    // Presses at the places of the bones have to end at the touch stop and not reach anything
    // behind it.
    test::expectPressesEndAt(scene.window, scene.find(QStringLiteral("fastLearningSkeletonTouchStop")), rects);
    // The presses changed nothing: the page is still loading.
    EXPECT_EQ(page->body(), QStringLiteral("loading"));

    server->release("words");
    ASSERT_TRUE(shown(page));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("fastLearningSkeleton")));
    // The content needs a frame of its own before its positions can be compared with the saved
    // rectangles.
    ASSERT_TRUE(scene.waitForFrame());
    test::expectContentOnBones(scene, bones, rects);
}

} // namespace
} // namespace movra::features::wordbook::fast_learning
