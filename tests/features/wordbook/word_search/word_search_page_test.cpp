// The word search page's model on a held repository and the fake clock:
// typing pauses into one request, the rows and their highlight, the
// history shown while the input is empty, a hit opening its word, and the
// history cleared only after the confirmation.

#include "features/wordbook/word_search/word_search_page.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "shared/widgets/app_dialogs.h"

#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/json/json.h"
#include "platform/state/container.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using PageSearchReply = core::DataResponse<WordsSearchResultBean>;

// Keeps each search open until the test answers it, so the page model can be examined between the
// pause, the request and the reply. A request records its key and waits on a deferred of its own,
// and answer resolves the one at an index, so replies[n] belongs to keys[n]. The fixture puts this
// repository into the container, drives the pause with the fake clock and collects opened words in
// a vector instead of following a route. The history passes through a preferences file in a
// temporary directory, which the tests fill before they open the page.
class HeldPageSearchRepository : public WordBookRepository
{
public:
    HeldPageSearchRepository() : WordBookRepository(test::ScriptedClient{}.client) {}

    std::vector<QString> keys;
    std::vector<std::shared_ptr<test::Deferred<PageSearchReply>>> replies;

    QCoro::Task<PageSearchReply> wordsSearchList(QString wordsName) override
    {
        keys.push_back(wordsName);
        replies.push_back(std::make_shared<test::Deferred<PageSearchReply>>());
        // A copy of the shared pointer, not a reference into the vector: a later request may grow
        // the vector while this one is still waiting.
        const auto reply = replies.back();
        co_return co_await reply->wait();
    }
    // The echoed key is given separately from the recorded one, as it is part of the reply. An
    // index without a request throws from at().
    void answer(std::size_t index, const QString &echoed, std::vector<WordsSearchListBean> hits)
    {
        PageSearchReply reply;
        reply.code = 200;
        reply.data.searchKey = echoed;
        reply.data.wordsSearchListDtos = std::move(hits);
        replies.at(index)->resolve(reply);
        // Lets the waiting coroutine run on, so the page has taken the reply by the time this
        // returns.
        test::processPending();
    }
};

WordsSearchListBean pageHit(qint64 id, const char *word, const char *meaning = "释义")
{
    // The meaning is split into two entries, the text and a "；", so a test can see how they are
    // joined. The word is read as Latin-1 and the meaning as UTF-8, so only the meaning may hold
    // Chinese text.
    return {.chinese = QStringList{QString::fromUtf8(meaning), QStringLiteral("；")},
            .wordName = QString::fromLatin1(word),
            .wordsBasicId = id};
}

class WordSearchPageTest : public ::testing::Test
{
protected:
    WordSearchPageTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    }
    ~WordSearchPageTest() override
    {
        // A test's presenter captures locals of its body by reference, and these are gone by now,
        // so it must not stay installed.
        shared::AppDialogs::setPresenterForTests({});
        core::AppStorage::resetForTests();
    }
    void storeHistory(const std::vector<WordsSearchListBean> &entries)
    {
        // Writes the whole list as one JSON string in place of the former one. The order given is
        // the order listed, newest first.
        platform::Json list = platform::Json::array();
        for (const WordsSearchListBean &entry : entries)
            list.push_back(entry.toJson());
        WordbookStorage::setSearchHistory(QString::fromStdString(list.dump()));
    }
    void openPage()
    {
        // May be called again within a test: the new page is built first and the old one is
        // destroyed on assignment.
        page = std::make_unique<WordSearchPage>();
        // Takes the place of the navigation, so opening a word leaves its parameters in opened.
        page->setOpenWord([this](const router::WordLearningParams &params) { opened.push_back(params); });
        page->setContainer(&container);
    }
    std::vector<QString> rowWords() const
    {
        std::vector<QString> words;
        for (const QVariant &row : page->rows())
            words.push_back(row.toMap().value(QStringLiteral("wordName")).toString());
        return words;
    }
    // The row's spans as "text" or "[text]" for a highlighted one.
    QString rowSpans(int index) const
    {
        // Neighbouring highlighted spans keep their own brackets, so "an" in "Banana" reads
        // B[an][an]a and not B[anan]a.
        QString shown;
        for (const QVariant &span : page->rows().at(index).toMap().value(QStringLiteral("spans")).toList()) {
            const QVariantMap piece = span.toMap();
            const QString text = piece.value(QStringLiteral("text")).toString();
            shown += piece.value(QStringLiteral("highlighted")).toBool() ? QLatin1Char('[') + text + QLatin1Char(']')
                                                                          : text;
        }
        return shown;
    }

    QTemporaryDir dir;
    platform::FakeClock clock;
    // Declared after the clock it installs, and so removed before that clock is destroyed.
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<HeldPageSearchRepository> repository = std::make_shared<HeldPageSearchRepository>();
    // The provider holds a pointer to the base type, hence the cast. The fixture keeps the derived
    // pointer to the same object, through which tests read keys and send answers.
    platform::Container container{{.overrides = {wordBookRepositoryProvider.overrideWithValue(
                                       std::static_pointer_cast<WordBookRepository>(repository))}}};
    std::vector<router::WordLearningParams> opened;
    // Declared last and so destroyed first, while the container, repository and clock that it uses
    // still exist.
    std::unique_ptr<WordSearchPage> page;
};

