// The fast-learning loader against the in-process stand-in: signed card and
// detail calls of a source, the cards' shapes, and a review source whose
// cards follow the words learned.

#include "features/wordbook/fast_learning/fast_learning_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::wordbook::fast_learning {
namespace {

using test::await;

// Fixed credentials, so the client has a token and a domain id for its calls without a login.
class FastStandInCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return QStringLiteral("token-fast"); }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    // Does nothing and finishes at once; the credentials stay the same for the whole test.
    QCoro::Task<void> clearCredentials() override { co_return; }
};

// Each test has its own server, repository and loader, so words learned in one test don't appear
// in the review cards of another.
class FastLearningStandInTest : public ::testing::Test
{
protected:
    FastLearningStandInTest()
    {
        // The server is started before its base address is read into the config below.
        server.start();
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<FastStandInCredentials>();
        // The lambda captures nothing, so its coroutine depends on no object that might be gone
        // when it runs.
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        repository = std::make_shared<WordBookRepository>(core::ApiHttpClients::makeApiClient(std::move(config)));
    }
    ~FastLearningStandInTest() override { server.stop(); }

    // Waits for one list load. A failure comes back in errorMessage, so a test that needs cards
    // has to look at it or at the list.
    FastLearningState loaded(FastLearningState state) const
    {
        auto loading = loader.loadList(std::move(state));
        return await(std::move(loading));
    }

    // Declared first and so destroyed last, after the repository and the loader that talk to it.
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::shared_ptr<WordBookRepository> repository;
    // Captures `this` and reads `repository` when called. The pointer is still null while the
    // members are built, and the constructor body sets it; a copy taken here would stay null.
    FastLearningLoader loader{[this] { return repository; }};
};

// Loads a whole unit through real HTTP calls, then asks for the details of its first two cards.
TEST_F(FastLearningStandInTest, UnitCardsAndTheirDetails)
{
    FastLearningState state;
    state.selectType = 2;
    state.bookId = 102;
    state.courseId = 1025; // the study unit: sentences, and banana's scene video
    const FastLearningState cards = loaded(state);
    ASSERT_FALSE(cards.errorMessage) << cards.errorMessage->toStdString();
    // A lower bound, so the sample unit may grow; the checks below need the first two cards.
    ASSERT_GE(cards.list.size(), 8u);
    EXPECT_EQ(cards.leftNavList.size(), cards.list.size());
    EXPECT_TRUE(std::all_of(cards.list.begin(), cards.list.end(), [](const FastQuestionsBean &c) { return c.isknow == 0; }));
    // Pictures and English sounds are optional. At least one card has to lack each, so the data
    // keeps covering those cases.
    EXPECT_TRUE(std::any_of(cards.list.begin(), cards.list.end(), [](const FastQuestionsBean &c) { return !c.wordImg; }));
    EXPECT_TRUE(std::any_of(cards.list.begin(), cards.list.end(), [](const FastQuestionsBean &c) { return !c.wordVoiceEn; }));
    // Picture addresses arrive complete, starting with the server's own base address.
    EXPECT_TRUE(cards.list.front().wordImg->startsWith(QString::fromStdString(server.baseUrl())));
    EXPECT_EQ(cards.list.front().wordName, QStringLiteral("banana"));
    EXPECT_TRUE(cards.list.front().wordsVideo.has_value());

    // The cursor starts at 0, so the load has already selected the first card, and its state can
    // be passed on as it is.
    const auto banana = await(loader.loadDetailState(cards));
    ASSERT_TRUE(banana);
    EXPECT_EQ(banana->selectWordObject->wordName, QStringLiteral("banana"));
    EXPECT_EQ(banana->sentencesTypeShow, WordSentencesShowType::both);
    FastLearningState second = cards;
    // Cursor and selected card are moved together, as they belong to the same place; the request
    // takes its word from the card.
    second.cursor = second.cursor.select(1);
    second.selectWordObject = cards.list[1];
    const auto cake = await(loader.loadDetailState(second));
    ASSERT_TRUE(cake);
    EXPECT_EQ(cake->selectWordObject->wordName, cards.list[1].wordName);
    // This word has sentences but no video, unlike banana.
    EXPECT_EQ(cake->sentencesTypeShow, WordSentencesShowType::sentences);
}

// The same request is made before and after two words are learned, so the change in the cards
// comes from addLearnWord.
TEST_F(FastLearningStandInTest, ReviewCardsFollowTheWordsLearned)
{
    FastLearningState state;
    state.selectType = 6;
    state.bookId = 101;
    state.reviewDay = QStringLiteral("1");
    // Nothing has been learned yet: an empty list is a valid reply for a review day.
    EXPECT_TRUE(loaded(state).list.empty());
    // Used to get the ids of two words that exist in the book, so none are written into the test.
    const auto tabs = await(repository->getBookCourseWordsDetailTopListAndIndex(1, 101, 0, 0, 1015, 0));
    const qint64 first = tabs.data.topList->at(0).wordsBasicId.value_or(0);
    const qint64 second = tabs.data.topList->at(1).wordsBasicId.value_or(0);
    await(repository->addLearnWord({first, second}));
    const FastLearningState cards = loaded(state);
    ASSERT_EQ(cards.list.size(), 2u);
    // The drawer keeps the order in which the ids were given.
    EXPECT_EQ(cards.leftNavList[1].navWordId, second);
    const auto detail = await(loader.loadDetailState(cards));
    ASSERT_TRUE(detail);
    // The load selected the first card, so the detail is that of the first learned word.
    EXPECT_EQ(detail->selectedWordId(), first);
}

} // namespace
} // namespace movra::features::wordbook::fast_learning
