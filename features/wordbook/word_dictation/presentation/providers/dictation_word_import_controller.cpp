/*
 * Turns typed or photographed words into the input of a dictation. submit sends the text, stores
 * the returned ids and answers with the route parameters, while recognize only hands the read text
 * back and submits nothing. Each raises its own flag in the shared state through update, and a
 * scope guard lowers it on every way out.
 */
#include "features/wordbook/word_dictation/presentation/providers/dictation_word_import_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/data/word_ocr_service.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/response_error.h"
#include "shared/widgets/loading_overlay.h"

#include <QScopeGuard>

#include <utility>

namespace movra::features::wordbook::word_dictation {

DictationWordImportState DictationWordImportController::build(platform::Ref &)
{
    return {};
}

router::WordDictationParams DictationWordImportController::importedDictation()
{
    router::WordDictationParams params;
    params.selectType = router::FastSelectType::bookUnit;
    params.navType = router::WordbookEntrySource::home;
    return params;
}

void DictationWordImportController::update(bool DictationWordImportState::*field, bool value)
{
    // The scope guards call this after an await, when the page may be gone; then there is no state
    // left to change.
    if (!mounted())
        return;
    DictationWordImportState next = state();
    // The member pointer picks the flag, so the other flag keeps its value in the copy.
    next.*field = value;
    setState(next);
}

QCoro::Task<DictationWordImportActionResult> DictationWordImportController::submit(QString text)
{
    auto self = retain();
    const QString words = text.trimmed();
    if (words.isEmpty())
        co_return DictationWordImportActionResult{.message = QString::fromUtf8(kNoWords)};
    // One import at a time; the second tap says nothing.
    if (!mounted() || state().submitting)
        co_return DictationWordImportActionResult{};
    const auto repository = ref().read(wordBookRepositoryProvider);
    update(&DictationWordImportState::submitting, true);
    // Also runs when a failure other than ResponseError leaves the coroutine, so the next submit
    // is not turned away.
    const auto done = qScopeGuard([this] { update(&DictationWordImportState::submitting, false); });
    try {
        auto sending = repository->getUserSelfListeningPractice(words);
        const auto reply = co_await std::move(sending);
        QStringList ids;
        // A reply without an id list is read as an empty list.
        for (const qint64 id : reply.data.wordsIdList.value_or(std::vector<qint64>{}))
            ids << QString::number(id);
        // Stored before the parameters are returned, so the ids are in place when the caller opens
        // the dictation.
        WordbookStudyStorage::setCheckedWordIds(ids);
    } catch (const core::ResponseError &error) {
        co_return DictationWordImportActionResult{.message = error.msg()};
    }
    co_return DictationWordImportActionResult{.dictationParams = importedDictation()};
}

QCoro::Task<WordOcrResult> DictationWordImportController::recognize(QString imagePath)
{
    auto self = retain();
    update(&DictationWordImportState::recognizing, true);
    shared::LoadingOverlay &overlay = shared::LoadingOverlay::instance();
    overlay.show(QString::fromUtf8(kRecognizing));
    // Set up right after show, so the overlay also goes away when reading the service or the photo
    // fails.
    const auto done = qScopeGuard([this, &overlay] {
        update(&DictationWordImportState::recognizing, false);
        overlay.dismiss();
    });
    try {
        const std::shared_ptr<WordOcrService> service = ref().read(wordOcrServiceProvider);
        auto reading = service->recognize(std::move(imagePath));
        QString words = co_await std::move(reading);
        co_return WordOcrResult{.text = std::move(words)};
    } catch (const WordOcrException &error) {
        co_return WordOcrResult{.errorMessage = error.message()};
    } catch (const core::ResponseError &error) {
        co_return WordOcrResult{.errorMessage = error.msg()};
    } catch (...) {
        // Only the error's type is logged; control then falls through to the general photo message
        // below.
        core::AppLog::warning(QStringLiteral("单词图片识别失败：") + core::errorTypeName(std::current_exception()));
    }
    co_return WordOcrResult{.errorMessage = QString::fromUtf8(kPhotoFailed)};
}

} // namespace movra::features::wordbook::word_dictation
