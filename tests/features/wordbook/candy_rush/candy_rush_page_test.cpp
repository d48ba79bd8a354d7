// The candy-rush page in the application's router against the in-process
// stand-in, logged in, on the fake clock, with the engine's fake player:
// the five card looks and their taps, the shake while a pair is wrong, the
// speakers of the listening mode, a whole board and the next one, a failed
// board with its retry, the empty source and the completion view with
// "确定". Screenshots of each view go to the build folder's screenshots/.

#include "features/wordbook/candy_rush/candy_rush_page.h"
#include "features/wordbook/candy_rush/candy_rush_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "platform/async/clock.h"

#include <QDateTime>
#include <QQuickItem>

namespace movra::features::wordbook::candy_rush {
namespace {

using platform::Json;
using namespace std::chrono_literals;

// Plays the candy-rush game through its real window: a test opens an address, waits for the board,
// taps cards by their object names and reads the looks back from the items' status property. The
// game's delays run on a fake clock, so a look such as the wrong pair stays until the test
// advances the time, while runUntil waits for work that is merely pending. What the server answers
// is set by a rule, which has to be in place before the page opens because opening starts the
// load. This address, a unit of book 301, is used by every test; the empty source has its own.
const QString kUnitGame = QStringLiteral("/wordbook/candy-rush?selectType=2&bookId=301&bookType=1&wordsType=1&courseId=3011");

class CandyRushPageTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // The QML types are registered on the engine handed to the callback, so they are known
        // before a test opens the page.
        showSignedIn([this](QQmlEngine &engine) {
            registerWordKitQml(engine);
            registerCandyRushQml(engine, app);
        });
    }
    // GoogleTest runs this after a failed ASSERT too, so a test that stops halfway still leaves
    // the page.
    void TearDown() override { returnHome(QStringLiteral("candyRushPage")); }

