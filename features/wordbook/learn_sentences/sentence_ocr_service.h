#pragma once

// Reads the sentences of a photographed textbook page: the page OCR
// (PageOcrService) with the sentence bot and the server's textbook calls.
//
//   const QString text = co_await ref.read(sentenceOcrServiceProvider)->recognize(path);

#include "features/wordbook/data/page_ocr_service.h"

#include "shared/ai/outside_address.h"

#include "platform/state/provider.h"

#include <memory>

namespace movra::features::wordbook {

// The bot cannot read the photo (its whole answer), or the server finds no
// sentences.
class SentenceOcrException : public OcrFailure
{
public:
    using OcrFailure::OcrFailure;
};

class SentenceOcrService : public PageOcrService
{
public:
    static constexpr int kMaxTokens = 12960;

    SentenceOcrService(std::shared_ptr<WordBookRepository> repository, std::shared_ptr<platform::HttpClient> aiClient,
                       shared::OutsideAddressPolicy addressPolicy = shared::OutsideAddressPolicy::ofBuild(),
                       QString botId = buildBotId());

    // The build's bot identifier (botId of the token request, model of the
    // vision request).
    static QString buildBotId();

    // recognize: the recognised text as the server words it; the failure is
    // SentenceOcrException ("未识别到句子，请重新上传" when the server finds
    // no sentences).
};

extern const platform::Provider<std::shared_ptr<SentenceOcrService>> sentenceOcrServiceProvider;

} // namespace movra::features::wordbook