TEST_F(WordSearchPageTest, TypingPausesIntoOneRequestAndAHitOpensItsWordFirstInTheHistory)
{
    storeHistory({pageHit(1, "pear"), pageHit(2, "grape")});
    openPage();
    // Each change restarts the 300 ms pause. The texts come at 0, 100 and 300 ms; at 599 ms
    // nothing has been sent, and at 600 ms the last text goes out alone.
    page->textChanged(QStringLiteral("a"));
    clock.advance(platform::Millis(100));
    page->textChanged(QStringLiteral("ap"));
    clock.advance(platform::Millis(200));
    page->textChanged(QStringLiteral("app"));
    clock.advance(platform::Millis(299));
    EXPECT_TRUE(repository->keys.empty());
    clock.advance(platform::Millis(1));
    ASSERT_EQ(repository->keys, std::vector<QString>{QStringLiteral("app")});
    // The reply is still held, so this is the state between request and answer.
    EXPECT_TRUE(page->loading());

    repository->answer(0, QStringLiteral("app"), {pageHit(41, "apple", "苹果"), pageHit(42, "application", "应用")});
    EXPECT_FALSE(page->loading());
    EXPECT_FALSE(page->showHistory());
    EXPECT_EQ(rowWords(), (std::vector<QString>{QStringLiteral("apple"), QStringLiteral("application")}));
    // The part that matches the typed text forms a highlighted span, and the rest of the word
    // stays plain.
    EXPECT_EQ(rowSpans(1), QStringLiteral("[app]lication"));
    EXPECT_EQ(page->rows().at(0).toMap().value(QStringLiteral("meaning")), QStringLiteral("苹果；"))
        << "meanings joined without a separator";

    // Index 1 is the second hit, "application" with id 42, as the route parameters below confirm.
    page->openEntry(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, router::WordLearningType::singleWord);
    EXPECT_EQ(opened[0].unitTitle, QStringLiteral("搜索详情"));
    EXPECT_EQ(opened[0].wordsBasicId, 42);
    // A single word is opened by its own id and belongs to no book here.
    EXPECT_EQ(opened[0].bookId, 0);
    const auto history = WordSearchController::loadHistory();
    // Two stored words and the opened one make three. The file is read again here, so this checks
    // what was saved and not just what the page shows.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history.front().wordsBasicId, 42) << "the opened word leads the history";
    EXPECT_EQ(rowWords().size(), 2u) << "the page keeps its hits";

    // The two hits have the indexes 0 and 1, so 2 is the first one past the end.
    page->openEntry(2);
    EXPECT_EQ(opened.size(), 1u) << "past the end opens nothing";
}

