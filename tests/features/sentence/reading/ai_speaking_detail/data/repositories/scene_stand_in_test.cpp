// The scenes' repository against the in-process stand-in: the index's two
// kinds, a scene's detail, a book's sentences and words, both tokens, the
// preview and the export, all read by the strict beans; an unknown book or
// scene is refused. The scene's AI application keeps a session per
// conversation and translates; the text normalisation makes a sentence.

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "shared/ai/ai_direct_client.h"

#include "core/network/response_error.h"
#include "platform/http/http_client.h"
#include "platform/http/http_error.h"
#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using test::await;

// Google Test builds a new fixture for each test, so each one has its own server, and sessions
// opened in one cannot show up in another.
class SceneStandInTest : public ::testing::Test
{
protected:
    SceneStandInTest()
    {
        server.start();
        repository = std::make_shared<AiSpeakingDetailRepository>(test::standInApiClient(server, QStringLiteral("token-scene")));
    }
    // Runs before the members are destroyed, so the server has stopped by the time the repository
    // and the server object go away.
    ~SceneStandInTest() override { server.stop(); }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    std::shared_ptr<AiSpeakingDetailRepository> repository;
};

TEST_F(SceneStandInTest, TheIndexHasTwoKindsOfThreeBooksAndOne)
{
    // value_or turns an absent list into an empty one, so a missing list fails the size check
    // below instead of dereferencing an empty optional.
    const auto kinds = await(repository->getSceneIndexListV2()).data.sceneKindV2PojoList.value_or(
        std::vector<shared::SceneKindV2Bean>{});
    ASSERT_EQ(kinds.size(), 2u);
    const auto first = kinds[0].sceneBookInfoList.value_or(std::vector<shared::SceneBookInfoBean>{});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].autoId, 9101);
    EXPECT_EQ(first[0].sceneId, 201);
    EXPECT_EQ(first[1].bookName, QStringLiteral("餐厅点餐"));
    EXPECT_EQ(kinds[1].sceneBookInfoList->size(), 1u);
}

TEST_F(SceneStandInTest, EveryBookAndSceneHasItsContent)
{
    // The detail is kept because its aliAppId is needed further down to ask for the bot token, the
    // same chain the conversation tab follows.
    const auto detail = await(repository->getSceneDetail(202)).data;
    EXPECT_EQ(detail.autoId, QStringLiteral("202"));
    EXPECT_FALSE(detail.aliAppId.value_or(QString()).isEmpty());

    const auto sentences = await(repository->getSceneBookSentenceList(9201)).data;
    ASSERT_EQ(sentences.sceneBookSentenceList->size(), 8u);
    EXPECT_EQ(sentences.sceneBookSentenceList->at(0).bookId, 9201);
    EXPECT_FALSE(sentences.sceneBookSentenceList->at(1).sentenceEn.value_or(QString()).isEmpty());
    // Every line is spoken and timed; sentence 4 brings the second picture.
    for (const auto &sentence : *sentences.sceneBookSentenceList) {
        EXPECT_TRUE(sentence.voiceUs.value_or(QString()).endsWith(QLatin1String(".mp3")));
        EXPECT_FALSE(sentence.sentenceWordsTimeData.value_or(std::vector<shared::SentenceVoiceBean>{}).empty());
        // The word list may be longer than the list of timed words but not shorter, so each timing
        // has a word to go with.
        EXPECT_GE(sentence.wordList.value_or(std::vector<shared::SentenceTextWordBean>{}).size(),
                  sentence.sentenceWordsTimeData->size());
    }
    // Positions count from 0, so this is the fifth of the eight sentences.
    EXPECT_TRUE(sentences.sceneBookSentenceList->at(4).imgUrl.value_or(QString()).endsWith(QLatin1String("photo.jpg")));

    const auto words = await(repository->loadSceneBookWordList(9101)).data;
    ASSERT_EQ(words.sceneBookWordBeans->size(), 4u);
    EXPECT_EQ(words.sceneBookWordBeans->at(0).wordName, QStringLiteral("help"));

    EXPECT_FALSE(await(repository->getTempAIToken()).data.token.value_or(QString()).isEmpty());
    EXPECT_FALSE(await(repository->getTempAIBotToken(detail.aliAppId)).data.dashscopeUrl.value_or(QString()).isEmpty());
    EXPECT_TRUE(await(repository->getBookPdfPreviewImg(9101, 0)).data.startsWith(QStringLiteral("http")));
    EXPECT_TRUE(await(repository->createSceneBookPagePdfUrl(9101)).data.pdfUrl.value_or(QString()).endsWith(
        QStringLiteral(".pdf")));

    // Id 1 belongs to no book or scene. Each lookup must refuse it with a failed envelope; an
    // empty list would look like a book without content.
    EXPECT_THROW(await(repository->getSceneBookSentenceList(1)), core::ResponseError);
    EXPECT_THROW(await(repository->loadSceneBookWordList(1)), core::ResponseError);
    EXPECT_THROW(await(repository->getSceneDetail(1)), core::ResponseError);
}

