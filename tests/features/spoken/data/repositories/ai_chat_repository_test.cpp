// The spoken practice's repository against the in-process stand-in: the
// tips read as a text or the empty text, a scene's prompts, and the voices
// streamed into files.

#include "features/spoken/data/repositories/ai_chat_repository.h"

#include "core/network/response_error.h"
#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"
#include "tools/api_stand_in/spoken_stand_in.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::spoken {
namespace {

using platform::Json;
using test::await;

class AiChatRepositoryTest : public ::testing::Test
{
protected:
    AiChatRepositoryTest()
    {
        // The server is started first, so the client is made from one that is already running.
        server.start();
        repository = std::make_unique<AiChatRepository>(test::standInApiClient(server));
    }
    ~AiChatRepositoryTest() override { server.stop(); }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::unique_ptr<AiChatRepository> repository;
};

// Data of the wrong type is not an error: a number or an object gives the empty text, so there is
// just nothing to show. Only an answer without any data throws.
TEST_F(AiChatRepositoryTest, TheTipsAreTheTextDataElseEmptyAndNoDataFails)
{
    struct Case
    {
        const char *name;
        Json rule; // on "scene/getAiInfo"
        std::optional<QString> tips; // none: a ResponseError
    };
    const Case cases[] = {
        {"a text", Json{{"data", "<p>说话</p>"}}, QStringLiteral("<p>说话</p>")},
        {"a number", Json{{"data", 123}}, QString()},
        {"an object", Json{{"data", Json{{"tips", "x"}}}}, QString()},
        {"no data", Json{{"code", 200}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json rule = c.rule;
        rule["path"] = "scene/getAiInfo";
        // The rule serves a single call, and each case makes exactly one, so no rule is left over
        // for the next case.
        rule["times"] = 1;
        server.setRule(tools::StandInRule::fromJson(rule));
        if (c.tips)
            EXPECT_EQ(await(repository->getAiInfo()).data, *c.tips);
        else
            EXPECT_THROW(await(repository->getAiInfo()), core::ResponseError);
    }
}

TEST_F(AiChatRepositoryTest, AScenesPromptsComeByItsIntegerId)
{
    const auto detail = await(repository->aiFreeSystemDetail({}, 49)).data;
    EXPECT_TRUE(detail.systemInfo && detail.systemInfo->contains(QStringLiteral("Lisa")));
    EXPECT_TRUE(detail.intelSystemInfo && !detail.intelSystemInfo->isEmpty());
    // A scene without this prompt gives an absent value, not an empty text, while an unknown id
    // such as 4242 fails as a whole.
    EXPECT_EQ(await(repository->aiFreeSystemDetail({}, tools::SpokenStandIn::kBlankScene)).data.intelSystemInfo,
              std::nullopt);
    EXPECT_THROW(await(repository->aiFreeSystemDetail({}, 4242)), core::ResponseError);

    const auto calls = server.calls();
    ASSERT_FALSE(calls.empty());
    ASSERT_FALSE(calls.front().query.empty());
    // The first call logged is the one for scene 49, and the integer travels as the text "49" in
    // the query.
    EXPECT_EQ(calls.front().query.front(), (std::pair<std::string, std::string>{"sceneId", "49"}));
}

TEST_F(AiChatRepositoryTest, BothVoicesAreStreamedIntoNewFilesOfTheFolder)
{
    // Deletes the folder and the downloaded files when the test ends.
    QTemporaryDir dir;
    const QString first = await(repository->downloadSentenceVoice(dir.path(), QStringLiteral("Good morning.")));
    const QString second = await(repository->downloadSentenceVoiceEnglish(dir.path(), QStringLiteral("Good morning.")));
    // Both calls use the same folder and sentence, so the file name cannot depend on the sentence
    // alone, or the second voice would overwrite the first.
    EXPECT_NE(first, second);
    for (const QString &path : {first, second}) {
        EXPECT_EQ(QFileInfo(path).dir(), QDir(dir.path()));
        EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
    }
    const auto calls = server.calls();
    // The two downloads were awaited one after the other, so the log's order is fixed: the plain
    // voice first, then the English one on its own path.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].path, "ability/sentenceVoice");
    ASSERT_FALSE(calls[0].query.empty());
    EXPECT_EQ(calls[0].query.front(), (std::pair<std::string, std::string>{"sentence", "Good morning."}));
    EXPECT_EQ(calls[1].path, "abilityEnglish/sentenceVoice");
}

} // namespace
} // namespace movra::features::spoken
