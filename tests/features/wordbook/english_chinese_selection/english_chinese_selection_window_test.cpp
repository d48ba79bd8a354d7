// The selection page in the application's router against the in-process
// stand-in, logged in, its sounds on the fake player: the three question
// types drawn and answered, the word's meaning over an overridden tap
// handler, the retry round and the completion that replaces the page with
// the summary; the sheet, the drawer and the skeleton. Screenshots go to
// the build folder's screenshots/ when the platform can draw.

#include "features/wordbook/english_chinese_selection/english_chinese_selection_page.h"
#include "features/wordbook/english_chinese_selection/english_chinese_selection_qml.h"

#include "tests/features/wordbook/dialog_text_sizes.h"
#include "tests/features/wordbook/skeleton_bones.h"
#include "tests/features/wordbook/wordbook_window_test.h"

#include "shared/widgets/sentences/word_tap_handler.h"
#include "tools/api_stand_in/word_learning_stand_in.h"

#include <QQuickItem>
#include <QTest>

namespace movra::features::wordbook::english_chinese_selection {
namespace {

// Runs the page with its real QML inside the router. Tests tap items found by object name and then
// check the C++ page object behind them, because the state shows a result that the drawing alone
// might not.
class EnglishChineseSelectionWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    EnglishChineseSelectionWindowTest()
        : WordbookWindowTest({shared::wordTapHandlerProvider.overrideWithValue(
              shared::WordTapHandler::of([this](QObject *, QString word) -> QCoro::Task<void> {
                  // The override is handed to the base class before looked exists. That works
                  // because the lambda only keeps the pointer here and runs later, on a tap. It
                  // returns at once, so the word counts as closed right away.
                  looked.push_back(word);
                  co_return;
              }))})
    {
    }

    void SetUp() override
    {
        // The registration needs the engine, so it is passed as a callback that receives it. The
        // parameters set below are the common start; open() turns them into a route.
        showSignedIn([this](QQmlEngine &engine) { registerEnglishChineseSelectionQml(engine, app); });
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 102;
        params.bookType = 1;
        params.wordsType = 1;
        params.courseId = tools::kWordLearningSampleCourse;
    }
    void TearDown() override { returnHome(QStringLiteral("englishChineseSelectionPage")); }

    EnglishChineseSelectionPage *open()
    {
        router().open(params.toLocation(router::EnglishChineseSelectionParams::path()));
        // Waits for the page item first and for its words afterwards, since the item exists while
        // the words are still loading. On failure the caller gets a null pointer and must stop
        // there.
        if (!scene.waitFor(QStringLiteral("englishChineseSelectionPage"), 10'000)) {
            ADD_FAILURE() << "not shown at " << router().currentUri().toStdString();
            return nullptr;
        }
        QQuickItem *item = scene.find(QStringLiteral("englishChineseSelectionPage"));
        // The QML item exposes the C++ page as its model property. The cast gives null if the
        // property holds something else, and the next check catches that.
        auto *page = qobject_cast<EnglishChineseSelectionPage *>(item->property("model").value<QObject *>());
        if (!page || !movra::test::runUntil([&] { return page->body() == QLatin1String("content"); }, 10'000)) {
            ADD_FAILURE() << "no content";
            return nullptr;
        }
        return page;
    }
    // Ends every sound that plays now.
    void finishSounds()
    {
        // Finishes every player, so the tests need not know which one carries the current sound.
        // The pending work then lets the waiting flows continue.
        for (auto *player : players)
            player->finish();
        movra::test::processPending();
    }
    // Looks the right option up instead of assuming its place. An option without a flag counts as
    // wrong, and -1 means that none is marked. The current word must have its options.
    int rightOption(EnglishChineseSelectionPage *page) const
    {
        const auto word = page->shownState()->currentObj();
        const auto &options = *word->optionsList;
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].rightFlg.value_or(false))
                return static_cast<int>(i);
        return -1;
    }
    void shoot(const QString &name) { scene.screenshotEverySize(QStringLiteral(MOVRA_SELECTION_SCREENSHOT_DIR), name); }

