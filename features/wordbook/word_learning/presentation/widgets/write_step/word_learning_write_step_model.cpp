/*
 * Runs the write step for one word. The word's parameters come from a page model or a plain map;
 * the typed answer lives in a provider keyed by the session id. Input goes to that provider's
 * controller and returns through the subscription into answer_. Inputs set before
 * componentComplete() are only stored, and it then makes the keyboard, sounds and subscription
 * from them. A right answer plays its sound before completion is requested, while a wrong one may
 * put the word in the wrong book. dispose() sets disposed_, which keeps later calls from starting
 * anything again.
 */
#include "features/wordbook/word_learning/presentation/widgets/write_step/word_learning_write_step_model.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/single_word_spelling/single_word_spelling_audio_session.h"
#include "features/wordbook/single_word_spelling/single_word_spelling_option_controller.h"
#include "platform/state/engine_container.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_model.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_controller.h"

#include "core/keyboard/keyboard_avoidance_controller.h"
#include "core/keyboard/keyboard_input_session.h"
#include "core/keyboard/keyboard_mode_provider.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "vanto_audio/src/audio/audio_runtime.h"

namespace movra::features::wordbook {

WordLearningWriteStepModel::WordLearningWriteStepModel(QObject *parent) : QObject(parent) {}

WordLearningWriteStepModel::~WordLearningWriteStepModel() { dispose(); }

void WordLearningWriteStepModel::componentComplete()
{
    // Set first: from here on the setters act at once instead of leaving their input for this
    // method.
    complete_ = true;
    makeKeyboard();
    makeSounds();
    watchField();
    readPageParams();
    watchAnswer();
}

platform::Container *WordLearningWriteStepModel::container() const
{
    // An explicitly set container wins over the one of the QML engine.
    if (container_)
        return container_;
    return platform::EngineContainer::of(this);
}

SingleWordSpellingController *WordLearningWriteStepModel::controller() const
{
    auto *scope = container();
    // Null until watchAnswer() has subscribed and again after dispose(). The active subscription
    // also means that answerKey_ names the answer being shown.
    if (!scope || !answerSubscription_.isActive())
        return nullptr;
    return &scope->read(singleWordSpellingControllerProvider(answerKey_).notifier());
}

void WordLearningWriteStepModel::setPageModel(QObject *model)
{
    if (pageModel_ == model)
        return;
    // The old page must stop feeding this step before the new one is connected.
    disconnect(pageConnection_);
    pageModel_ = model;
    // Another type of object is stored but supplies nothing, and setSpelling() then still applies.
    if (auto *page = qobject_cast<WordLearningPageModel *>(model))
        pageConnection_ = connect(page, &WordLearningPageModel::stateChanged, this,
                                  &WordLearningWriteStepModel::readPageParams);
    emit pageModelChanged();
    if (complete_)
        readPageParams();
}

void WordLearningWriteStepModel::readPageParams()
{
    auto *page = qobject_cast<WordLearningPageModel *>(pageModel_.data());
    // A page that is not ready leaves the last parameters in place; its next stateChanged tries
    // again.
    if (!page || !page->controller() || !page->shownState())
        return;
    setParams(page->controller()->spellingParams(*page->shownState()));
}

QVariantMap WordLearningWriteStepModel::spelling() const
{
    return {{QStringLiteral("form"), params_.form},
            {QStringLiteral("bookId"), params_.bookId},
            {QStringLiteral("courseId"), params_.courseId},
            {QStringLiteral("slsHome"), params_.slsHome},
            {QStringLiteral("wordName"), params_.wordName},
            {QStringLiteral("chinese"), params_.chinese},
            {QStringLiteral("wordVoiceEn"), params_.wordVoiceEn},
            {QStringLiteral("wordVoiceUs"), params_.wordVoiceUs},
            {QStringLiteral("wordsBasicId"), params_.wordsBasicId}};
}

void WordLearningWriteStepModel::setSpelling(const QVariantMap &spelling)
{
    // A page model's word wins.
    if (qobject_cast<WordLearningPageModel *>(pageModel_.data()))
        return;
    SingleWordSpellingParams next;
    // A missing key reads as empty text or 0. For wordsBasicId, 0 means that a wrong answer is not
    // sent to the wrong book.
    next.form = spelling.value(QStringLiteral("form")).toString();
    next.bookId = spelling.value(QStringLiteral("bookId")).toLongLong();
    next.courseId = spelling.value(QStringLiteral("courseId")).toLongLong();
    next.slsHome = spelling.value(QStringLiteral("slsHome")).toLongLong();
    next.wordName = spelling.value(QStringLiteral("wordName")).toString();
    next.chinese = spelling.value(QStringLiteral("chinese")).toStringList();
    next.wordVoiceEn = spelling.value(QStringLiteral("wordVoiceEn")).toString();
    next.wordVoiceUs = spelling.value(QStringLiteral("wordVoiceUs")).toString();
    next.wordsBasicId = spelling.value(QStringLiteral("wordsBasicId")).toLongLong();
    setParams(next);
}

void WordLearningWriteStepModel::setParams(const SingleWordSpellingParams &params)
{
    // The page's stateChanged may fire without the word changing, and equal parameters must not
    // wake the bindings.
    if (params_ == params)
        return;
    params_ = params;
    emit paramsChanged();
}

QStringList WordLearningWriteStepModel::letters() const
{
    QStringList split;
    // "Apple" gives a, p, p, l, e, one entry per UTF-16 unit.
    for (const QChar c : params_.wordName.toLower())
        split << QString(c);
    return split;
}

void WordLearningWriteStepModel::setSessionId(const QString &id)
{
    if (sessionId_ == id)
        return;
    sessionId_ = id;
    emit sessionIdChanged();
    if (!complete_)
        return;
    // The keyboard and tip belong to the old answer, so both go before the new one is watched.
    if (keyboard_)
        keyboard_->unfocus();
    hideTip();
    watchAnswer();
}

void WordLearningWriteStepModel::setCurrent(bool current)
{
    if (isCurrent_ == current)
        return;
    // Read before and after the change, so that the signal fires only when the result flips.
    const bool wanted = panelWanted();
    isCurrent_ = current;
    emit isCurrentChanged();
    if (wanted != panelWanted())
        emit panelWantedChanged();
    if (!current)
        return;
    requestKeyboardIfWanted();
    // A pager that makes its page current afterwards gives the page the
    // focus: ask again once it is done, unless the field kept it.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer(this)] {
            // By the time the queued call runs, the step may be gone, no longer current, or its
            // field destroyed.
            if (self && self->isCurrent_ && self->field_ && !self->field_->hasActiveFocus())
                self->requestKeyboardIfWanted();
        },
        Qt::QueuedConnection);
}

