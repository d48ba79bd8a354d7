#pragma once

// Reads the English words of a photographed page of words: the page OCR
// (PageOcrService) with the word bot and the server's word calls.
//
//   const QString words = co_await ref.read(wordOcrServiceProvider)->recognize(path);

#include "features/wordbook/data/page_ocr_service.h"

#include "shared/ai/outside_address.h"

#include "platform/state/provider.h"

#include <memory>

namespace movra::features::wordbook {

// The bot cannot read the photo (its whole answer), or the server finds no
// words.
class WordOcrException : public OcrFailure
{
public:
    using OcrFailure::OcrFailure;
};

class WordOcrService : public PageOcrService
{
public:
    WordOcrService(std::shared_ptr<WordBookRepository> repository, std::shared_ptr<platform::HttpClient> aiClient,
                   shared::OutsideAddressPolicy addressPolicy = shared::OutsideAddressPolicy::ofBuild(),
                   QString botId = buildBotId());

    // The build's word bot identifier (botId of the token request, model of
    // the vision request).
    static QString buildBotId();

    // recognize: the recognised words as the server writes them; the
    // failure is WordOcrException ("未识别到单词，请重新上传" when the server
    // finds no words).
};

// One service over the current account's repository and the AI client.
extern const platform::Provider<std::shared_ptr<WordOcrService>> wordOcrServiceProvider;

} // namespace movra::features::wordbook
