// Word search on a held repository and the fake clock: the pause before a
// search, which replies count, the history rules and the highlight spans.

#include "features/wordbook/word_search/word_search_controller.h"
#include "features/wordbook/word_search/word_search_highlight.h"
#include "features/wordbook/word_search/word_search_input_debounce.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "core/network/response_error.h"
#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/json/json.h"
#include "platform/state/container.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using SearchReply = core::DataResponse<WordsSearchResultBean>;

// Holds every search until the test answers it.
class HeldSearchRepository : public WordBookRepository
{
public:
    // The base class needs a client to be built, but the override below answers searches without
    // touching it.
    HeldSearchRepository() : WordBookRepository(test::ScriptedClient{}.client) {}

    // One search as it arrived: the text exactly as the controller sent it, and the reply its
    // caller waits on. Tests address these by arrival order, so index 0 is the first search of the
    // test.
    struct Held
    {
        QString key;
        std::shared_ptr<test::Deferred<SearchReply>> reply = std::make_shared<test::Deferred<SearchReply>>();
    };
    std::vector<Held> held;

    QCoro::Task<SearchReply> wordsSearchList(QString wordsName) override
    {
        held.push_back({wordsName});
        // The shared pointer is copied out before the wait: a later search can grow `held` and
        // move its elements, so a reference into the vector would dangle once this coroutine
        // resumes.
        const auto reply = held.back().reply;
        co_return co_await reply->wait();
    }

    // Settles the search at `index` with code 200. The echoed key is passed apart from the key
    // received, so a test can send back a different one. An index that was not searched yet throws
    // from `at`. Pending work is run before returning, so the state can be checked on the next
    // line.
    void answer(std::size_t index, const QString &echoedKey, const std::vector<QString> &words)
    {
        SearchReply reply;
        reply.code = 200;
        reply.data.searchKey = echoedKey;
        std::vector<WordsSearchListBean> hits;
        // The id is raised before use, so the hits of each reply are numbered 101, 102 and so on.
        qint64 id = 100;
        for (const QString &word : words)
            hits.push_back({.chinese = QStringList{QStringLiteral("释义")}, .wordName = word, .wordsBasicId = ++id});
        reply.data.wordsSearchListDtos = hits;
        held.at(index).reply->resolve(reply);
        test::processPending();
    }
    // Ends the search with an exception instead of a reply: the waiting coroutine rethrows a
    // ResponseError of code 500 into the controller.
    void fail(std::size_t index)
    {
        core::ResponseBase envelope;
        envelope.code = 500;
        held.at(index).reply->fail(std::make_exception_ptr(core::ResponseError(envelope)));
        test::processPending();
    }
};

WordsSearchListBean historyEntry(qint64 id, const char *word)
{
    return {.chinese = QStringList{QStringLiteral("词")}, .wordName = QString::fromLatin1(word), .wordsBasicId = id};
}

class WordSearchTest : public ::testing::Test
{
protected:
    // `dir` is already built when this body runs, so the preferences file has a fresh folder for
    // each test. The destructor resets the storage while the folder still exists, because members
    // go after its body.
    WordSearchTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    }
    ~WordSearchTest() override { core::AppStorage::resetForTests(); }

    // Listening creates the controller's state, so a history that should show from the start must
    // be stored before this call. The subscription is a member and so lasts until the test ends.
    void open()
    {
        subscription = container.listen(wordSearchControllerProvider, [](const WordSearchState &) {});
    }
    WordSearchController &controller() { return container.read(wordSearchControllerProvider.notifier()); }
    WordSearchState state() { return container.read(wordSearchControllerProvider); }
    std::vector<QString> words(const std::vector<WordsSearchListBean> &list)
    {
        std::vector<QString> names;
        for (const WordsSearchListBean &entry : list)
            names.push_back(entry.wordName.value_or(QString()));
        return names;
    }
    // Writes the entries straight to storage as a JSON array, past the controller's own saving, to
    // set up a history from an earlier run.
    void storeHistory(const std::vector<WordsSearchListBean> &entries)
    {
        platform::Json list = platform::Json::array();
        for (const WordsSearchListBean &entry : entries)
            list.push_back(entry.toJson());
        WordbookStorage::setSearchHistory(QString::fromStdString(list.dump()));
    }

    // Members are destroyed from the bottom up: the subscription goes before its container, and
    // both go before the clock and the folder. Keep `clock` above `scopedClock`, which refers to
    // it.
    QTemporaryDir dir;
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<HeldSearchRepository> repository = std::make_shared<HeldSearchRepository>();
    platform::Container container{{.overrides = {wordBookRepositoryProvider.overrideWithValue(
                                       std::static_pointer_cast<WordBookRepository>(repository))}}};
    platform::Subscription<WordSearchState> subscription;
};