TEST_F(WordSearchPageTest, TheHistoryShowsWhileTheInputIsEmptyAndUntilTheFirstReply)
{
    struct Case
    {
        const char *name;
        std::vector<WordsSearchListBean> stored;
        bool showHistory;
        std::vector<QString> rows;
    };
    // With nothing stored the input is empty too, and yet showHistory is false: the header needs
    // at least one word.
    const std::vector<Case> cases{
        {"stored words, newest first", {pageHit(3, "Banana"), pageHit(4, "mango")}, true,
         {QStringLiteral("Banana"), QStringLiteral("mango")}},
        {"none stored: no header, no rows", {}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one preferences file, so the words of the case before have to go first.
        WordbookStorage::clearSearchHistory();
        if (!c.stored.empty())
            storeHistory(c.stored);
        openPage();
        EXPECT_EQ(page->showHistory(), c.showHistory);
        EXPECT_EQ(rowWords(), c.rows);
    }

    // Typing: the history stays listed, highlighted against the new text,
    // until the reply; blanks or the clear button bring it back at once.
    storeHistory({pageHit(3, "Banana"), pageHit(4, "mango")});
    openPage();
    page->textChanged(QStringLiteral("an"));
    clock.advance(platform::Millis(300));
    // The header follows the input and goes once the search starts, while the rows stay those of
    // the history until a reply comes. This is why the spans below are still cut from Banana and
    // mango.
    EXPECT_FALSE(page->showHistory());
    EXPECT_TRUE(page->loading());
    EXPECT_EQ(rowSpans(0), QStringLiteral("B[an][an]a"));
    EXPECT_EQ(rowSpans(1), QStringLiteral("m[an]go"));

    // The request for "an" is still unanswered at this point and stays so until the end of the
    // test; the blanks end the loading state without it.
    page->textChanged(QStringLiteral("  "));
    clock.advance(platform::Millis(300));
    EXPECT_TRUE(page->showHistory());
    EXPECT_FALSE(page->loading());
    EXPECT_EQ(repository->keys.size(), 1u) << "blanks search nothing";

    // The text and the clear fall within one pause, so the advance that follows finds nothing to
    // send.
    page->textChanged(QStringLiteral("man"));
    page->clearInput();
    clock.advance(platform::Millis(300));
    EXPECT_EQ(repository->keys.size(), 1u) << "the clear drops the pending text";
    EXPECT_TRUE(page->showHistory());
    // Index 0 is the request for "an" sent before the blanks. Its late reply must not replace the
    // history rows.
    repository->answer(0, QStringLiteral("an"), {pageHit(9, "answer")});
    EXPECT_TRUE(page->showHistory()) << "a reply after the clear is dropped";
    EXPECT_EQ(rowWords(), (std::vector<QString>{QStringLiteral("Banana"), QStringLiteral("mango")}));
}

TEST_F(WordSearchPageTest, TheHistoryIsClearedOnlyAfterTheConfirmation)
{
    storeHistory({pageHit(3, "Banana")});
    openPage();
    std::vector<QVariantMap> shown;
    // What the dialog returns, changed between the three attempts: false for the cancel button, no
    // value for a dismissal, true for the confirmation. The presenter captures it by reference and
    // so sees each change.
    std::optional<QVariant> answer = QVariant(false);
    shared::AppDialogs::setPresenterForTests(
        [&](QUrl, QVariantMap properties, shared::DialogOptions) -> QCoro::Task<std::optional<QVariant>> {
            shown.push_back(properties);
            co_return answer;
        });

    page->clearHistory();
    // The question is asked in a coroutine, so its answer takes effect only once pending work has
    // run.
    test::processPending();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].value(QStringLiteral("title")), QStringLiteral("提示"));
    EXPECT_EQ(shown[0].value(QStringLiteral("message")), QStringLiteral("确定要清空历史记录吗？"));
    EXPECT_EQ(shown[0].value(QStringLiteral("cancelLabel")), QStringLiteral("关闭"));
    EXPECT_EQ(shown[0].value(QStringLiteral("confirmLabel")), QStringLiteral("清空"));
    EXPECT_TRUE(page->showHistory());
    // The stored history is checked as well as the page, since a refusal must leave both as they
    // were.
    EXPECT_EQ(WordSearchController::loadHistory().size(), 1u);

    answer = std::nullopt; // dismissed
    page->clearHistory();
    test::processPending();
    EXPECT_EQ(WordSearchController::loadHistory().size(), 1u);

    answer = QVariant(true);
    page->clearHistory();
    test::processPending();
    EXPECT_FALSE(page->showHistory());
    EXPECT_TRUE(page->rows().isEmpty());
    // The stored value itself is gone, rather than replaced by an empty list.
    EXPECT_FALSE(WordbookStorage::searchHistory());
}

} // namespace
} // namespace movra::features::wordbook
