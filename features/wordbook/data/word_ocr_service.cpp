#include "features/wordbook/data/word_ocr_service.h"

#include "features/wordbook/data/models/ocr_ai_token_bean.h"
#include "features/wordbook/data/ocr_vision_road.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api/api_providers.h"
#include "platform/json/json.h"

#include "wordbook_build_settings.h"

namespace movra::features::wordbook {

namespace {

const QString kWordOcrUnreadable = QStringLiteral("无法直接访问");
const QString kWordOcrNothingFound = QStringLiteral("未识别到单词，请重新上传");

} // namespace

WordOcrService::WordOcrService(std::shared_ptr<WordBookRepository> repository,
                               std::shared_ptr<platform::HttpClient> aiClient,
                               shared::OutsideAddressPolicy addressPolicy, QString botId)
    : repository_(std::move(repository))
    , aiClient_(std::move(aiClient))
    , addressPolicy_(addressPolicy)
    , botId_(std::move(botId))
{
}

QString WordOcrService::buildBotId()
{
    return QStringLiteral(MOVRA_BUILD_WORD_OCR_BOT_ID);
}

QCoro::Task<QString> WordOcrService::recognize(QString imagePath)
{
    // A fresh token for every photo.
    const auto token = co_await repository_->getHuoShanOcrTempAIBotToken(botId_);
    if (token.data.clientSends()) {
        auto reading = recognizeByVision(std::move(imagePath), token.data);
        co_return co_await std::move(reading);
    }
    auto uploading = recognizeByUpload(std::move(imagePath));
    co_return co_await std::move(uploading);
}

QCoro::Task<QString> WordOcrService::recognizeByVision(QString imagePath, OcrAiTokenBean token)
{
    const OcrVisionRoad road(aiClient_);
    QUrl address = token.visionAddress(addressPolicy_);
    QString bearer = token.token.value_or(QString());
    auto asking = road.ask(std::move(address), std::move(bearer), std::move(imagePath), botId_);
    const platform::Json answer = co_await std::move(asking);
    QString content = OcrVisionRoad::extractContent(answer);
    if (content.contains(kWordOcrUnreadable))
        throw WordOcrException(content);
    const auto words = co_await repository_->getocrBookPageText(std::move(content));
    if (words.data == QStringLiteral("{}"))
        throw WordOcrException(kWordOcrNothingFound);
    co_return words.data;
}

QCoro::Task<QString> WordOcrService::recognizeByUpload(QString imagePath)
{
    const auto uploaded = co_await repository_->ocrBookPage(std::move(imagePath));
    co_return uploaded.data;
}

const platform::Provider<std::shared_ptr<WordOcrService>> wordOcrServiceProvider{
    [](platform::Ref &ref) {
        return std::make_shared<WordOcrService>(ref.watch(wordBookRepositoryProvider),
                                                ref.watch(core::aiHttpClientProvider));
    },
    {.name = "wordOcrServiceProvider"}};

} // namespace movra::features::wordbook