void WordLearningWriteStepModel::requestKeyboardIfWanted()
{
    // An answer already judged right (1) takes no more typing, so it does not bring the keyboard
    // up.
    if (complete_ && !disposed_ && keyboard_ && answer_.inputCorrectly != 1)
        keyboard_->requestKeyboard();
}

void WordLearningWriteStepModel::setAudioSession(QObject *session)
{
    if (audioSession_ == session)
        return;
    audioSession_ = session;
    emit audioSessionChanged();
    if (complete_)
        makeSounds();
}

QObject *WordLearningWriteStepModel::avoidance() const { return avoidance_; }

void WordLearningWriteStepModel::setAvoidance(QObject *avoidance)
{
    // An object of another type becomes null, which clears the current controller.
    auto *next = qobject_cast<core::KeyboardAvoidanceController *>(avoidance);
    if (avoidance_ == next)
        return;
    avoidance_ = next;
    // The new controller has not seen the field yet, so watchField() must run again.
    fieldWatched_ = false;
    emit avoidanceChanged();
    if (complete_)
        watchField();
}

void WordLearningWriteStepModel::setField(QQuickItem *field)
{
    if (field_ == field)
        return;
    field_ = field;
    fieldWatched_ = false;
    emit fieldChanged();
    if (complete_)
        watchField();
}