    std::vector<QString> looked;
    router::EnglishChineseSelectionParams params;
};

TEST_F(EnglishChineseSelectionWindowTest, AnsweredThroughTheRetryRoundIntoTheSummary)
{
    EnglishChineseSelectionPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selectionOption3")));
    EXPECT_FALSE(scene.findAll(QStringLiteral("selectionWord")).empty());
    shoot(QStringLiteral("selection-english"));
    // Taken before the retry round makes the list longer, because the later checks count from it.
    // The flow needs a second word to move to.
    const std::size_t words = page->shownState()->list.size();
    ASSERT_GE(words, 2u);

    // A wrong answer: marked at once; after its word the right one shows.
    const int right = rightOption(page);
    // Any option but the right one will do: 1 if the right one is first, otherwise 0.
    const int wrong = right == 0 ? 1 : 0;
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("selectionOption") + QString::number(wrong), 0,
                               [&] { return !page->shownState()->errorList.empty(); }));
    finishSounds();
    ASSERT_TRUE(movra::test::runUntil([&] { return !page->shownState()->solvedMap.empty(); }));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("selectionWrongBookNote")));
    shoot(QStringLiteral("selection-wrong"));

    // The revealed option again: its word through the tap handler.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("selectionOption") + QString::number(wrong), 0,
                               [&] { return !looked.empty(); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return page->shownState()->wordModalWord.isEmpty(); }));

    // A right answer moves on after the ding.
    page->next();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->shownState()->currentIndex == 1; }));
    page->changeType(1);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selectionMeaning")));
    shoot(QStringLiteral("selection-chinese"));
    // The right option is looked up again, because the page is now on another word.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("selectionOption") + QString::number(rightOption(page)), 0,
                               [&] { return !page->shownState()->successList.empty(); }));
    finishSounds();
    // With just two words the second is the last one, so the test does not wait for index 2.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->shownState()->currentIndex == 2 || words == 2; }));
    page->changeType(2);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selectionSpeaker")));
    shoot(QStringLiteral("selection-listening"));

    // To the end, then the retry round of the first word.
    while (page->shownState()->currentIndex + 1 < static_cast<int>(words))
        page->next();
    // Called on the last word. As the first word was answered wrongly, it is appended for another
    // round: three words become four entries and the index goes from 2 to 3. The same autoId at
    // both ends proves which word came back.
    page->next();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->shownState()->list.size() == words + 1; }));
    EXPECT_EQ(page->shownState()->currentIndex, static_cast<int>(words));
    EXPECT_EQ(page->shownState()->list.back().autoId, page->shownState()->list.front().autoId);

    // The list ends with the repeated word, so this step leaves for the summary instead of moving
    // on.
    page->next();
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri().startsWith(QStringLiteral("/wordbook/complete-exercise")); }, 10'000));
    const auto query = platform::RouteUri::parse(router().currentUri()).queryParameters();
    EXPECT_EQ(query.value(QStringLiteral("showKnow")), QStringLiteral("2"));
    // The course id was set in SetUp and has to travel through the page into the summary's
    // address.
    EXPECT_EQ(query.value(QStringLiteral("courseId")), QString::number(tools::kWordLearningSampleCourse));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("englishChineseSelectionPage"), 10'000));
    // Back from the summary leads to the page the exercise was opened from.
    router().pop();
    EXPECT_TRUE(movra::test::runUntil([&] { return router().currentUri() == QStringLiteral("/wordbook"); }, 10'000))
        << router().currentUri().toStdString();
}

TEST_F(EnglishChineseSelectionWindowTest, TheSheetAndTheDrawer)
{
    EnglishChineseSelectionPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("selectionSettings"), 0,
                               [&] { return scene.find(QStringLiteral("selectionSettingsSheet")) != nullptr; }));
    shoot(QStringLiteral("selection-settings"));
    wordbook::test::expectDialogTextFromTheme(scene, QStringLiteral("selectionSettingsPanel"));
    QQuickItem *wrongSwitch = scene.find(QStringLiteral("selectionSettingWrong"));
    ASSERT_TRUE(wrongSwitch);
    // Emits the switch's signal directly instead of tapping it. The page must take the new value
    // at once; the switch itself follows through its binding, which is why the next check waits.
    QMetaObject::invokeMethod(wrongSwitch, "toggled", Q_ARG(bool, false));
    EXPECT_FALSE(page->optionWrong());
    EXPECT_TRUE(movra::test::runUntil([&] { return !wrongSwitch->property("value").toBool(); }));
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    // The sheet must be gone before the drawer is opened, or it could still cover the rows to be
    // tapped.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("selectionSettingsSheet"), 10'000));

    QMetaObject::invokeMethod(scene.find(QStringLiteral("englishChineseSelectionPage")), "openDrawer");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("playWordsDrawer")));
    scene.spinFrame();
    shoot(QStringLiteral("selection-drawer"));
    // Rows are numbered from zero, so leftListRow1 is the second word and the index becomes 1.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("leftListRow1"), 0,
                               [&] { return page->shownState()->currentIndex == 1; }));
}

TEST_F(EnglishChineseSelectionWindowTest, TheSkeletonShowsWhileTheWordsLoadWhereThePageWillBeAndTakesNoTaps)
{
    // Holds the answers under the name "words" until the server releases them, which keeps the
    // skeleton on screen. The rule has to be set before the page is opened.
    rule(platform::Json{{"path", "*"}, {"hold", "words"}});
    // Goes to the route directly, because open() waits for the content and would time out while
    // the answers are held.
    router().open(params.toLocation(router::EnglishChineseSelectionParams::path()));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("selectionSkeleton"), 10'000));
    ASSERT_TRUE(scene.waitForFrame());
    // Each entry pairs a piece of the skeleton with the real item that later takes its place.
    const std::vector<test::SkeletonBone> bones{
        {"selectionSkeletonTabs", "selectionTabs"},
        {"selectionSkeletonOption0", "selectionOption0", true},
        {"selectionSkeletonOption3", "selectionOption3", true},
    };
    // Measured now because the skeleton disappears after the release; the last check compares the
    // real items with these rectangles.
    const std::vector<QRectF> rects = test::boneRects(scene, bones);
    shoot(QStringLiteral("selection-skeleton"));
    test::expectBonesTakeNoInput(scene, bones);
    // Presses at the places of the bones must stop at the skeleton's own touch area and not reach
    // anything below it.
    test::expectPressesEndAt(scene.window, scene.find(QStringLiteral("selectionSkeletonTouchStop")), rects);

    server->release("words");
    QQuickItem *item = scene.find(QStringLiteral("englishChineseSelectionPage"));
    ASSERT_TRUE(item);
    auto *page = qobject_cast<EnglishChineseSelectionPage *>(item->property("model").value<QObject *>());
    ASSERT_TRUE(page);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->body() == QLatin1String("content"); }, 10'000));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("selectionSkeleton")));
    // A frame is needed after the skeleton has gone, so that the real items have their final
    // places before they are compared.
    ASSERT_TRUE(scene.waitForFrame());
    test::expectContentOnBones(scene, bones, rects);
}

} // namespace
} // namespace movra::features::wordbook::english_chinese_selection
