/*
 * Gives the adding-sentences page its book name, reads sentences from a photo and sends one page
 * of them to the textbook repository. build() settles the name first, from the record or by asking
 * the server, and bookName() can be called at any time, falling back to the record. recognize()
 * and submit() leave the state alone and turn exceptions into a message or an empty optional, so
 * the caller must look at the result.
 */
#include "features/wordbook/my_book/presentation/providers/add_sentence_controller.h"

#include "features/sentence/data/repositories/textbook_repository.h"
#include "features/wordbook/learn_sentences/sentence_ocr_service.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/response_error.h"

#include <QHash>

std::size_t std::hash<movra::router::AddSentenceParams>::operator()(
    const movra::router::AddSentenceParams &params) const noexcept
{
    const auto &book = params.bookData;
    // The shifts keep equal texts in two fields from cancelling out under XOR. Equal records must
    // hash alike, so a field that equality ignores must not be added here.
    return qHash(book.bookId) ^ (qHash(book.bookName) << 1) ^ (qHash(book.unitName) << 2)
           ^ (qHash(book.pageName) << 3) ^ (qHash(book.type) << 4) ^ (qHash(book.pageKey) << 5)
           ^ (qHash(params.sentence) << 6);
}

namespace movra::features::wordbook::my_book {

QCoro::Task<AddSentenceState> AddSentenceController::build()
{
    if (!params_.bookData.bookName.isEmpty())
        co_return AddSentenceState{params_.bookData.bookName};
    const auto repository = ref().read(sentence::textbookRepositoryProvider);
    // Nothing is caught here: a failed request fails build(), and bookName() then gives the
    // record's empty name.
    auto asking = repository->getNewName();
    const auto reply = co_await std::move(asking);
    co_return AddSentenceState{reply.data.bookName.value_or(QString())};
}

QString AddSentenceController::bookName() const
{
    // mounted() comes first so that the state is not read once the controller is gone.
    if (mounted() && state().hasValue() && !state().hasError())
        return state().value().bookName;
    return params_.bookData.bookName;
}

QCoro::Task<SentenceOcrResult> AddSentenceController::recognize(QString imagePath)
{
    core::AppLog::info(QStringLiteral("AddSentenceController: OCR 识别图片路径：") + imagePath);
    try {
        const auto service = ref().read(sentenceOcrServiceProvider);
        auto reading = service->recognize(std::move(imagePath));
        QString text = co_await std::move(reading);
        co_return SentenceOcrResult{.text = std::move(text)};
    } catch (const SentenceOcrException &error) {
        // The two known error types carry a text for the user; anything else is only logged and
        // falls through to the general message below.
        co_return SentenceOcrResult{.message = error.message()};
    } catch (const core::ResponseError &error) {
        co_return SentenceOcrResult{.message = error.msg()};
    } catch (...) {
        core::AppLog::debug(QStringLiteral("AddSentenceController.recognize 失败: ")
                            + core::errorText(std::current_exception()));
    }
    co_return SentenceOcrResult{.message = QString::fromUtf8(kRecognitionFailed)};
}

QCoro::Task<std::optional<sentence::BookAddDataBean>> AddSentenceController::submit(QString bookName, QString pageName,
                                                                                  QString sentenceText,
                                                                                  QString unitName)
{
    try {
        const auto repository = ref().read(sentence::textbookRepositoryProvider);
        // The book id comes from the record, the names and text from the caller. This coroutine
        // does not retain the controller as AddWordsController's do, so code added after the await
        // must not rely on `this`.
        auto sending = repository->addBookUnitPageData(params_.bookData.bookId, std::move(bookName),
                                                       std::move(pageName), std::move(sentenceText),
                                                       std::move(unitName));
        auto reply = co_await std::move(sending);
        co_return std::optional<sentence::BookAddDataBean>(std::move(reply.data));
    } catch (...) {
        core::AppLog::debug(QStringLiteral("AddSentenceController.submit 失败: ")
                            + core::errorText(std::current_exception()));
    }
    co_return std::nullopt;
}

} // namespace movra::features::wordbook::my_book
