#include "features/wordbook/learn_sentences/sentence_ocr_service.h"

#include "features/wordbook/data/models/ocr_ai_token_bean.h"
#include "features/wordbook/data/ocr_image_request_encoder.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "shared/ai/answer_json.h"
#include "shared/ai/service_errors.h"

#include "core/network/api/api_providers.h"
#include "platform/http/http_client.h"
#include "platform/json/json.h"

#include "learn_sentences_build_settings.h"

namespace movra::features::wordbook {

namespace {

const QString kSentenceOcrUnreadable = QStringLiteral("无法直接访问");
const QString kSentenceOcrNothingFound = QStringLiteral("未识别到句子，请重新上传");

QString sentenceOcrJsonText(const platform::Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

} // namespace

SentenceOcrException::SentenceOcrException(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

SentenceOcrService::SentenceOcrService(std::shared_ptr<WordBookRepository> repository,
                                       std::shared_ptr<platform::HttpClient> aiClient,
                                       shared::OutsideAddressPolicy addressPolicy, QString botId)
    : repository_(std::move(repository))
    , aiClient_(std::move(aiClient))
    , addressPolicy_(addressPolicy)
    , botId_(std::move(botId))
{
}

QString SentenceOcrService::buildBotId()
{
    return QStringLiteral(MOVRA_BUILD_SENTENCE_OCR_BOT_ID);
}

QCoro::Task<QString> SentenceOcrService::recognize(QString imagePath)
{
    // A fresh token for every photo.
    const auto token = co_await repository_->getHuoShanOcrTempAIBotToken(botId_);
    if (token.data.clientSends())
        co_return co_await recognizeByVision(std::move(imagePath), token.data);
    co_return co_await recognizeByUpload(std::move(imagePath));
}

QCoro::Task<QString> SentenceOcrService::recognizeByUpload(QString imagePath)
{
    const auto answer = co_await repository_->ocrTextBookPage(std::move(imagePath));
    co_return answer.data;
}

QCoro::Task<QString> SentenceOcrService::recognizeByVision(QString imagePath, OcrAiTokenBean token)
{
    // The photo and the bearer token go only to an accepted address, so the
    // checks come before the file is read.
    const QUrl address = token.visionAddress(addressPolicy_);
    const QString bearer = token.token.value_or(QString());
    if (bearer.isEmpty())
        throw shared::StateError(QStringLiteral("识别服务的令牌缺失"));

    const QString body = co_await ocrImageRequestEncoder.encode(std::move(imagePath), botId_);
    const std::shared_ptr<platform::HttpClient> client = aiClient_;
    platform::HttpRequest request;
    request.method = "POST";
    request.path = address.toString(QUrl::FullyEncoded);
    request.headers.set("Authorization", QByteArray("Bearer ") + bearer.toUtf8());
    request.headers.set("Content-Type", "application/json");
    request.body = platform::RawBody{body.toUtf8(), "application/json"};
    request.responseType = platform::ResponseType::bytes;
    const platform::HttpResponse response = co_await client->send(std::move(request));
    const platform::Json answer = co_await shared::decodeAnswerObject(response.body);
    co_return co_await convertToSentenceText(extractContent(answer));
}

QString SentenceOcrService::extractContent(const platform::Json &response)
{
    const auto choices = response.find("choices");
    if (choices == response.end() || !choices->is_array() || choices->empty())
        return {};
    const platform::Json &first = choices->front();
    if (!first.is_object())
        return {};
    const auto message = first.find("message");
    if (message == first.end() || !message->is_object())
        return {};
    const auto content = message->find("content");
    QString text = content == message->end() ? QString() : sentenceOcrJsonText(*content);
    text.remove(QStringLiteral("```json"));
    return text;
}

QCoro::Task<QString> SentenceOcrService::convertToSentenceText(QString content)
{
    if (content.contains(kSentenceOcrUnreadable))
        throw SentenceOcrException(content);
    const auto converted = co_await repository_->getOcrTextBookPageText(std::move(content));
    if (converted.data == QStringLiteral("{}"))
        throw SentenceOcrException(kSentenceOcrNothingFound);
    co_return converted.data;
}

const platform::Provider<std::shared_ptr<SentenceOcrService>> sentenceOcrServiceProvider{
    [](platform::Ref &ref) {
        return std::make_shared<SentenceOcrService>(ref.watch(wordBookRepositoryProvider),
                                                    ref.watch(core::aiHttpClientProvider));
    },
    {.name = "sentenceOcrServiceProvider"}};

} // namespace movra::features::wordbook
