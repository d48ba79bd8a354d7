/*
 * Gets the text of a photographed page by one of two paths that the token reply selects. On the
 * vision path the bot's answer is checked and then converted by the server; on the upload path one
 * repository call does the work. The kind supplies the repository methods and the failures, so the
 * flow is the same for each kind. The coroutines read members after waiting, so the service must
 * outlive a running call.
 */
#include "features/wordbook/data/page_ocr_service.h"

#include "features/wordbook/data/models/ocr_ai_token_bean.h"
#include "features/wordbook/data/ocr_vision_road.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "platform/json/json.h"

namespace movra::features::wordbook {

namespace {

const QString kOcrUnreadable = QStringLiteral("无法直接访问");

} // namespace

PageOcrService::PageOcrService(PageOcrKind kind, std::shared_ptr<WordBookRepository> repository,
                               std::shared_ptr<platform::HttpClient> aiClient,
                               shared::OutsideAddressPolicy addressPolicy, QString botId)
    : kind_(std::move(kind))
    , repository_(std::move(repository))
    , aiClient_(std::move(aiClient))
    , addressPolicy_(addressPolicy)
    , botId_(std::move(botId))
{
}

QCoro::Task<QString> PageOcrService::recognize(QString imagePath)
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

QCoro::Task<QString> PageOcrService::recognizeByVision(QString imagePath, OcrAiTokenBean token)
{
    const OcrVisionRoad road(aiClient_);
    QUrl address = token.visionAddress(addressPolicy_);
    // A missing token becomes an empty one, which ask refuses before it reads the photo.
    QString bearer = token.token.value_or(QString());
    auto asking = road.ask(std::move(address), std::move(bearer), std::move(imagePath), botId_);
    const platform::Json answer = co_await std::move(asking);
    QString content = OcrVisionRoad::extractContent(answer);
    // Checked before the conversion, so an answer holding this phrase anywhere is not sent on to
    // the server. Rethrowing the exception pointer keeps the kind's own failure type.
    if (content.contains(kOcrUnreadable))
        std::rethrow_exception(kind_.failure(content));
    // convert is a pointer to a repository method; the outer parentheses are needed because a call
    // binds tighter than the member-pointer operator.
    auto converting = ((*repository_).*kind_.convert)(std::move(content));
    const auto converted = co_await std::move(converting);
    // Only the exact text "{}" counts as nothing found; any other text, even an empty one, is
    // returned.
    if (converted.data == QStringLiteral("{}"))
        std::rethrow_exception(kind_.failure(kind_.nothingFound));
    co_return converted.data;
}

QCoro::Task<QString> PageOcrService::recognizeByUpload(QString imagePath)
{
    auto uploading = ((*repository_).*kind_.upload)(std::move(imagePath));
    const auto uploaded = co_await std::move(uploading);
    co_return uploaded.data;
}

} // namespace movra::features::wordbook
