/*
 * Takes loosely typed arguments from QML and hands the audio over from a learn step to a sheet.
 * open() converts the map and the object pointers, then starts openSentenceFollowRead without
 * awaiting it, so the caller gets control back while the stop and the sheet are still pending. The
 * page and the step may be destroyed during those waits, so both are held in QPointers and tested
 * when needed, while the audio sessions are kept alive by shared pointers.
 */
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_follow_read.h"

#include "features/wordbook/word_learning/presentation/pages/word_learning_page_model.h"
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_pronunciation_sheet.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_controller.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "platform/json/json.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <QPointer>
#include <QQuickItem>

namespace movra::features::wordbook {

namespace {

// Null and objects of another type give null. The session must already be owned by a shared_ptr,
// or shared_from_this() throws.
std::shared_ptr<vanto_audio::AudioSession> followReadSessionOf(QObject *object)
{
    auto *session = qobject_cast<vanto_audio::AudioSession *>(object);
    return session ? session->shared_from_this() : nullptr;
}

} // namespace

SentencePronunciationSession::Evaluate wordLearningSentenceEvaluation(WordLearningPageModel *page)
{
    QPointer<WordLearningPageModel> model(page);
    return [model](QString recordingPath,
                   QString referenceText) -> QCoro::Task<std::optional<shared::VoiceEvaluationBean>> {
        // Read before the co_await: captures live in the lambda object, not in the coroutine's
        // frame, so a later read would need that object to be still alive.
        WordLearningController *controller = model ? model->controller() : nullptr;
        if (!controller)
            co_return std::nullopt;
        auto evaluating = controller->evaluateSentenceAudio(std::move(recordingPath), std::move(referenceText));
        co_return co_await std::move(evaluating);
    };
}

QCoro::Task<void> openSentenceFollowRead(QQuickItem *step, std::shared_ptr<vanto_audio::AudioSession> stepSession,
                                         std::shared_ptr<vanto_audio::AudioSession> sentenceSession,
                                         SentencePronunciationSession::Evaluate evaluate, DialogueContentBean sentence)
{
    QPointer<QQuickItem> shownStep(step);
    try {
        if (stepSession)
            co_await stepSession->stop();
        if (!shownStep)
            co_return;
        std::shared_ptr<vanto_audio::AudioSession> session = sentenceSession ? sentenceSession : stepSession;
        if (!session)
            co_return;
        auto showing = SentencePronunciationSheet::show(shownStep, std::move(session), std::move(evaluate),
                                                        std::move(sentence));
        co_await std::move(showing);
    } catch (...) {
        // open() drops the task, so an exception not caught here would reach no one.
        core::AppLog::warning(QStringLiteral("跟读面板无法打开：") + core::errorTypeName(std::current_exception()));
    }
}

void SentenceFollowRead::open(QObject *step, QObject *stepSession, QObject *sentenceSession, QObject *pageModel,
                              const QVariantMap &sentence)
{
    DialogueContentBean bean;
    try {
        // Parsed before any audio is touched: a sentence that cannot be read leaves the step
        // playing.
        bean = DialogueContentBean::fromJson(platform::variantToJson(sentence));
    } catch (const std::exception &) {
        core::AppLog::warning(QStringLiteral("跟读的句子无法读取"));
        return;
    }
    // A failed cast arrives as null: a null step ends the coroutine after the stop, and a null
    // page makes each evaluation return none.
    openSentenceFollowRead(qobject_cast<QQuickItem *>(step), followReadSessionOf(stepSession),
                           followReadSessionOf(sentenceSession),
                           wordLearningSentenceEvaluation(qobject_cast<WordLearningPageModel *>(pageModel)),
                           std::move(bean));
}

} // namespace movra::features::wordbook

#include "moc_sentence_follow_read.cpp"
