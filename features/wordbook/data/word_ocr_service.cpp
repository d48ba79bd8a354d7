/*
 * Fits the shared page OCR to word pages: wordOcrKind supplies the two repository calls, the text
 * for an empty result and the exception to fail with, and the constructor hands these to
 * PageOcrService with the clients and the bot identifier.
 */
#include "features/wordbook/data/word_ocr_service.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api/api_providers.h"

#include "wordbook_build_settings.h"

namespace movra::features::wordbook {

namespace {

// The failure entry is a factory returning an exception_ptr, so the base can fail with
// WordOcrException without knowing that type.
PageOcrKind wordOcrKind()
{
    return {.upload = &WordBookRepository::ocrBookPage,
            .convert = &WordBookRepository::getocrBookPageText,
            .nothingFound = QStringLiteral("未识别到单词，请重新上传"),
            .failure = [](const QString &message) { return std::make_exception_ptr(WordOcrException(message)); }};
}

} // namespace

WordOcrService::WordOcrService(std::shared_ptr<WordBookRepository> repository,
                               std::shared_ptr<platform::HttpClient> aiClient,
                               shared::OutsideAddressPolicy addressPolicy, QString botId)
    : PageOcrService(wordOcrKind(), std::move(repository), std::move(aiClient), addressPolicy, std::move(botId))
{
}

QString WordOcrService::buildBotId()
{
    return QStringLiteral(MOVRA_BUILD_WORD_OCR_BOT_ID);
}

// Watching both dependencies rebuilds the service when either is replaced, so it does not go on
// with an old repository.
const platform::Provider<std::shared_ptr<WordOcrService>> wordOcrServiceProvider{
    [](platform::Ref &ref) {
        return std::make_shared<WordOcrService>(ref.watch(wordBookRepositoryProvider),
                                                ref.watch(core::aiHttpClientProvider));
    },
    {.name = "wordOcrServiceProvider"}};

} // namespace movra::features::wordbook
