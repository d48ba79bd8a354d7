// The exercise summary in the application's router against the in-process
// stand-in, logged in: a unit's words handed over as the English-Chinese
// selection writes them, both toggles reaching the stand-in's end map, a
// refused collect put back, the know column of fast learning's words,
// "暂无单词", back keeping the hand-over and "我知道了" clearing it.
// Screenshots of each view go to the build folder's screenshots/.

#include "features/wordbook/complete_exercise/complete_exercise_page.h"
#include "features/wordbook/complete_exercise/complete_exercise_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "core/toast/app_toast.h"
#include "platform/async/clock.h"

#include <QDateTime>
#include <QQuickItem>

namespace movra::features::wordbook::complete_exercise {
namespace {

using platform::Json;

// The percent-encoded `times` decodes to 1分05秒, the text the first test expects in the header. The
// book, course and word type (301, 3011, 1) are repeated in `handOverUnitWords` and `serverMarks`,
// and `serverMarks` repeats `selectType=2` too, so change them together or the marks will be
// looked up for another unit.
const QString kUnitSummary =
    QStringLiteral("/wordbook/complete-exercise?selectType=2&bookId=301&bookType=1&courseId=3011&wordsType=1"
                   "&showKnow=2&times=1%E5%88%8605%E7%A7%92");

class CompleteExercisePageTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // The toast queue is static and outlives a test. A message left by an earlier one could
        // satisfy the `toasts()` check here.
        core::AppToast::resetForTests();
        // The summary plays nothing: the router fills the window without an audio scope.
        showSignedIn(
            [this](QQmlEngine &engine) {
                registerWordKitQml(engine);
                registerCompleteExerciseQml(engine, app);
            },
            wordbook::test::WindowSound::none);
    }
    // The page is left before the static state is reset. Resetting first would let a page that is
    // still open add a toast to the fresh queue.
    void TearDown() override
    {
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(QStringLiteral("completeExercisePage"));
        // Runs what the closing page still has queued, so that its effects land before the resets
        // below and not in the next test.
        movra::test::processPending();
        core::AppToast::resetForTests();
        FirstUseGuideController::resetForTests();
    }

