// The tap-a-word lookup: which taps look up, the one-at-a-time rule, the
// lookups that are abandoned silently, and what the pupil is told, over a
// repository that holds its replies and a card presenter of the test's own.

#include "held_meaning_repository.h"

#include "features/wordbook/word_elaboration/presentation/providers/word_meaning_content_state.h"
#include "features/wordbook/word_elaboration/presentation/providers/word_meaning_dialog.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/http/http_error.h"
#include "platform/router/navigator_route.h"
#include "platform/state/container.h"
#include "router/app_route_observer.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <functional>
#include <memory>
#include <stdexcept>

namespace movra::features::wordbook::word_elaboration {
namespace {

using test::HeldMeaningRepository;
using test::meaningOf;

// Surrounding spaces, quotes and punctuation do not hide a contraction, and the curly apostrophe
// counts like the straight one. An ending of 's is not enough by itself: "It's." and "What's" are
// contractions, but "Jack's" and "mother's" are not and can be looked up. A bare "n't" with no
// word before it is not one either.
TEST(MeaningContraction, OnlyContractionsAreLeftAlone)
{
    const struct
    {
        const char *word;
        bool contraction;
    } cases[] = {
        {"", false},           {"   ", false},       {"I'm", true},         {"they\u2019re", true},
        {"isn't", true},       {"can't", true},      {"I'd", true},         {"It's.", true},
        {"we\u2019ll", true},  {"What's", true},     {" Won't ", true},     {"\"they've,\"", true},
        {"Jack's", false},     {"Tom's", false},     {"n't", false},        {"students'", false},
        {"apple", false},      {"shan't!", true},    {"you're", true},      {"mother's", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordMeaningDialog::isContraction(QString::fromUtf8(c.word)), c.contraction) << c.word;
}

// Sets up what a tap needs: a container with the held repository, an item inside a page's audio
// scope, and a presenter that records cards instead of opening dialogs. The container and
// presenter are registered in static places, so only one fixture can be live at a time.
class MeaningDialogFlow : public ::testing::Test
{
protected:
    MeaningDialogFlow()
    {
        core::AppToast::resetForTests();
        shared::WordTapScope::setContainer(&container);
        // Stands in for the dialog layer. It records the card first, then runs `openCard`, which
        // may throw, and then returns `cardResult`. An opening that fails is therefore still
        // counted in `cards`.
        shared::AppDialogs::setPresenterForTests(
            [this](QUrl, QVariantMap properties, shared::DialogOptions) -> QCoro::Task<std::optional<QVariant>> {
                // Content of another type is recorded as an empty map, so the size of `cards`
                // still gives the number of openings.
                auto *content = qobject_cast<WordMeaningContentState *>(properties.value("content").value<QObject *>());
                cards.push_back(content ? content->card() : QVariantMap{});
                if (openCard)
                    openCard();
                co_return cardResult;
            });
        // Places the tapped item under the page's scope item, which is how a lookup started from
        // it is tied to `scope`. This sets the visual parent only and not an owner, so the member
        // item is not deleted by `pageScope`.
        context.setParentItem(&pageScope);
        pageScope.setScope(scope);
    }
    ~MeaningDialogFlow() override
    {
        // The presenter captures `this` and the tap scope points at `container`. Both are cleared
        // here, in the destructor body, because the members are destroyed right after it.
        shared::AppDialogs::setPresenterForTests({});
        shared::WordTapScope::setContainer(nullptr);
        core::AppToast::resetForTests();
    }

    QStringList toasts() const
    {
        QStringList messages;
        for (const core::ToastRequest &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }
    QCoro::Task<void> tap(const char *word) { return WordMeaningDialog::show(&context, QString::fromUtf8(word)); }

    platform::FakeClock clock;
    // Refers to `clock`, so it must be declared after it; members are destroyed in reverse order,
    // which ends the use of the clock before the clock itself.
    platform::ScopedClock useClock{clock};
    std::shared_ptr<HeldMeaningRepository> repository = std::make_shared<HeldMeaningRepository>();
    platform::Container container{
        {.overrides = {wordBookRepositoryProvider.overrideWithValue(std::shared_ptr<WordBookRepository>(repository))}}};
    vanto_audio::AudioPlaybackScope::Ptr scope = vanto_audio::AudioPlaybackScope::create();
    vanto_audio::AudioScopeHost pageScope;
    QQuickItem context;
    std::vector<QVariantMap> cards;
    // Empty unless a test sets it, which stands for a card that was dismissed without a result.
    std::optional<QVariant> cardResult;
    std::function<void()> openCard;
};

const char *const kApple =
    R"({"wordName":"apple","wordSymbolEn":"/ˈæpl/","wordVoiceEn":"https://media.example/apple-en.mp3","wordsBasicId":7})";

// These taps finish at once, without raising the busy flag or reaching the repository. The blank
// cases cover both an empty string and one made of spaces and a tab.
TEST_F(MeaningDialogFlow, BlankWordsAndContractionsAskNothing)
{
    for (const char *word : {"", "  \t", "I'm", "isn't"}) {
        auto tapped = tap(word);
        EXPECT_TRUE(tapped.isReady()) << word;
        EXPECT_FALSE(WordMeaningDialog::isBusy()) << word;
    }
    EXPECT_TRUE(repository->calls.empty());
}

TEST_F(MeaningDialogFlow, ATapDuringALookupIsIgnoredAlsoOnAnotherWordAndTheCardShowsTheReply)
{
    auto first = tap("apple");
    // The request has to be held before `answer` is called, since that takes the last entry of the
    // list. The same wait precedes the answers in the other tests.
    ASSERT_TRUE(movra::test::runUntil([&] { return !repository->heldMeanings.empty(); }));
    EXPECT_TRUE(WordMeaningDialog::isBusy());
    auto again = tap("apple");
    auto other = tap("pear");
    // Ignored taps are finished already, not queued: the log keeps the single "meaning apple", and
    // "pear" is not looked up later.
    EXPECT_TRUE(again.isReady());
    EXPECT_TRUE(other.isReady());
    EXPECT_EQ(repository->calls, (std::vector<std::string>{"meaning apple"}));

    repository->answer(meaningOf(kApple));
    movra::test::await(std::move(first));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].value("title").toString(), "apple");
    EXPECT_FALSE(WordMeaningDialog::isBusy());
    EXPECT_TRUE(toasts().isEmpty());
    // The card was dismissed; the next tap asks the server again.
    auto next = tap("apple");
    // The answered first lookup is still in the list, so the second request shows as a size of 2,
    // and `answer` then reaches the new entry.
    ASSERT_TRUE(movra::test::runUntil([&] { return repository->heldMeanings.size() == 2; }));
    repository->answer(meaningOf(kApple));
    movra::test::await(std::move(next));
    EXPECT_EQ(cards.size(), 2u);
}

// Three events abandon a held lookup: a pushed route, a cancel of the page's audio tasks, and the
// page's scope going inactive. For each, the tap must end before any reply, and the old reply must
// not open a card even while a newer lookup of the same word is waiting.
TEST_F(MeaningDialogFlow, AnAbandonedLookupShowsNothingWhenItsReplyComes)
{
    const struct
    {
        const char *name;
        std::function<void(const vanto_audio::AudioPlaybackScope::Ptr &)> abandon;
    } cases[] = {
        {"a route pushed", [](const vanto_audio::AudioPlaybackScope::Ptr &) {
             platform::NavigatorRoute route(platform::RouteKind::page, QStringLiteral("/wordbook/search"));
             router::navigationActivityObserver()->didPush(route, nullptr);
         }},
        {"the page's sounds cancelled elsewhere", [](const vanto_audio::AudioPlaybackScope::Ptr &page) { page->cancelTasks(); }},
        {"the page covered", [](const vanto_audio::AudioPlaybackScope::Ptr &page) { page->setActive(false); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The row that covers the page leaves the scope inactive, so each row switches it on
        // again. Clearing the held list keeps the later wait for a size of 2 true to this row.
        scope->setActive(true);
        cards.clear();
        repository->heldMeanings.clear();
        repository->calls.clear();
        auto tapped = tap("apple");
        ASSERT_TRUE(movra::test::runUntil([&] { return !repository->heldMeanings.empty(); }));
        c.abandon(scope);
        // The tap ends although its request is still unanswered, so abandoning does not wait for
        // the repository.
        ASSERT_TRUE(movra::test::runUntil([&] { return tapped.isReady(); }));
        EXPECT_FALSE(WordMeaningDialog::isBusy());
        // Keeps hold of the abandoned request, because the retry below becomes the newest entry
        // and `answer` could no longer reach this one.
        const auto late = repository->heldMeanings.back();
        movra::test::processPending();
        // A new tap asks again instead of joining the abandoned request.
        scope->setActive(true);
        auto retry = tap("apple");
        ASSERT_TRUE(movra::test::runUntil([&] { return repository->heldMeanings.size() == 2; }));
        // The old reply comes while the retry is still held. Had the retry joined the first
        // request, this would show a card.
        late->resolve(meaningOf(kApple));
        movra::test::processPending();
        EXPECT_TRUE(cards.empty());
        // Failing the retry shows that it was still live after the old reply: its own message is
        // the only toast, so the abandoned lookup added none.
        repository->failLookup(std::make_exception_ptr(test::refused("忙")));
        movra::test::await(std::move(retry));
        EXPECT_TRUE(cards.empty());
        EXPECT_EQ(toasts(), QStringList{"忙"});
        core::AppToast::resetForTests();
    }
}

// Here the tapped item itself is destroyed during the lookup. It is made on the heap so that the
// test can delete it, and passed to `show` directly because `tap` uses the fixture's item. The tap
// must end before the reply, which then has no page to show a card on.
TEST_F(MeaningDialogFlow, ThePageGoingAwayEndsTheLookupSilently)
{
    auto *page = new QQuickItem(&pageScope);
    auto tapped = WordMeaningDialog::show(page, QStringLiteral("apple"));
    ASSERT_TRUE(movra::test::runUntil([&] { return !repository->heldMeanings.empty(); }));
    delete page;
    ASSERT_TRUE(movra::test::runUntil([&] { return tapped.isReady(); }));
    repository->answer(meaningOf(kApple));
    movra::test::processPending();
    EXPECT_TRUE(cards.empty());
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_FALSE(WordMeaningDialog::isBusy());
}

// The token stands for a sound playing on the page. It is already cancelled when `tap` returns,
// before the lookup is answered, and this cancelling must not abandon the new lookup itself: its
// card still opens.
TEST_F(MeaningDialogFlow, ALookupStopsWhatThePagePlayed)
{
    auto playing = vanto_audio::AudioTaskToken::create();
    scope->track(playing);
    auto tapped = tap("apple");
    EXPECT_EQ(playing->endReason(), vanto_audio::AudioTaskEnd::cancelled);
    ASSERT_TRUE(movra::test::runUntil([&] { return !repository->heldMeanings.empty(); }));
    repository->answer(meaningOf(kApple));
    movra::test::await(std::move(tapped));
    EXPECT_EQ(cards.size(), 1u);
}

// A reply with existStatus 2 opens no card and raises a toast instead. The server's text is
// trimmed first: three spaces become empty and give way to the built-in text, as does an absent
// message, while " 词库中暂无该词 " is shown without its outer spaces.
TEST_F(MeaningDialogFlow, AWordNotFoundToastsTheServersTextOrItsOwn)
{
    const struct
    {
        const char *json;
        const char *toast;
    } cases[] = {
        {R"({"existStatus":2,"existMessage":"   "})", "未找到该单词"},
        {R"({"existStatus":2})", "未找到该单词"},
        {R"({"existStatus":2,"existMessage":" 词库中暂无该词 "})", "词库中暂无该词"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        core::AppToast::resetForTests();
        auto tapped = tap("zzz");
        ASSERT_TRUE(movra::test::runUntil([&] { return !repository->heldMeanings.empty(); }));
        repository->answer(meaningOf(c.json));
        movra::test::await(std::move(tapped));
        // Answered lookups stay in the list, so without this the next row's wait would pass at
        // once on the old entry and could answer that instead of the new one. The failure rows
        // below clear it for the same reason.
        repository->heldMeanings.clear();
        EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(c.toast)});
        EXPECT_TRUE(cards.empty());
        EXPECT_FALSE(WordMeaningDialog::isBusy());
    }
}

// The toast depends on the kind of error: a refused envelope shows its own message, a transport
// error shows a general network text rather than its "slow" detail, and an error marked as
// notified adds no toast. In each case the lookup ends normally for the caller, with no card and
// the busy flag down.
TEST_F(MeaningDialogFlow, AFailedLookupIsToldOnceUnlessTheNetworkLayerDidSo)
{
    platform::HttpError told(platform::HttpErrorKind::connectionError, {}, QStringLiteral("refused"));
    // Marked before make_exception_ptr copies the error in the table below, so the copy that fails
    // the lookup counts as already told.
    core::markNetworkErrorNotified(told);
    const struct
    {
        const char *name;
        std::exception_ptr error;
        QStringList toasts;
    } cases[] = {
        {"envelope", std::make_exception_ptr(test::refused("服务器繁忙")), {"服务器繁忙"}},
        {"transport", std::make_exception_ptr(platform::HttpError(platform::HttpErrorKind::receiveTimeout, {},
                                                                  QStringLiteral("slow"))),
         {"网络异常"}},
        {"already told", std::make_exception_ptr(told), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        auto tapped = tap("apple");
        ASSERT_TRUE(movra::test::runUntil([&] { return !repository->heldMeanings.empty(); }));
        repository->failLookup(c.error);
        movra::test::await(std::move(tapped));
        repository->heldMeanings.clear();
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_TRUE(cards.empty());
        EXPECT_FALSE(WordMeaningDialog::isBusy());
    }
}

// Unlike a failed lookup, an error from opening the card is not turned into a toast but passes
// through `show` to whoever awaits it. The busy flag must come down on that path too, or later
// taps would be ignored.
TEST_F(MeaningDialogFlow, AFailureWhileOpeningTheCardClearsTheBusyFlagAndReachesTheCaller)
{
    // The lookup needs no answer from the test here, so the only failure comes from the presenter.
    repository->answerAtOnce = true;
    repository->meanings[QStringLiteral("apple")] = meaningOf(kApple);
    openCard = [] { throw std::logic_error("no dialog layer"); };
    EXPECT_THROW(movra::test::await(tap("apple")), std::logic_error);
    EXPECT_FALSE(WordMeaningDialog::isBusy());

    // A second tap on the same word goes through, which a flag left up would prevent. `cards`
    // reaches 2 because the presenter recorded the first card before `openCard` threw.
    openCard = nullptr;
    movra::test::await(tap("apple"));
    EXPECT_EQ(cards.size(), 2u);
    EXPECT_EQ(repository->calls.size(), 2u);
}

} // namespace
} // namespace movra::features::wordbook::word_elaboration