TEST_F(SceneStandInTest, TheAiApplicationKeepsASessionPerConversationAndTranslates)
{
    using platform::Json;
    const auto bot = await(repository->getTempAIBotToken(QStringLiteral("stand-in-app-201"))).data;
    shared::AiDirectClient client(std::make_shared<platform::HttpClient>(platform::HttpClientOptions{}),
                                  shared::OutsideAddressPolicy{.allowLoopback = true});
    // Posts to the bot's address with empty parameters and debug; the input and the token are what
    // the calls below vary.
    auto post = [&](Json input, QString token) {
        Json body{{"input", std::move(input)}, {"parameters", Json::object()}, {"debug", Json::object()}};
        return await(client.post(std::move(body), std::move(token), bot.dashscopeUrl.value_or(QString())));
    };
    // A message list without a session id opens a conversation. The follow-up below sends a prompt
    // with the session_id instead, and the server has to answer under the same id.
    const Json opening{{"messages", Json::array({Json{{"role", "user"}, {"content", "Hello!"}}})}};
    const auto first = post(opening, bot.token.value_or(QString()));
    const QString session = first.output->sessionId.value_or(QString());
    EXPECT_FALSE(session.isEmpty());
    EXPECT_FALSE(first.output->text.value_or(QString()).isEmpty());

    const auto next = post(Json{{"prompt", "Tea"}, {"session_id", session.toStdString()}}, bot.token.value_or(QString()));
    EXPECT_EQ(next.output->sessionId, session);
    EXPECT_EQ(next.output->text, QStringLiteral("You said: Tea. What else would you like?"));
    // The very same opening is posted again, so the new id shows that sessions are not derived
    // from what was said.
    EXPECT_NE(post(opening, bot.token.value_or(QString())).output->sessionId, session) << "a new conversation";
    // The AI application refuses a wrong token with an HTTP error, unlike the repository's
    // endpoints above, whose refusals arrive in the envelope as a ResponseError.
    EXPECT_THROW(post(opening, QStringLiteral("wrong")), platform::HttpError);

    // Translation uses the general token, with its own address and model, and not the bot's. As
    // result_format asks for a message, the answer is read from the first choice and not from
    // output.text.
    const auto general = await(repository->getTempAIToken()).data;
    Json translation{{"model", general.modelType.value_or(QString()).toStdString()},
                     {"input", {{"messages", Json::array({Json{{"role", "system"}, {"content", "翻译"}},
                                                          Json{{"role", "user"}, {"content", "Hi"}}})}}},
                     {"parameters", {{"result_format", "message"}}}};
    const auto translated = await(client.post(std::move(translation), general.token.value_or(QString()),
                                              general.dashscopeUrl.value_or(QString())));
    EXPECT_EQ(translated.output->choices->at(0).message->content, QStringLiteral("中文：Hi"));

    const auto sentence = await(repository->textTranslate(QStringLiteral(" one tea "))).data;
    // " one tea " loses its outer blanks, gains a capital and a full stop, and comes back split
    // into three tokens with the stop as one of its own.
    EXPECT_EQ(sentence.message, QStringLiteral("One tea."));
    EXPECT_EQ(sentence.messageList, (QStringList{"One", "tea", "."}));
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