    // Resolves the repository from the same `app` the page's QML was registered with.
    WordBookRepository &repository() { return *app.read(wordBookRepositoryProvider); }
    // The unit's first `count` words as the selection hands them over.
    std::vector<qint64> handOverUnitWords(std::size_t count)
    {
        const auto list = movra::test::await(repository().getBookCourseWordExerciseList(301, 3011, 1)).data;
        QStringList ids;
        Json words = Json::array();
        std::vector<qint64> wordIds;
        // Stops at the shorter of `count` and the unit's list, so fewer ids can come back than
        // were asked for. A test that indexes the result has to check its size first.
        for (std::size_t i = 0; i < count && i < list.words().size(); ++i) {
            const auto &word = list.words()[i];
            // A word without an id is written as 0 in both lists, which keeps ids, words and rows
            // at matching positions.
            ids << QString::number(word.autoId.value_or(0));
            wordIds.push_back(word.autoId.value_or(0));
            words.push_back(word.toJson());
        }
        // Ids and words are two separate entries: the ids as a string list, the words as the text
        // of one JSON array. The summary can therefore still give a count when the words cannot be
        // parsed.
        WordbookStudyStorage::setStudyWordIds(ids);
        WordbookStudyStorage::setStudyWords(QString::fromStdString(words.dump()));
        return wordIds;
    }
    CompleteExercisePage *open(const QString &location)
    {
        return openPage<CompleteExercisePage>(location, QStringLiteral("completeExercisePage"));
    }
    // Waits for the model count and also for a first row with a height. The model can be filled
    // before the list has created and laid out its rows, and tapping or measuring then would find
    // nothing.
    bool rowsShown(CompleteExercisePage *page, int count)
    {
        return movra::test::runUntil(
            [&] {
                return page->words()->count() == count && scene.find(QStringLiteral("completeExerciseWordRow0"))
                       && scene.find(QStringLiteral("completeExerciseWordRow0"))->height() > 0;
            },
            10'000);
    }
    // The stand-in's current end map for the unit.
    FastQuestionsEndBean serverMarks(qint64 id)
    {
        // Asks for the map again on each call, so it can be polled inside `runUntil`. An id
        // missing from the map gives a default bean, whose empty `collectStatus` does not compare
        // equal to 1.
        FastQuestionsEndParams p;
        p.bookId = 301;
        p.bookType = 1;
        p.courseId = 3011;
        p.selectType = 2;
        p.wordsType = 1;
        const auto map = movra::test::await(repository().fetchFastQuestionsEndIdMap(p)).data;
        const auto found = map.find(id);
        return found == map.end() ? FastQuestionsEndBean{} : found->second;
    }
    // Gives an empty string when the row has no button or the button has no label, so a poll made
    // too early is simply unequal to the wanted text.
    QString wrongLabel(int row) const
    {
        QQuickItem *button = scene.find(QStringLiteral("completeExerciseWrong") + QString::number(row));
        auto *label = button ? button->findChild<QQuickItem *>(QStringLiteral("completeExerciseWrongLabel")) : nullptr;
        return label ? label->property("text").toString() : QString();
    }
    // A missing button also reads as false, so a false answer says something only once the row is
    // on the page.
    bool collectedShown(int row) const
    {
        QQuickItem *button = scene.find(QStringLiteral("completeExerciseCollect") + QString::number(row));
        return button && button->property("collected").toBool();
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    // Pending events are processed for each size so that the layout has followed the resize before
    // the picture is taken.
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_COMPLETE_EXERCISE_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }

    // A member initialiser runs during construction, before `SetUp`, so the window and page are
    // built with the fake clock already in place. It starts at the real current time.
    platform::FakeClock &clock = runOnFakeClock(QDateTime::currentMSecsSinceEpoch());
};

// Each toggle gets its own word: row 0 for the wrong-word book, row 1 for collecting and row 2 for
// the refusal. Row 2 is still unmarked when its request is turned down.
TEST_F(CompleteExercisePageTest, BothTogglesReachTheServerAndARefusedOneIsPutBack)
{
    const std::vector<qint64> ids = handOverUnitWords(3);
    // `ids[0]` to `ids[2]` are indexed below, so a shorter unit has to stop the test here.
    ASSERT_EQ(ids.size(), 3u);
    CompleteExercisePage *page = open(kUnitSummary);
    ASSERT_TRUE(page);
    ASSERT_TRUE(rowsShown(page, 3));
    EXPECT_EQ(scene.textOf(QStringLiteral("completeExerciseNum")), QStringLiteral("3"));
    EXPECT_EQ(scene.textOf(QStringLiteral("completeExerciseTimes")), QStringLiteral("1分05秒"));
    EXPECT_TRUE(scene.findAll(QStringLiteral("completeExerciseKnow")).empty()) << "showKnow 2 hides the column";
    EXPECT_EQ(wrongLabel(0), QStringLiteral("加入错词本"));
    EXPECT_FALSE(collectedShown(0));

    // Into the wrong-word book, then out again; the stand-in follows.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("completeExerciseWrong0"), 0,
                               [&] { return wrongLabel(0) == QStringLiteral("已加入错词本"); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return serverMarks(ids[0]).wrongStatus == 1; }, 10'000));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("completeExerciseCollect1"), 0, [&] { return collectedShown(1); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return serverMarks(ids[1]).collectStatus == 1; }, 10'000));
    shoot(QStringLiteral("complete-exercise-words"));

    // A refused collect shows the old mark again and says why.
    tools::StandInRule rule;
    // The rule is set only now, after row 1 was collected, and `times = 1` limits it to a single
    // answer. Set earlier, it would have been used up by that first collect.
    rule.path = "userCollectWordV2/addCollectWord";
    rule.code = 500;
    rule.msg = Json("收藏失败");
    rule.times = 1;
    server->setRule(rule);
    // A single tap, since the expected end state equals the starting one and offers no visible
    // change to wait for.
    scene.tap(QStringLiteral("completeExerciseCollect2"));
    // The toast marks the moment the refusal has been handled. Without this wait the next check
    // could pass before the tap had any effect.
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("收藏失败")); }, 10'000));
    EXPECT_FALSE(collectedShown(2));
    EXPECT_EQ(serverMarks(ids[2]).collectStatus.value_or(0), 0);

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("completeExerciseWrong0"), 0,
                               [&] { return wrongLabel(0) == QStringLiteral("加入错词本"); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return serverMarks(ids[0]).wrongStatus == 0; }, 10'000));
}