    CandyRushPage *open(const QString &location)
    {
        return openPage<CandyRushPage>(location, QStringLiteral("candyRushPage"));
    }
    // Rows in the model are not enough: the first card's item must exist and have a height before
    // it can be tapped. Tests call this before they use cardItem or statusOf.
    bool boardShown(CandyRushPage *page)
    {
        return movra::test::runUntil(
            [&] {
                return page->englishCards()->count() > 0 && scene.find(QStringLiteral("candyRushEnglishCard0"))
                       && scene.find(QStringLiteral("candyRushEnglishCard0"))->height() > 0;
            },
            10'000);
    }
    // The object name is the column's prefix plus the row, so (false, 2) looks for
    // candyRushChineseCard2.
    QQuickItem *cardItem(bool english, int index) const
    {
        return scene.find((english ? QStringLiteral("candyRushEnglishCard") : QStringLiteral("candyRushChineseCard"))
                          + QString::number(index));
    }
    // The numbers as the tests meet them: 0 is a plain card, 1 selected, 2 a correct pair, 3 a
    // wrong pair and 4 hidden. The card must be on screen, as the item is used without a null
    // check.
    int statusOf(bool english, int index) const { return cardItem(english, index)->property("status").toInt(); }
    // The Chinese card of the English card at `index`.
    int partnerOf(CandyRushPage *page, int index) const
    {
        const auto &english = page->englishCards()->rows();
        const auto &chinese = page->chineseCards()->rows();
        // The pair is found by cardId, so no test depends on how the two columns are ordered. With
        // no match the result is -1, which names no card.
        for (std::size_t i = 0; i < chinese.size(); ++i) {
            if (chinese[i].cardId == english[static_cast<std::size_t>(index)].cardId)
                return static_cast<int>(i);
        }
        return -1;
    }
    void tapCard(bool english, int index, const std::function<bool()> &done)
    {
        const QString name = (english ? QStringLiteral("candyRushEnglishCard") : QStringLiteral("candyRushChineseCard"))
                             + QString::number(index);
        // Returns once done holds, so the lines after a tap can read the new status directly. A
        // failure is reported with the card's name, but the test goes on.
        EXPECT_TRUE(scene.tapUntil(name, 0, done)) << name.toStdString();
    }
    QString navText() const { return scene.textOf(QStringLiteral("navBarLeftText")); }
    // Searches all the player calls logged so far, so it shows that a sound was loaded at some
    // time but cannot tell a second load from the first.
    bool loaded(const QString &source) const { return log->calls.join(u'\n').contains(QStringLiteral("load ") + source); }
    void shoot(const QString &name) { scene.screenshotEverySize(QStringLiteral(MOVRA_CANDY_RUSH_SCREENSHOT_DIR), name); }

    // Being a member initialiser, this puts the fake clock in place after the base class is built
    // and before SetUp shows the window. It starts at the present time and then moves only when a
    // test advances it.
    platform::FakeClock &clock = runOnFakeClock(QDateTime::currentMSecsSinceEpoch());
};

TEST_F(CandyRushPageTest, TheCardLooksFollowTheTapsOverAWholeBoard)
{
    CandyRushPage *page = open(kUnitGame);
    ASSERT_TRUE(page);
    ASSERT_TRUE(boardShown(page));
    EXPECT_EQ(navText(), QStringLiteral("0/12"));
    // A board holds five of the twelve words, so the total in the bar counts the whole game and
    // not the cards on screen.
    EXPECT_EQ(page->englishCards()->count(), 5);
    EXPECT_EQ(page->timeText(), QStringLiteral("0分0秒"));
    shoot(QStringLiteral("candy-rush-board"));

    // Selected, then correct on both sides, then hidden 50 ms later.
    tapCard(true, 0, [&] { return statusOf(true, 0) == 1; });
    const int partner = partnerOf(page, 0);
    tapCard(false, partner, [&] { return statusOf(false, partner) == 2; });
    // The second tap settles both cards: the English one moves from 1 to 2 without being touched
    // again.
    EXPECT_EQ(statusOf(true, 0), 2);
    EXPECT_TRUE(movra::test::runUntil([&] { return loaded(QStringLiteral("assets/mp3/success.mp3")); }));
    // Until this step the pair keeps its correct look, which is why the checks above cannot come
    // too late.
    clock.advance(50ms);
    ASSERT_TRUE(movra::test::runUntil([&] { return statusOf(true, 0) == 4 && statusOf(false, partner) == 4; }));
    // A hidden card stays in its column, faint and disabled, so the other cards keep their indexes
    // and names.
    EXPECT_NEAR(cardItem(true, 0)->opacity(), 0.1, 0.001);
    EXPECT_FALSE(cardItem(true, 0)->isEnabled());
    EXPECT_EQ(navText(), QStringLiteral("1/12"));
    scene.tap(QStringLiteral("candyRushEnglishCard0"));
    // There is no change to wait for when a tap should do nothing; the pending events are run so
    // that a tap taken by mistake would show in enClickId.
    movra::test::processPending();
    EXPECT_EQ(page->shownState()->enClickId, 0) << "a hidden card takes no tap";

    // A wrong pair shows the wrong look and shakes until it is cleared.
    const int wrongPartner = partnerOf(page, 2);
    // English card 1 is paired with the partner of English card 2, which makes the pair wrong
    // whatever the order of the Chinese column.
    tapCard(true, 1, [&] { return statusOf(true, 1) == 1; });
    tapCard(false, wrongPartner, [&] { return statusOf(false, wrongPartner) == 3; });
    EXPECT_EQ(statusOf(true, 1), 3);
    EXPECT_TRUE(cardItem(true, 1)->property("shaking").toBool());
    EXPECT_TRUE(movra::test::runUntil([&] { return loaded(QStringLiteral("assets/mp3/failure.mp3")); }));
    shoot(QStringLiteral("candy-rush-wrong-pair"));
    clock.advance(50ms);
    // Both cards return to 0 instead of 4, so they can be played again; the loop below starts with
    // this same English card.
    ASSERT_TRUE(movra::test::runUntil([&] { return statusOf(true, 1) == 0 && statusOf(false, wrongPartner) == 0; }));
    EXPECT_FALSE(cardItem(true, 1)->property("shaking").toBool());

    // The rest of the board; 500 ms after it empties the next one comes.
    for (int index = 1; index < 5; ++index) {
        const int other = partnerOf(page, index);
        tapCard(true, index, [&] { return statusOf(true, index) == 1; });
        tapCard(false, other, [&] { return statusOf(false, other) == 2; });
        clock.advance(50ms);
        // Waits for the pair to be hidden before the next one is tapped, so each round starts with
        // nothing selected.
        ASSERT_TRUE(movra::test::runUntil([&] { return statusOf(true, index) == 4; }));
    }
    // One pair from the start of the test and four from the loop make 5; the wrong pair added
    // nothing.
    EXPECT_EQ(navText(), QStringLiteral("5/12"));
    clock.advance(500ms);
    // The count alone cannot tell the boards apart, as the finished one also has five rows. Its
    // first card is hidden, so a normal status there means that the new board has arrived.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->shownState() && !page->shownState()->loading
                                                    && page->englishCards()->count() == 5
                                                    && page->englishCards()->rows()[0].status
                                                           == CandyRushCardStatus::normal; },
                                      10'000));
}

