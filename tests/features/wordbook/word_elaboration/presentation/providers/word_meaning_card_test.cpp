// What the meaning card shows of a bean, and its collect star: the
// optimistic toggle with its roll-back, and the star's toasts, over a
// repository that holds the collect calls.

#include "held_meaning_repository.h"

#include "features/wordbook/word_elaboration/presentation/providers/word_meaning_collection.h"
#include "features/wordbook/word_elaboration/presentation/providers/word_meaning_content_state.h"

#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QVariantList>

namespace movra::features::wordbook::word_elaboration {
namespace {

using test::HeldMeaningRepository;
using test::meaningOf;

// Each row builds a card from one bean and checks one key. A missing wordName falls back to the
// tapped word exactly as given, full stop included, and a missing wordsBasicId gives 0. A US
// symbol does not fill in for the English one. `hasSentence` follows the voice address and not the
// text: an address without text gives true, while text with an empty or absent address gives
// false.
TEST(MeaningCard, ShowsWhatTheBeanHolds)
{
    const struct
    {
        const char *json;
        const char *key;
        QVariant shown;
    } cases[] = {
        {R"({"wordName":"Apple"})", "title", "Apple"},
        {R"({})", "title", "apple."},
        {R"({"wordSymbolUs":"/ˈæpəl/"})", "symbolEn", ""},
        {R"({"wordSymbolUs":"/ˈæpəl/"})", "symbolUs", "/ˈæpəl/"},
        {R"({"sentencesData":{"sentencesVoiceUs":"https://media.example/s.mp3"}})", "hasSentence", true},
        {R"({"sentencesData":{"wordSentence":"I like apples.","sentencesVoiceUs":""}})", "hasSentence", false},
        {R"({"sentencesData":{"wordSentence":"I like apples."}})", "hasSentence", false},
        {R"({})", "hasSentence", false},
        {R"({})", "studyWordId", 0},
        {R"({"wordsBasicId":42})", "studyWordId", 42},
    };
    for (const auto &c : cases) {
        const QVariantMap card = WordMeaningContentState::cardOf(QStringLiteral("apple."), meaningOf(c.json));
        EXPECT_EQ(card.value(c.key), c.shown) << c.json << " " << c.key;
    }
}

// A bean entry still gets its own line when a field is absent or null: the third entry has a null
// wordPos and no wordMeaning, and yields a line of two empty strings instead of being dropped.
TEST(MeaningCard, MeaningLinesTakeAbsentTextsAsEmpty)
{
    const QVariantMap card = WordMeaningContentState::cardOf(
        QStringLiteral("run"),
        meaningOf(R"({"wordMeaningsList":[{"wordPos":"v.","wordMeaning":"跑"},{"wordMeaning":"运行"},{"wordPos":null}]})"));
    const QVariantList lines = card.value("meanings").toList();
    // Stops the test here on a wrong count, since the loop below indexes three lines.
    ASSERT_EQ(lines.size(), 3);
    const QStringList expected[] = {{"v.", "跑"}, {"", "运行"}, {"", ""}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].toMap().value("pos").toString(), expected[i][0]);
        EXPECT_EQ(lines[i].toMap().value("meaning").toString(), expected[i][1]);
    }
}

// Runs the star against a container whose wordbook repository is the held one. Pending toasts are
// shared by the whole process, so they are reset before and after each test to keep messages from
// leaking between them.
class MeaningStar : public ::testing::Test
{
protected:
    MeaningStar() { core::AppToast::resetForTests(); }
    ~MeaningStar() override { core::AppToast::resetForTests(); }