// The header, the counts and the bottom bar leave the list room for a whole
// row at every window size, tablet landscape included.
TEST_F(CompleteExercisePageTest, EverySizeShowsTheFirstWordRowWhole)
{
    handOverUnitWords(3);
    CompleteExercisePage *page = open(kUnitSummary);
    ASSERT_TRUE(page);
    ASSERT_TRUE(rowsShown(page, 3));
    // Gathers every failing size as width x height, so one run reports them all in the final
    // message.
    QStringList cut;
    scene.screenshotEverySize(QStringLiteral(MOVRA_COMPLETE_EXERCISE_SCREENSHOT_DIR),
                              QStringLiteral("complete-exercise-row-room"), [&] {
                                  movra::test::processPending();
                                  const QString size = QString::number(scene.window.width()) + QLatin1Char('x') +
                                                       QString::number(scene.window.height());
                                  QQuickItem *rows = scene.find(QStringLiteral("completeExerciseRows"));
                                  QQuickItem *row = scene.find(QStringLiteral("completeExerciseWordRow0"));
                                  // A list or row that is missing or has no height counts as cut,
                                  // and returning here keeps the null pointers from being used
                                  // below.
                                  if (!rows || !row || row->height() <= 0) {
                                      cut << size;
                                      return;
                                  }
                                  // Puts the row into the list's own coordinates. In a list 200
                                  // high, a 120 high row at y 0 ends at 120 and fits; at y 100 it
                                  // ends at 220 and is recorded.
                                  const QRectF shown =
                                      row->mapRectToItem(rows, QRectF(0, 0, row->width(), row->height()));
                                  // Half a pixel of slack absorbs fractional positions from the
                                  // layout.
                                  if (shown.top() < -0.5 || shown.bottom() > rows->height() + 0.5)
                                      cut << size;
                              });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

TEST_F(CompleteExercisePageTest, ConfirmClearsTheHandOverAndBackKeepsIt)
{
    handOverUnitWords(2);
    CompleteExercisePage *page = open(kUnitSummary);
    ASSERT_TRUE(page);
    ASSERT_TRUE(rowsShown(page, 2));
    scene.tap(QStringLiteral("navBarBack"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("completeExercisePage"), 10'000));
    EXPECT_TRUE(WordbookStudyStorage::studyWordIds());
    EXPECT_TRUE(WordbookStudyStorage::studyWords());

    // Opened again without a new hand-over: the two rows can only come from what back left in the
    // storage.
    page = open(kUnitSummary);
    ASSERT_TRUE(page);
    ASSERT_TRUE(rowsShown(page, 2));
    scene.tap(QStringLiteral("completeExerciseConfirm"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("completeExercisePage"), 10'000));
    EXPECT_EQ(router().currentUri(), QStringLiteral("/wordbook"));
    EXPECT_FALSE(WordbookStudyStorage::studyWordIds());
    EXPECT_FALSE(WordbookStudyStorage::studyWords());
}

TEST_F(CompleteExercisePageTest, FastLearningsWordsShowTheKnowColumn)
{
    // Fast learning's cards: a known word has no wrong-book button.
    WordbookStudyStorage::setStudyWordIds({QStringLiteral("901"), QStringLiteral("902"), QStringLiteral("903")});
    // The three cards cover the values of `isknow`: 2 shows 认识, 1 shows 不认识, and the card without
    // it shows no know text. That is why two texts are expected for three rows.
    WordbookStudyStorage::setStudyWords(QStringLiteral(
        R"([{"isknow": 2, "collectStatus": 1, "wordBasicId": 901, "wordName": "teenage", "wordTranslateList": ["adj. 十几岁的"]},
            {"isknow": 1, "collectStatus": 0, "wordBasicId": 902, "wordName": "senior", "wordTranslateList": ["adj. 高级的"]},
            {"collectStatus": 0, "wordBasicId": 903, "wordName": "experience", "wordTranslateList": ["n. 经历"]}])"));
    CompleteExercisePage *page = open(QStringLiteral("/wordbook/complete-exercise?selectType=15&bookId=0&bookType=0"
                                                     "&times=0%E5%88%8642%E7%A7%92"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(rowsShown(page, 3));
    // `rowsShown` waits for the first row only, so the know texts of the later rows need their own
    // wait.
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.findAll(QStringLiteral("completeExerciseKnow")).size() == 2; }))
        << scene.findAll(QStringLiteral("completeExerciseKnow")).size();
    const auto know = scene.findAll(QStringLiteral("completeExerciseKnow"));
    EXPECT_EQ(know[0]->property("text").toString(), QStringLiteral("认识"));
    EXPECT_EQ(know[1]->property("text").toString(), QStringLiteral("不认识"));
    EXPECT_FALSE(scene.find(QStringLiteral("completeExerciseWrong0"))) << "a known word has no wrong-book button";
    EXPECT_EQ(wrongLabel(1), QStringLiteral("加入错词本"));
    EXPECT_TRUE(collectedShown(0));
    shoot(QStringLiteral("complete-exercise-know"));
}

TEST_F(CompleteExercisePageTest, AnUnreadableHandOverListsNoWords)
{
    // The ids stay readable while the words do not, which separates the two sources: the header
    // still counts 2, but the list is empty and shows its placeholder.
    WordbookStudyStorage::setStudyWordIds({QStringLiteral("1"), QStringLiteral("2")});
    WordbookStudyStorage::setStudyWords(QStringLiteral("not json"));
    CompleteExercisePage *page = open(kUnitSummary);
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("completeExerciseNoWords"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("completeExerciseNum")), QStringLiteral("2"));
    EXPECT_EQ(page->words()->count(), 0);
    shoot(QStringLiteral("complete-exercise-empty"));
}

} // namespace
} // namespace movra::features::wordbook::complete_exercise
