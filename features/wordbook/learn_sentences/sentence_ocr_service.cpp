#include "features/wordbook/learn_sentences/sentence_ocr_service.h"

#include "features/wordbook/data/models/ocr_ai_token_bean.h"
#include "features/wordbook/data/ocr_vision_road.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api/api_providers.h"
#include "platform/json/json.h"

#include "learn_sentences_build_settings.h"

namespace movra::features::wordbook {

namespace {

const QString kSentenceOcrUnreadable = QStringLiteral("无法直接访问");
const QString kSentenceOcrNothingFound = QStringLiteral("未识别到句子，请重新上传");

} // namespace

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
    const OcrVisionRoad road(aiClient_);
    QUrl address = token.visionAddress(addressPolicy_);
    QString bearer = token.token.value_or(QString());
    auto asking = road.ask(std::move(address), std::move(bearer), std::move(imagePath), botId_);
    const platform::Json answer = co_await std::move(asking);
    QString content = OcrVisionRoad::extractContent(answer);
    co_return co_await convertToSentenceText(std::move(content));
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
