// The review result in the application's router against the in-process
// stand-in: the title and card at N = 0 and N = 12, "字母拼写" storing the
// ids and replacing the page with the spelling exercise on tab 2 (back
// then skips the result page), and "暂不拼写" popping it. Screenshots go to the build folder's screenshots/.

#include "features/wordbook/review_result/review_result_page.h"
#include "features/wordbook/review_result/review_result_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "core/toast/app_toast.h"
#include "platform/async/clock.h"

#include <QDateTime>
#include <QQuickItem>

namespace movra::features::wordbook::review_result {
namespace {

// Opens the review result page from this address, to which each test appends its own ids as the
// last parameter, and then follows the ways out of it. The texts and buttons are read from the
// scene, the route from the router and the handed-over ids from the study storage. The tear-down
// goes back to the wordbook and waits for the page to disappear before it clears the state the
// tests share.
const QString kResult =
    QStringLiteral("/wordbook/review-result?selectType=13&bookId=301&reviewDay=2&wordsType=1&allIdList=");

// Toasts and the first-use guide live outside the fixture, so they are reset here to keep one test
// from showing in the next.
class ReviewResultPageTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        runOnFakeClock(QDateTime::currentMSecsSinceEpoch());
        core::AppToast::resetForTests();
        showSignedIn(
            [this](QQmlEngine &engine) {
                registerWordKitQml(engine);
                registerReviewResultQml(engine, app);
            },
            wordbook::test::WindowSound::none);
    }
    void TearDown() override
    {
        // Leaves the page whatever state the test ended in, even after an assertion cut it short;
        // the resets below come only once the page is gone.
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(QStringLiteral("reviewResultPage"));
        movra::test::processPending();
        core::AppToast::resetForTests();
        FirstUseGuideController::resetForTests();
    }

    // The ids are joined on as they are, without escaping, so they should hold only characters
    // that may stand in a query. The result has to be checked for null before use.
    ReviewResultPage *open(const QString &ids)
    {
        return openPage<ReviewResultPage>(kResult + ids, QStringLiteral("reviewResultPage"));
    }
    // Polls for up to ten seconds, as a route change need not be finished when the call that
    // caused it returns.
    bool onPath(const QString &path)
    {
        return movra::test::runUntil([&] { return router().currentMatchedLocation() == path; }, 10'000);
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_REVIEW_RESULT_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }

};

TEST_F(ReviewResultPageTest, TitleAndCardShowTheReviewedCount)
{
    QStringList twelve;
    // Gives the ids 3001 to 3012. The case below adds ",,x", an empty piece and one that is no
    // number, and the count still has to read 12 and not 14 or 15.
    for (int id = 1; id <= 12; ++id)
        twelve << QString::number(3000 + id);
    const struct
    {
        const char *name;
        QString ids;
        const char *count;
    } cases[] = {{"twelve", twelve.join(u',') + QStringLiteral(",,x"), "12"}, {"none", QString(), "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReviewResultPage *page = open(c.ids);
        ASSERT_TRUE(page);
        EXPECT_EQ(scene.textOf(QStringLiteral("reviewResultTitleText")),
                  QStringLiteral("已完成") + QString::fromLatin1(c.count) + QStringLiteral("个单词复习!"));
        EXPECT_EQ(scene.textOf(QStringLiteral("reviewResultCount")), QString::fromLatin1(c.count));
        // The spelling buttons have to be there and enabled for an empty list too.
        for (const char *button : {"reviewResultSpell0", "reviewResultSpell1", "reviewResultSpell2"}) {
            QQuickItem *item = scene.find(QString::fromLatin1(button));
            ASSERT_TRUE(item) << button;
            EXPECT_TRUE(item->isEnabled()) << button;
        }
        shoot(QStringLiteral("review-result-") + QString::fromLatin1(c.name));
        router().go(QStringLiteral("/wordbook"));
        // Without this wait the next open could find the old page under the same object name.
        ASSERT_TRUE(scene.waitGone(QStringLiteral("reviewResultPage"), 10'000));
    }
}

TEST_F(ReviewResultPageTest, LetterSpellingTakesTheResultPagesPlace)
{
    ASSERT_TRUE(open(QStringLiteral("3011,3012,,3013,")));
    // Taps again until the route has changed, so a tap that comes too early does not fail the
    // test.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("reviewResultSpell2"), 0,
                               [&] { return router().currentMatchedLocation() == QStringLiteral("/wordbook/spell-exercise"); }));
    // The doubled and the closing comma add no ids, and the order of the address is kept.
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), (QStringList{"3011", "3012", "3013"}));
    // The book of the result page, 301, is not passed on: bookId is 0 and the words reach the
    // exercise only through the storage. The closing 2 belongs to the button tapped,
    // reviewResultSpell2.
    EXPECT_EQ(router().currentUri(), QStringLiteral("/wordbook/spell-exercise?selectType=2&bookId=0&bookType=0"
                                                    "&wordsType=0&navType=2&tabSelectIndex=2"));
    router().pop();
    // One pop is enough to reach the wordbook; had the exercise been laid over the result page,
    // this pop would land there instead.
    EXPECT_TRUE(onPath(QStringLiteral("/wordbook")));
}

TEST_F(ReviewResultPageTest, SkipPopsThePage)
{
    ASSERT_TRUE(open(QStringLiteral("3011")));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("reviewResultSkip"), 0,
                               [&] { return router().currentMatchedLocation() == QStringLiteral("/wordbook"); }));
    // Checks that no value is present at all, so a stored but empty list would fail as well.
    EXPECT_FALSE(WordbookStudyStorage::checkedWordIds()) << "nothing stored without spelling";
}

} // namespace
} // namespace movra::features::wordbook::review_result