void WordLearningWriteStepModel::watchField()
{
    // Field and controller arrive in either order; whichever comes second gets past this check,
    // and the flag keeps the pair from being watched twice.
    if (disposed_ || fieldWatched_ || !avoidance_ || !field_)
        return;
    avoidance_->watch(field_);
    fieldWatched_ = true;
}

void WordLearningWriteStepModel::makeKeyboard()
{
    auto *scope = container();
    if (keyboard_ || disposed_ || !scope)
        return;
    mode_ = scope->read(core::keyboardModeProvider);
    // The session gets a bare pointer to the mode controller, so mode_ has to be filled first.
    keyboard_ = std::make_unique<core::KeyboardInputSession>(mode_.get());
    emit keyboardChanged();
}

void WordLearningWriteStepModel::makeSounds()
{
    auto *session = qobject_cast<vanto_audio::AudioSession *>(audioSession_.data());
    // Made once: when sounds exist, a later audioSession changes the property but not the sounds.
    if (sounds_ || disposed_ || !session)
        return;
    sounds_ = std::make_unique<SingleWordSpellingAudioSession>(session->shared_from_this());
    connect(sounds_.get(), &SingleWordSpellingAudioSession::playingChanged, this,
            &WordLearningWriteStepModel::wordPlayingChanged);
    // wordPlaying now reads from a new source, so its bindings are asked to look again.
    emit wordPlayingChanged();
}

bool WordLearningWriteStepModel::wordPlaying() const { return sounds_ && sounds_->playing(); }

void WordLearningWriteStepModel::watchAnswer()
{
    auto *scope = container();
    if (disposed_ || !scope)
        return;
    answerKey_ = singleWordSpellingWriteKey(sessionId_);
    // Assigning replaces the subscription to the previous session's answer.
    answerSubscription_ = scope->listen(singleWordSpellingControllerProvider(answerKey_),
                                        [this](const SingleWordSpellingState &next) { answerArrived(next); });
    // Takes over the state the answer already has, without waiting for its next change.
    answerArrived(answerSubscription_.read());
}

void WordLearningWriteStepModel::answerArrived(const SingleWordSpellingState &next)
{
    // Lets the same state arrive twice, by listener and by direct read, with no second signal.
    if (answer_ == next)
        return;
    const bool wanted = panelWanted();
    answer_ = next;
    emit answerChanged();
    if (wanted != panelWanted())
        emit panelWantedChanged();
}

void WordLearningWriteStepModel::keyInput(const QString &key)
{
    auto *spelling = controller();
    if (disposed_ || !spelling || !keyboard_)
        return;
    // The key is applied to the last state received, and the new text comes back through
    // answerArrived().
    spelling->setInputValue(keyboard_->applyKeyInput(key, answer_.inputValue));
}

void WordLearningWriteStepModel::textEdited(const QString &text)
{
    if (auto *spelling = controller(); spelling && !disposed_)
        spelling->setInputValue(text);
}

void WordLearningWriteStepModel::fieldTapped()
{
    auto *spelling = controller();
    if (disposed_ || !spelling)
        return;
    // Editing resumes before the keyboard is requested. The request here is direct, so unlike
    // requestKeyboardIfWanted() it does not look at the judgement.
    spelling->resumeEditing();
    if (keyboard_)
        keyboard_->requestKeyboard();
}

void WordLearningWriteStepModel::confirm()
{
    auto *spelling = controller();
    // busy_ blocks a second confirmation while the success sound is still playing.
    if (busy_ || disposed_ || !spelling)
        return;
    if (spelling->confirm(params_.wordName, params_)) {
        emit rightAnswered();
        // The coroutine can outlast the model, so it gets a QPointer instead of relying on this.
        finishRightAnswer(this);
        return;
    }
    if (sounds_)
        sounds_->playAsset();
    auto *scope = container();
    // Needs both a real word id and the user's option. The request runs on its own and does not
    // hold up the next attempt.
    if (params_.wordsBasicId != 0 && scope && scope->read(singleWordSpellingOptionProvider).addToWrongBook)
        addWrongWord(this, params_.wordsBasicId);
}