// The second change comes at 200 ms and starts the pause of 300 ms anew. Nothing is sent at 499
// ms, although "ap" alone would have been due at 300, and one search goes out at 500.
TEST_F(WordSearchTest, OnlyTheTextStandingAfterThePauseIsSearchedAsTyped)
{
    open();
    WordSearchInputDebounce debounce([this](const QString &text) { controller().onKeywordChanged(text); });
    debounce.changed(QStringLiteral("ap"));
    clock.advance(platform::Millis(200));
    debounce.changed(QStringLiteral("app "));
    clock.advance(platform::Millis(299));
    EXPECT_TRUE(repository->held.empty());
    clock.advance(platform::Millis(1));
    ASSERT_EQ(repository->held.size(), 1u);
    EXPECT_EQ(repository->held[0].key, QStringLiteral("app ")) << "sent as typed, blanks included";
    EXPECT_TRUE(state().loading);

    // The text sent was "app " with its blank, so the echo "app" is not equal to it and the search
    // still counts as running.
    repository->answer(0, QStringLiteral("app"), {QStringLiteral("apple")});
    EXPECT_TRUE(state().loading) << "an echo that differs from the text sent is dropped";
    EXPECT_TRUE(state().list.empty());

    debounce.changed(QStringLiteral("   "));
    clock.advance(WordSearchInputDebounce::kPause);
    EXPECT_EQ(repository->held.size(), 1u) << "blanks search nothing";
    EXPECT_FALSE(state().loading);
}

// Calls the controller directly, without the pause, so each key that isn't blank becomes a held
// search at once: 0 "ap", 1 "app", 2 "b", 3 "ba", 4 "c", 5 "zz".
TEST_F(WordSearchTest, OnlyTheLatestKeysAnswerCounts)
{
    storeHistory({historyEntry(7, "pear")});
    open();
    ASSERT_TRUE(state().showHistory);

    controller().onKeywordChanged(QStringLiteral("ap"));
    EXPECT_FALSE(state().showHistory);
    EXPECT_EQ(words(state().list), std::vector<QString>{QStringLiteral("pear")}) << "the history stays until a reply";
    controller().onKeywordChanged(QStringLiteral("app"));
    ASSERT_EQ(repository->held.size(), 2u);

    // The newer search is answered first; the late reply to "ap" must not replace its list.
    repository->answer(1, QStringLiteral("app"), {QStringLiteral("apple"), QStringLiteral("apply")});
    repository->answer(0, QStringLiteral("ap"), {QStringLiteral("ape")});
    EXPECT_EQ(words(state().list), (std::vector<QString>{QStringLiteral("apple"), QStringLiteral("apply")}));
    EXPECT_FALSE(state().loading);

    // A failure of an older key changes nothing; one of the latest shows the error.
    controller().onKeywordChanged(QStringLiteral("b"));
    controller().onKeywordChanged(QStringLiteral("ba"));
    repository->fail(2);
    EXPECT_TRUE(state().loading);
    EXPECT_FALSE(state().errorMessage);
    repository->fail(3);
    EXPECT_FALSE(state().loading);
    EXPECT_EQ(state().errorMessage, QStringLiteral("搜索失败，请重试"));
    EXPECT_EQ(words(state().list).size(), 2u) << "the previous list stays";

    // Clearing while a search runs: its reply is dropped and the history shows.
    controller().onKeywordChanged(QStringLiteral("c"));
    // An empty key sends no search, which is why "zz" below is held at index 5, yet it still makes
    // the reply to "c" outdated.
    controller().onKeywordChanged(QString());
    repository->answer(4, QStringLiteral("c"), {QStringLiteral("cake")});
    EXPECT_TRUE(state().showHistory);
    EXPECT_EQ(words(state().list), std::vector<QString>{QStringLiteral("pear")});
    EXPECT_FALSE(state().errorMessage);

    // A reply without hits gives an empty list.
    controller().onKeywordChanged(QStringLiteral("zz"));
    repository->answer(5, QStringLiteral("zz"), {});
    EXPECT_TRUE(state().list.empty());
    EXPECT_FALSE(state().errorMessage);
}

