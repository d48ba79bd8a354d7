// The deep review's loads against the in-process stand-in: twelve words of
// a day in two groups of six (boards of three pairs), each load the next
// group with an unreviewed word, passes of four options with one right,
// the plan twin, and a group without boards once all are reviewed.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::wordbook {
namespace {

using movra::test::await;

// The config in the fixture takes credentials as a shared object; these give one fixed token and
// domain id, and clearing them changes nothing, so every load in a test goes out as the same user.
class DeepReviewCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return QStringLiteral("token-deep"); }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    QCoro::Task<void> clearCredentials() override { co_return; }
};

class DeepReviewStandInTest : public ::testing::Test
{
protected:
    // The server starts first because its base URL goes into the client's config, and the
    // repository is built last, over the finished client.
    DeepReviewStandInTest()
    {
        server.start();
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<DeepReviewCredentials>();
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        repository = std::make_shared<WordBookRepository>(core::ApiHttpClients::makeApiClient(std::move(config)));
    }
    ~DeepReviewStandInTest() override { server.stop(); }

    // Both loads ask for book 101 and come back as the same bean, so one test body can serve the
    // plain review and its plan twin. The call blocks until the load is answered.
    UserReviewResultBean group(bool plan)
    {
        return plan ? await(repository->loadUserPlanReviewWords(101, 1, 1, 1)).data
                    : await(repository->loadUserReviewWords(101, 1, 1)).data;
    }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::shared_ptr<WordBookRepository> repository;
};

// Three loads per kind walk the whole day: six words, the other six, then nothing. Between loads
// the ids just received are sent back as reviewed, which is what moves the server to its next
// group.
TEST_F(DeepReviewStandInTest, GroupsComeInTurnUntilEveryWordIsReviewed)
{
    // Both kinds run against one server. The plan round expects all 12 words again after the plain
    // round has used them up, so the two kinds must keep their reviewed words apart.
    for (const bool plan : {false, true}) {
        SCOPED_TRACE(plan);
        const UserReviewResultBean first = group(plan);
        EXPECT_EQ(first.reviewWordsNum, 12);
        // The group ends are running totals, not sizes: 6 after the first group, 12 after the
        // second.
        EXPECT_EQ(first.reviewGroup, (std::vector<qint64>{6, 12}));
        ASSERT_EQ(first.crushBean->size(), 2u);
        for (const WordsCrushResult &board : *first.crushBean) {
            ASSERT_EQ(board.wordsCrushName->size(), 3u);
            // The translations stand in reverse order, so the first English box pairs with the
            // last of the three Chinese ones.
            EXPECT_EQ(board.wordsCrushName->front().id, board.wordsTranslation->back().id);
        }
        ASSERT_EQ(first.idList->size(), 6u);

        const std::vector<qint64> ids = *first.idList;
        if (plan)
            await(repository->addPlanReviewedWord(101, 1, 1, ids));
        else
            await(repository->addReviewedWord(ids, 1));
        const UserReviewResultBean second = group(plan);
        ASSERT_EQ(second.idList->size(), 6u);
        // Six ids, none from the first group, so the two groups together make up the day's 12.
        EXPECT_TRUE(std::none_of(second.idList->begin(), second.idList->end(), [&](qint64 id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        }));

        if (plan)
            await(repository->addPlanReviewedWord(101, 1, 1, *second.idList));
        else
            await(repository->addReviewedWord(*second.idList, 1));
        // With both groups reviewed the board list is still present but empty, and the count drops
        // from 12 to 0.
        const UserReviewResultBean done = group(plan);
        EXPECT_TRUE(done.crushBean->empty());
        EXPECT_EQ(done.reviewWordsNum, 0);
    }
}

TEST_F(DeepReviewStandInTest, APassGivesEachAskedWordFourOptionsWithOneRight)
{
    const std::vector<qint64> ids = *group(false).idList;
    // Two words that are not neighbours in the group, so the answer has to follow the asked ids:
    // its second word must be ids[3], not ids[1].
    const std::vector<qint64> asked{ids[0], ids[3]};
    // Both answers are fetched before the loop body first runs, plain review first and then the
    // plan twin.
    for (const auto &answer : {await(repository->userReviewWordsStudy(101, 1, asked, 1)).data,
                               await(repository->userPlanReviewWordsStudy(101, 1, asked, 1)).data}) {
        const auto &words = answer.wordsStudyDto->words();
        ASSERT_EQ(words.size(), 2u);
        EXPECT_EQ(words[1].autoId, ids[3]);
        for (const auto &word : words) {
            ASSERT_EQ(word.optionsList->size(), 4u);
            // Exactly one, so a word with no right option fails here as well as a word with two.
            EXPECT_EQ(std::count_if(word.optionsList->begin(), word.optionsList->end(),
                                    [](const WordsExercisesResultBean &option) { return option.rightFlg == true; }),
                      1);
        }
    }
}

} // namespace
} // namespace movra::features::wordbook
