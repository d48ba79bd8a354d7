/*
 * Sets up the shared page recognition for sentences by handing the base class two repository
 * calls, a message and a failure factory. The provider builds the service from the repository and
 * the AI client.
 */
#include "features/wordbook/learn_sentences/sentence_ocr_service.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/api/api_providers.h"

#include "learn_sentences_build_settings.h"

namespace movra::features::wordbook {

namespace {

PageOcrKind sentenceOcrKind()
{
    // The calls are member pointers, so they are bound to a repository only when invoked. The
    // failure is returned as an exception_ptr rather than thrown here, and it keeps the concrete
    // type that callers can catch.
    return {.upload = &WordBookRepository::ocrTextBookPage,
            .convert = &WordBookRepository::getOcrTextBookPageText,
            .nothingFound = QStringLiteral("未识别到句子，请重新上传"),
            .failure = [](const QString &message) { return std::make_exception_ptr(SentenceOcrException(message)); }};
}

} // namespace

SentenceOcrService::SentenceOcrService(std::shared_ptr<WordBookRepository> repository,
                                       std::shared_ptr<platform::HttpClient> aiClient,
                                       shared::OutsideAddressPolicy addressPolicy, QString botId)
    : PageOcrService(sentenceOcrKind(), std::move(repository), std::move(aiClient), addressPolicy, std::move(botId))
{
}

QString SentenceOcrService::buildBotId()
{
    // The macro must expand to a string literal, because QStringLiteral builds the string at
    // compile time.
    return QStringLiteral(MOVRA_BUILD_SENTENCE_OCR_BOT_ID);
}

const platform::Provider<std::shared_ptr<SentenceOcrService>> sentenceOcrServiceProvider{
    [](platform::Ref &ref) {
        // The address policy and bot identifier are left to the constructor's defaults.
        return std::make_shared<SentenceOcrService>(ref.watch(wordBookRepositoryProvider),
                                                    ref.watch(core::aiHttpClientProvider));
    },
    {.name = "sentenceOcrServiceProvider"}};

} // namespace movra::features::wordbook
