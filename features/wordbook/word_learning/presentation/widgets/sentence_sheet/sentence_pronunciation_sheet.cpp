/*
 * Binds one controller to one showing of the sheet and turns recorder and button callbacks into
 * session calls and toasts. show() keeps the controller in its coroutine frame until the dialog's
 * task ends, then disposes it. During a recording, phase changes tell the session of start and
 * stop, and recordingFinished() then submits the file; a recorder message or interruption fails
 * the attempt instead.
 */
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_pronunciation_sheet.h"

#include "features/wordbook/word_learning/presentation/widgets/learn_step/sentence_runs.h"
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_sheet_rules.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/toast/app_toast.h"
#include "shared/widgets/app_dialogs.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace movra::features::wordbook {

namespace {

const QString &sentenceSheetScoringFailedText()
{
    static const QString text = QStringLiteral("评分失败，请稍后重试");
    return text;
}

// Disposes the sheet's controller when the sheet is gone; deleted later, so
// that the view's last bindings still find it.
struct SentenceSheetControllerRelease
{
    void operator()(SentencePronunciationSheetController *controller) const
    {
        controller->dispose();
        controller->deleteLater();
    }
};

} // namespace

QUrl SentencePronunciationSheet::viewUrl()
{
    return QUrl(QStringLiteral(
        "qrc:/qt/qml/Movra/Features/Wordbook/WordLearning/presentation/widgets/sentence_sheet/qml/SentencePronunciationSheet.qml"));
}

QCoro::Task<void> SentencePronunciationSheet::show(QQuickItem *opener,
                                                   std::shared_ptr<vanto_audio::AudioSession> audioSession,
                                                   SentencePronunciationSession::Evaluate evaluate,
                                                   DialogueContentBean sentence)
{
    // Owned by the coroutine frame, so the controller is released both when the sheet closes and
    // when opening it throws.
    std::unique_ptr<SentencePronunciationSheetController, SentenceSheetControllerRelease> controller(
        new SentencePronunciationSheetController(std::move(audioSession), std::move(evaluate), std::move(sentence)));
    // The controller has no parent and is passed to QML; explicit C++ ownership keeps the engine's
    // garbage collector from deleting it while this frame still owns it.
    QQmlEngine::setObjectOwnership(controller.get(), QQmlEngine::CppOwnership);
    QVariantMap properties{{QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller.get())}};
    auto showing = shared::AppDialogs::show(viewUrl(), std::move(properties), {.opener = opener});
    co_await std::move(showing);
}

// The evaluation text is taken from the member sentence_, since the parameter has been moved from
// by then. sentence_ must therefore stay declared before session_.
SentencePronunciationSheetController::SentencePronunciationSheetController(
    std::shared_ptr<vanto_audio::AudioSession> audioSession, SentencePronunciationSession::Evaluate evaluate,
    DialogueContentBean sentence, QObject *parent)
    : QObject(parent)
    , sentence_(std::move(sentence))
    , session_(std::move(audioSession), std::move(evaluate), sentenceEvaluationText(sentence_))
{
    connect(&session_, &SentencePronunciationSession::stateChanged, this,
            &SentencePronunciationSheetController::stateChanged);
}

SentencePronunciationSheetController::~SentencePronunciationSheetController()
{
    dispose();
}

int SentencePronunciationSheetController::sentenceFontSizeRpx() const
{
    // The qualifier is needed: a plain sentenceFontSizeRpx would find this method itself, which
    // takes no argument.
    return wordbook::sentenceFontSizeRpx(sentence_.text);
}

void SentencePronunciationSheetController::recorderPhaseChanged(const QString &phase)
{
    if (disposed_)
        return;
    // Any other phase counts as inactive. The run starting, recording, stopping, idle thus reaches
    // the session as one start and one stop.
    const bool active = phase == QLatin1String("starting") || phase == QLatin1String("recording");
    if (active == recordingActive_)
        return;
    recordingActive_ = active;
    session_.recordingChanged(active);
}

void SentencePronunciationSheetController::recordingFinished(const QString &path)
{
    // The task is dropped because QML does not wait for it; finishRecording() catches evaluation
    // errors and reports them itself.
    finishRecording(path);
}

QCoro::Task<bool> SentencePronunciationSheetController::finishRecording(QString path)
{
    if (disposed_)
        co_return false;
    QPointer<SentencePronunciationSheetController> self(this);
    bool scored = false;
    try {
        scored = co_await session_.submit(std::move(path));
    } catch (...) {
        core::AppLog::warning(QStringLiteral("跟读评分失败：") + core::errorTypeName(std::current_exception()));
    }
    // submit() also returns false when the sheet closed during the evaluation, and that case must
    // not raise a toast over another page.
    if (!scored && self && !self->disposed_)
        core::AppToast::show(sentenceSheetScoringFailedText());
    co_return scored;
}

void SentencePronunciationSheetController::recorderMessage(const QString &text)
{
    if (disposed_)
        return;
    // Reset here so that a following stopping or idle phase is no change; otherwise the session
    // would take it for a valid stop and await an evaluation.
    recordingActive_ = false;
    session_.recordingFailed();
    core::AppToast::show(text);
}

void SentencePronunciationSheetController::recorderInterrupted()
{
    if (disposed_)
        return;
    // Handled like a recorder message, but without a toast.
    recordingActive_ = false;
    session_.recordingFailed();
}

void SentencePronunciationSheetController::playStandard()
{
    if (!disposed_)
        session_.playStandard(sentenceAudioAddress(sentence_));
}

void SentencePronunciationSheetController::playMine()
{
    if (disposed_)
        return;
    if (session_.state().recordedPath.value_or(QString()).isEmpty()) {
        // Reporting a failure also clears any scores still shown.
        session_.recordingFailed();
        core::AppToast::show(QStringLiteral("您还没有跟读哦"));
        return;
    }
    session_.playRecording();
}

void SentencePronunciationSheetController::toggleTranslate()
{
    if (!disposed_)
        session_.toggleTranslate();
}

void SentencePronunciationSheetController::dispose()
{
    if (disposed_)
        return;
    // Set before the session shuts down, so callbacks arriving meanwhile are ignored.
    disposed_ = true;
    session_.dispose();
}

} // namespace movra::features::wordbook

#include "moc_sentence_pronunciation_sheet.cpp"
