/*
 * Keeps the typed words and unit name of the adding-words page, appends words read from a photo
 * and submits them to an existing or a new unit. Each change copies the state, alters the copy and
 * sets it whole. The two async methods set a busy flag before they wait, which turns away a second
 * call, and read the state again afterwards so that typing done meanwhile is kept.
 */
#include "features/wordbook/my_book/presentation/providers/add_words_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/word_ocr_service.h"

#include "core/network/network_error_texts.h"
#include "core/network/response_error.h"
#include "core/toast/app_toast.h"

#include <QHash>

std::size_t std::hash<movra::router::AddWordsParams>::operator()(
    const movra::router::AddWordsParams &params) const noexcept
{
    // Shifted so that a unit id and a unit name with the same text do not cancel out under XOR.
    return qHash(params.bookId) ^ (qHash(params.unitId) << 1) ^ (qHash(params.unitName) << 2);
}

namespace movra::features::wordbook::my_book {

AddWordsState AddWordsController::build(platform::Ref &)
{
    AddWordsState state;
    state.unitName = params_.unitName.isEmpty() ? QString::fromLatin1(kDefaultUnitName) : params_.unitName;
    return state;
}

void AddWordsController::onUnitNameChanged(const QString &text)
{
    AddWordsState next = state();
    next.unitName = text;
    setState(std::move(next));
}

void AddWordsController::onWordsChanged(const QString &text)
{
    AddWordsState next = state();
    next.words = text;
    setState(std::move(next));
}

void AddWordsController::resultCancel()
{
    AddWordsState next = state();
    // Only hides the result; its counts and words stay until the next successful submit.
    next.resultShow = false;
    setState(std::move(next));
}

QCoro::Task<void> AddWordsController::scanOcr(QString imagePath)
{
    // Retaining keeps the object alive across the await, but its provider may still be dropped,
    // hence the separate mounted() checks.
    auto self = retain();
    if (!mounted() || state().ocrLoading)
        co_return;
    AddWordsState loading = state();
    loading.ocrLoading = true;
    setState(std::move(loading));
    // The failure is carried out of the handler so that success and failure share one mounted()
    // check and one reset of ocrLoading.
    std::exception_ptr failure;
    QString text;
    try {
        const auto service = ref().read(wordOcrServiceProvider);
        auto recognizing = service->recognize(imagePath);
        text = co_await std::move(recognizing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!mounted())
        co_return;
    AddWordsState next = state();
    next.ocrLoading = false;
    if (failure) {
        try {
            // Thrown again only to sort it by type: the service's own message is shown as it is,
            // other errors get a prefix, and one already notified gets no second toast.
            std::rethrow_exception(failure);
        } catch (const WordOcrException &error) {
            core::AppToast::show(error.message());
        } catch (...) {
            if (!core::wasNetworkErrorNotified(failure))
                core::AppToast::show(QString::fromUtf8(kRecognitionFailed) + core::userFacingErrorMessage(failure));
        }
    } else if (const QString trimmed = text.trimmed(); trimmed.isEmpty() || trimmed == QStringLiteral("{}")) {
        core::AppToast::show(QString::fromUtf8(kNothingRecognised));
    } else {
        // Appends on a new line: "apple" in the field and "pear" from the photo give
        // "apple\npear". An empty field takes the text alone.
        next.words = next.words.isEmpty() ? text : next.words + QLatin1Char('\n') + text;
    }
    setState(std::move(next));
}

QCoro::Task<bool> AddWordsController::submit()
{
    auto self = retain();
    if (!mounted() || state().submitting)
        co_return false;
    // This snapshot is what gets sent and what the checks look at; edits made during the request
    // do not change it.
    const AddWordsState sent = state();
    if (sent.words.trimmed().isEmpty()) {
        core::AppToast::show(QString::fromUtf8(kNoWords));
        co_return false;
    }
    AddWordsState busy = sent;
    busy.submitting = true;
    setState(std::move(busy));
    std::optional<UserSelfBookAddBean> reply;
    QString failure;
    try {
        const auto repository = ref().read(wordBookRepositoryProvider);
        if (!createsUnit()) {
            bool parsed = false;
            // "42" is sent as 42; an id that does not parse as a number is sent as 0.
            const qint64 unitId = params_.unitId.toLongLong(&parsed);
            auto asking = repository->addSelfBookWords(params_.bookId, parsed ? unitId : 0, sent.words);
            reply = (co_await std::move(asking)).data;
        } else {
            // Checked again because the user can clear the name that build() filled in; blanks
            // alone also give the default.
            const QString unitName =
                sent.unitName.trimmed().isEmpty() ? QString::fromLatin1(kDefaultUnitName) : sent.unitName;
            auto asking = repository->addSelfBookUnitAndWords(params_.bookId, sent.words, unitName);
            reply = (co_await std::move(asking)).data;
        }
    } catch (const core::ResponseError &error) {
        // A refused envelope says why; a success without data does not.
        const bool refused = error.code() != 200 && error.code() != 0;
        // A code of 500 with a message shows that message; code 200 or 0, or an empty message,
        // shows the general text.
        failure = refused && !error.msg().isEmpty() ? error.msg() : QString::fromUtf8(kSubmitFailed);
    } catch (...) {
        failure = QString::fromUtf8(kSubmitFailed);
    }
    if (!mounted())
        co_return false;
    AddWordsState next = state();
    next.submitting = false;
    if (!reply) {
        // The busy flag is cleared and the typed words stay, so the user can submit again.
        setState(std::move(next));
        core::AppToast::show(failure);
        co_return false;
    }
    QStringList failed = reply->notFindWordsList.value_or(QStringList{});
    failed += reply->haveWordsList.value_or(QStringList{});
    next.failWords = failed.join(QLatin1Char(','));
    next.successNum = reply->successNum.value_or(0);
    next.haveNum = reply->haveNum.value_or(0);
    // Words the book already has count as failed too: 2 not found and 3 already there give failNum
    // 5 and haveNum 3. failWords lists the not-found words first.
    next.failNum = reply->notFindNum.value_or(0) + next.haveNum;
    next.resultShow = true;
    setState(std::move(next));
    co_return true;
}

} // namespace movra::features::wordbook::my_book