TEST_F(WordSearchTest, TheHistoryKeepsTenOpenedWordsNewestFirstOncePerWord)
{
    open();
    // Eleven words, one more than is kept: w1 falls out, leaving w11 at the front and w2 at the
    // back.
    for (qint64 id = 1; id <= 11; ++id)
        controller().saveHistory(historyEntry(id, QByteArray::number(id).prepend("w").constData()));
    std::vector<WordsSearchListBean> history = WordSearchController::loadHistory();
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front().wordsBasicId, 11);
    EXPECT_EQ(history.back().wordsBasicId, 2) << "the oldest went";

    // Word 5 is already in the list, so saving it again moves it to the front and the length stays
    // ten.
    controller().saveHistory(historyEntry(5, "w5"));
    history = WordSearchController::loadHistory();
    EXPECT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front().wordsBasicId, 5);
    EXPECT_EQ(std::count_if(history.begin(), history.end(), [](const auto &e) { return e.wordsBasicId == 5; }), 1);
    EXPECT_FALSE(state().showHistory) << "saving leaves the state as it is";

    // A blank key loads the stored history into the state, which the saves above had left alone.
    controller().onKeywordChanged(QStringLiteral(" "));
    EXPECT_TRUE(state().showHistory);
    EXPECT_EQ(state().list.size(), 10u);
    controller().clearHistory();
    EXPECT_FALSE(state().showHistory);
    EXPECT_TRUE(state().list.empty());
    EXPECT_FALSE(WordbookStorage::searchHistory());
}

// The stored texts fail at different depths: no JSON, an object instead of an array, an entry
// whose id is text, an entry that is no object. None may throw out of loadHistory.
TEST_F(WordSearchTest, AnUnreadableHistoryReadsAsEmptyAndIsOverwritten)
{
    for (const char *stored : {"not json", "{\"a\":1}", "[{\"wordsBasicId\":\"x\"}]", "[1]", ""}) {
        SCOPED_TRACE(stored);
        WordbookStorage::setSearchHistory(QString::fromLatin1(stored));
        EXPECT_TRUE(WordSearchController::loadHistory().empty());
    }
    open();
    EXPECT_FALSE(state().showHistory);
    // Saving has to cope with the unreadable text still in storage and leaves just the new entry.
    controller().saveHistory(historyEntry(3, "cake"));
    ASSERT_EQ(WordSearchController::loadHistory().size(), 1u);
}

// The key is trimmed and compared without regard to case, while the spans keep the word's own
// spelling. Matches are taken from the left without overlap: "aa" in "aaa" marks the first two
// letters and leaves one. Neighbouring matches stay separate spans, as the two "an" of "Banana"
// show. A blank key or one not found gives the whole word as a single unmarked span.
TEST(WordSearchHighlightTest, MatchesAreMarkedInTheWordsOwnLetters)
{
    using Spans = std::vector<WordSearchSpan>;
    const struct
    {
        const char *word;
        const char *key;
        Spans spans;
    } cases[] = {
        {"Banana", "an", {{"B", false}, {"an", true}, {"an", true}, {"a", false}}},
        {"Banana", " AN ", {{"B", false}, {"an", true}, {"an", true}, {"a", false}}},
        {"aaa", "aa", {{"aa", true}, {"a", false}}},
        {"Apple", "apple", {{"Apple", true}}},
        {"Apple", "x", {{"Apple", false}}},
        {"Apple", "  ", {{"Apple", false}}},
        {"", "a", {{"", false}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.word) + " / " + c.key);
        EXPECT_EQ(wordSearchHighlightSpans(QString::fromLatin1(c.word), QString::fromLatin1(c.key)), c.spans);
    }
}

} // namespace
} // namespace movra::features::wordbook