TEST_F(CandyRushPageTest, ListeningModeShowsSpeakersAndAnimatesTheSelectedOne)
{
    CandyRushPage *page = open(kUnitGame);
    ASSERT_TRUE(page);
    ASSERT_TRUE(boardShown(page));
    // Selects a card before the switch, so that there is a selection for it to clear.
    tapCard(true, 0, [&] { return statusOf(true, 0) == 1; });
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("tab1"), 0, [&] { return page->showCurrentIndex() == 1; }));
    EXPECT_EQ(statusOf(true, 0), 0) << "a mode switch clears the selection";
    // Five speakers for ten cards: only the English column changes in this mode.
    EXPECT_EQ(scene.findAll(QStringLiteral("candyRushCardSpeaker")).size(), 5u);
    EXPECT_TRUE(scene.findAll(QStringLiteral("candyRushCardSpeakerPlaying")).empty());
    tapCard(true, 2, [&] { return statusOf(true, 2) == 1; });
    // The selected card swaps its still speaker for the playing one, so the five split into four
    // and one.
    EXPECT_EQ(scene.findAll(QStringLiteral("candyRushCardSpeaker")).size(), 4u);
    EXPECT_EQ(scene.findAll(QStringLiteral("candyRushCardSpeakerPlaying")).size(), 1u);
    EXPECT_TRUE(cardItem(false, 0)->findChild<QQuickItem *>(QStringLiteral("candyRushCardText"))->isVisible())
        << "Chinese cards keep their text";
    shoot(QStringLiteral("candy-rush-listening"));
    // Checked, the speaker stops.
    const int partner = partnerOf(page, 2);
    tapCard(false, partner, [&] { return statusOf(false, partner) == 2; });
    // The clock has not moved since the tap, so the card is still shown as correct here: it is the
    // check that stops the speaker, not the hiding.
    EXPECT_TRUE(scene.findAll(QStringLiteral("candyRushCardSpeakerPlaying")).empty());
}

TEST_F(CandyRushPageTest, AFailedBoardShowsTheErrorViewAndItsRetry)
{
    tools::StandInRule rule;
    rule.path = "bookV2/getBookCourseWordsCrush";
    rule.code = 500;
    rule.msg = Json("服务繁忙");
    rule.times = 1;
    server->setRule(rule);
    CandyRushPage *page = open(kUnitGame);
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("retryButton"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("errorStateMessage")), QStringLiteral("服务繁忙"));
    shoot(QStringLiteral("candy-rush-error"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("retryButton"), 0, [&] { return page->englishCards()->count() == 5; }));
    EXPECT_TRUE(boardShown(page));
}

TEST_F(CandyRushPageTest, TheSkeletonWhileTheFirstBoardLoadsAndTheEmptySource)
{
    tools::StandInRule rule;
    rule.path = "bookV2/getBookCourseWordsCrush";
    // Far longer than the waits below, so the skeleton is still there when the test looks for it.
    rule.delayMs = 60'000;
    rule.times = 1;
    server->setRule(rule);
    CandyRushPage *page = open(kUnitGame);
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("candyRushSkeleton"), 10'000));
    // The total comes with the board, so both numbers are 0 until one has loaded.
    EXPECT_EQ(navText(), QStringLiteral("0/0"));
    shoot(QStringLiteral("candy-rush-skeleton"));
    router().go(QStringLiteral("/wordbook"));
    // The old page has to be gone before the next open, which looks for a page of the same name.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("candyRushPage"), 10'000));

    // Nothing collected: no words to play.
    page = open(QStringLiteral("/wordbook/candy-rush?selectType=3&bookId=0&bookType=0&wordsType=1"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("appEmptyState"), 10'000));
    EXPECT_TRUE(page->shownState() && page->shownState()->isEmptySource());
}

TEST_F(CandyRushPageTest, TheLastPairShowsTheCompletionViewAndConfirmLeaves)
{
    tools::StandInRule rule;
    rule.path = "bookV2/getBookCourseWordsCrush";
    // A game of a single word: wordsNum is 1 and the board has one pair, so the first correct pair
    // also ends the game.
    rule.data = Json{{"idList", {1}},
                     {"ids", "1"},
                     {"wordsCrushName", Json::array({{{"id", 1}, {"value", "teenage"}, {"voiceEn", nullptr}}})},
                     {"wordsNum", 1},
                     {"wordsTranslation", Json::array({{{"id", 1}, {"value", "adj. 十几岁的"}, {"voiceEn", nullptr}}})}};
    server->setRule(rule);
    CandyRushPage *page = open(kUnitGame);
    ASSERT_TRUE(page);
    ASSERT_TRUE(boardShown(page));
    // 75 seconds of play are one minute and 15 seconds, the text expected at the end; the 50 ms of
    // the pair do not fill another second.
    clock.advance(75s);
    tapCard(true, 0, [&] { return statusOf(true, 0) == 1; });
    tapCard(false, 0, [&] { return statusOf(false, 0) == 2; });
    clock.advance(50ms);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("candyRushComplete"), 10'000));
    EXPECT_EQ(navText(), QStringLiteral("1/1"));
    // A clock still running would now show 1分20秒.
    clock.advance(5s);
    EXPECT_EQ(page->timeText(), QStringLiteral("1分15秒")) << "the clock stops at its final value";
    shoot(QStringLiteral("candy-rush-complete"));
    // Checks only that the game's address is left, and leaves open which page comes next.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("candyRushConfirm"), 0,
                               [&] { return !router().currentUri().startsWith(QStringLiteral("/wordbook/candy-rush")); }));
}

} // namespace
} // namespace movra::features::wordbook::candy_rush