QCoro::Task<void> WordLearningWriteStepModel::finishRightAnswer(QPointer<WordLearningWriteStepModel> self)
{
    // A QCoro task runs at once up to its first wait, so self is still alive here; after the wait
    // it has to be checked.
    self->setBusy(true);
    // Also the result when there are no sounds: busy is lowered again and no completion is
    // requested.
    vanto_audio::PlayResult result = vanto_audio::PlayResult::interrupted;
    try {
        if (self->sounds_)
            result = co_await self->sounds_->playSuccess();
    } catch (...) {
        result = vanto_audio::PlayResult::failed;
    }
    if (!self)
        co_return;
    // Moves on only if the sound played to its end and the answer is still right. A tap on the
    // field or a new session id during the sound can have changed it.
    if (result != vanto_audio::PlayResult::completed || self->disposed_ || self->answer_.inputCorrectly != 1) {
        self->setBusy(false);
        co_return;
    }
    if (self->keyboard_)
        self->keyboard_->unfocus();
    emit self->completionRequested();
    // Checked again because a handler of completionRequested may have destroyed the model.
    if (self)
        self->setBusy(false);
}

QCoro::Task<void> WordLearningWriteStepModel::addWrongWord(QPointer<WordLearningWriteStepModel> self,
                                                           qint64 wordsBasicId)
{
    // Fetched before the wait, while self and its key are still those of the word that was judged
    // wrong.
    auto *spelling = self->controller();
    // The answer's state stays alive while the request runs.
    auto keep = self->container()->listen(singleWordSpellingControllerProvider(self->answerKey_),
                                          [](const SingleWordSpellingState &) {});
    const bool taken = co_await spelling->addToWrongWord(wordsBasicId);
    // Shown only once the server took the word.
    if (taken && self && !self->disposed_)
        core::AppToast::show(QString::fromUtf8(kWrongWordAdded));
}

void WordLearningWriteStepModel::tipTapped()
{
    // A tap while the tip shows is ignored, so it does not extend the time.
    if (disposed_ || tipVisible_ || params_.wordName.isEmpty())
        return;
    tipVisible_ = true;
    emit tipVisibleChanged();
    platform::Clock &clock = platform::Clock::instance();
    if (tipTimer_)
        clock.stopTimer(tipTimer_);
    QPointer<WordLearningWriteStepModel> self(this);
    tipTimer_ = clock.startTimer(kTipDuration, [self] {
        if (!self)
            return;
        // The timer has already fired; clearing its id keeps hideTip() from stopping it.
        self->tipTimer_ = 0;
        self->hideTip();
    });
}

void WordLearningWriteStepModel::hideTip()
{
    // Cancels the timer even when the tip is hidden, so an old one cannot cut a later tip short.
    if (tipTimer_) {
        platform::Clock::instance().stopTimer(tipTimer_);
        tipTimer_ = 0;
    }
    if (!tipVisible_)
        return;
    tipVisible_ = false;
    emit tipVisibleChanged();
}

void WordLearningWriteStepModel::playWordVoice()
{
    auto *scope = container();
    if (disposed_ || !sounds_ || !scope)
        return;
    // The accent is read at each play, so a changed setting applies to the next tap.
    const QString url = selectVoice(scope->read(wordAudioTypeControllerProvider), params_.wordVoiceEn,
                                    params_.wordVoiceUs);
    if (!url.isEmpty())
        sounds_->playWord(url);
}

void WordLearningWriteStepModel::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged();
}

QObject *WordLearningWriteStepModel::keyboardSessionObject() const { return keyboard_.get(); }

QObject *WordLearningWriteStepModel::modeControllerObject() const { return mode_.get(); }

void WordLearningWriteStepModel::dispose()
{
    // The destructor calls this too, so a second run must do nothing.
    if (disposed_)
        return;
    // Set before the rest, because hideTip() emits and a handler calling back in must find the
    // step closed.
    disposed_ = true;
    disconnect(pageConnection_);
    hideTip();
    if (avoidance_)
        avoidance_->reset();
    if (keyboard_)
        keyboard_->dispose();
    if (sounds_)
        sounds_->dispose();
    answerSubscription_.close();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_write_step_model.cpp"