    // Reads the pending messages without taking them away, so they add up until a reset; a second
    // toast is therefore awaited as a size of 2.
    QStringList toasts() const
    {
        QStringList messages;
        for (const core::ToastRequest &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }
    std::unique_ptr<WordMeaningContentState> card(const char *json)
    {
        return std::make_unique<WordMeaningContentState>(container, QStringLiteral("apple"), meaningOf(json));
    }

    // Declared before `container`, whose initialiser copies this pointer. The test keeps the
    // derived type to settle calls, while the override is given the base type.
    std::shared_ptr<HeldMeaningRepository> repository = std::make_shared<HeldMeaningRepository>();
    platform::Container container{
        {.overrides = {wordBookRepositoryProvider.overrideWithValue(std::shared_ptr<WordBookRepository>(repository))}}};
};

// Each row runs one toggle on word 7 to its end. With initially = false and a refusal, the state
// goes from not collected, to collected and saving, and back to not collected with saving off, and
// the log holds just "add 7".
TEST_F(MeaningStar, ToggleIsOptimisticIgnoredWhileSavingAndRolledBackOnFailure)
{
    const struct
    {
        bool initially;
        bool succeed;
        const char *call;
        WordMeaningCollectState after;
    } cases[] = {
        {false, true, "add 7", {.collected = true, .saving = false}},
        {true, true, "cancel 7", {.collected = false, .saving = false}},
        {false, false, "add 7", {.collected = false, .saving = false}},
        {true, false, "cancel 7", {.collected = true, .saving = false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.call) + (c.succeed ? " accepted" : " refused"));
        repository->calls.clear();
        const auto &provider = wordMeaningCollectionProvider({.wordId = 7, .initiallyCollected = c.initially});
        // The open subscription keeps the state holder alive while the call is held; the next test
        // closes it early to see the other outcome.
        auto watching = container.listen(provider, [](const WordMeaningCollectState &) {});
        WordMeaningCollection &collection = container.read(provider.notifier());
        EXPECT_EQ(watching.read(), (WordMeaningCollectState{.collected = c.initially, .saving = false}));

        // The new mark is visible before the repository has answered, which is what makes the
        // toggle optimistic.
        auto toggled = collection.toggle();
        EXPECT_EQ(watching.read(), (WordMeaningCollectState{.collected = !c.initially, .saving = true}));
        auto ignored = collection.toggle();
        // A toggle made while one is saving ends at once with no value, and the check of `calls`
        // below shows that it sent nothing.
        ASSERT_TRUE(ignored.isReady());
        EXPECT_FALSE(movra::test::await(std::move(ignored)).has_value());

        repository->settleCollect(c.succeed);
        // An accepted call returns the new mark, while a refused one passes the repository's
        // ResponseError on to the caller, so a caller must handle both.
        if (c.succeed)
            EXPECT_EQ(movra::test::await(std::move(toggled)), std::optional<bool>(!c.initially));
        else
            EXPECT_THROW(movra::test::await(std::move(toggled)), core::ResponseError);
        EXPECT_EQ(watching.read(), c.after);
        EXPECT_EQ(repository->calls, std::vector<std::string>{c.call});
        // Rows share provider arguments: the first and third both use word 7, not collected. The
        // first ends collected, so its holder has to go before the third can start from not
        // collected. Closing the subscription and running the pending work brings that about.
        watching.close();
        movra::test::processPending();
    }
}

// The order matters: the subscription is closed and the pending work run while the call is still
// held, so the reply finds the holder gone. Even an accepted call then gives an empty result
// instead of a mark.
TEST_F(MeaningStar, AToggleThatEndsAfterTheHolderWentGivesNothing)
{
    const auto &provider = wordMeaningCollectionProvider({.wordId = 7, .initiallyCollected = false});
    auto watching = container.listen(provider, [](const WordMeaningCollectState &) {});
    auto toggled = container.read(provider.notifier()).toggle();
    watching.close();
    movra::test::processPending();
    repository->settleCollect(true);
    EXPECT_FALSE(movra::test::await(std::move(toggled)).has_value());
}

// A collectStatus of 1 starts the star as collected, so the first tap sends a cancel. The second
// tap falls within the save and changes neither the mark nor the log.
TEST_F(MeaningStar, TwoQuickTapsSendOneRequestAndToastTheNewMark)
{
    auto shown = card(R"({"wordsBasicId":7,"collectStatus":1})");
    EXPECT_TRUE(shown->collected());
    shown->toggleCollect();
    shown->toggleCollect();
    EXPECT_FALSE(shown->collected());
    EXPECT_TRUE(shown->saving());
    EXPECT_EQ(repository->calls, std::vector<std::string>{"cancel 7"});
    repository->settleCollect(true);
    // The toast is raised when the toggle's reply is handled, which may take turns of the event
    // loop, so the test waits for it before reading the state.
    ASSERT_TRUE(movra::test::runUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{"取消收藏"});
    EXPECT_FALSE(shown->saving());

    // With saving over, the star takes taps again, this time in the other direction. The first
    // call has left the held list, so settling the oldest one reaches this new call.
    shown->toggleCollect();
    repository->settleCollect(true);
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().size() == 2; }));
    EXPECT_EQ(toasts().last(), "已收藏");
    EXPECT_TRUE(shown->collected());
}

// Without a collectStatus the star starts as not collected. The refusal's own message becomes the
// toast, and the mark goes back.
TEST_F(MeaningStar, AFailedToggleRestoresTheStarAndIsToldOnlyWhileTheCardIsOpen)
{
    auto shown = card(R"({"wordsBasicId":7})");
    shown->toggleCollect();
    EXPECT_TRUE(shown->collected());
    repository->settleCollect(false);
    ASSERT_TRUE(movra::test::runUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{"收藏失败"});
    EXPECT_FALSE(shown->collected());
    EXPECT_FALSE(shown->saving());

    // Drops the first refusal's toast, so that the final check speaks only for the toggle whose
    // card is disposed.
    core::AppToast::resetForTests();
    shown->toggleCollect();
    // Disposed while the call is held, so the refusal arrives with no card open to report it.
    shown->dispose();
    repository->settleCollect(false);
    // Gives a late toast the chance to appear; without this the check for none could pass too
    // early.
    movra::test::processPending();
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace
} // namespace movra::features::wordbook::word_elaboration
