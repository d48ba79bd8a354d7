/*
 * Runs the word-choice view of a deep review pass: it mirrors the controller's value for the view,
 * reads each word aloud, and answers a tap with a sound before moving on. When the words run out,
 * it hands over through the hooks, either to re-learning the missed words or to the next group.
 * Sounds are awaited in coroutines that can resume after a newer tap, after dispose or after the
 * step is destroyed. For that reason they check a QPointer, disposed_ and, for answers, the
 * counter answer_ before touching the step again.
 */
#include "features/wordbook/deep_review/english_chinese_selection_step.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "features/wordbook/deep_review/feedback_request.h"

#include "core/network/network_error_texts.h"
#include "platform/state/container.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"

#include <QPointer>

#include <utility>

namespace movra::features::wordbook::deep_review::word_choice {

EnglishChineseSelectionStep::EnglishChineseSelectionStep(platform::Container &container,
                                                         EnglishChineseSelectionParams params,
                                                         std::shared_ptr<vanto_audio::AudioSession> session,
                                                         DeepReviewStepHooks hooks, QObject *parent)
    : QObject(parent), container_(container), params_(std::move(params)), session_(std::move(session)),
      hooks_(std::move(hooks))
{
    subscription_ = container_.listen(englishChineseSelectionControllerProvider(params_),
                                      [this](const platform::AsyncValue<EnglishChineseSelectionState> &value) {
                                          arrived(value);
                                      });
    // Takes the present value at once, so the step does not depend on a later change to show data
    // that is already there.
    arrived(subscription_.read());
}

EnglishChineseSelectionStep::~EnglishChineseSelectionStep() { dispose(); }

std::optional<EnglishChineseSelectionState> EnglishChineseSelectionStep::shown() const
{
    if (!value_.hasValue())
        return std::nullopt;
    return value_.value();
}

QString EnglishChineseSelectionStep::body() const
{
    // A value is checked before an error, so one that carries both still shows its words.
    if (value_.hasValue())
        return value_.value().list.empty() ? QStringLiteral("empty") : QStringLiteral("word");
    return value_.hasError() ? QStringLiteral("error") : QStringLiteral("loading");
}

QString EnglishChineseSelectionStep::errorMessage() const
{
    return value_.hasError() ? core::userFacingErrorMessage(value_.error()) : QString();
}

QString EnglishChineseSelectionStep::word() const
{
    // shown returns a copy and the word pointer leads into it, so the copy must stay in a local
    // while the pointer is used.
    const auto now = shown();
    const UserBookWordsStudyItemBean *shownWord = now ? now->currentWord() : nullptr;
    return shownWord ? shownWord->name.value_or(QString()) : QString();
}

QString EnglishChineseSelectionStep::letter() const
{
    const auto now = shown();
    const UserBookWordsStudyItemBean *shownWord = now ? now->currentWord() : nullptr;
    return shownWord ? shownWord->letter.value_or(QString()) : QString();
}

QVariantList EnglishChineseSelectionStep::options() const
{
    QVariantList views;
    const auto now = shown();
    const UserBookWordsStudyItemBean *shownWord = now ? now->currentWord() : nullptr;
    if (!shownWord)
        return views;
    int index = 0;
    for (const auto &option : shownWord->optionsList.value_or(std::vector<WordsExercisesResultBean>{})) {
        // The position in the list is the key of the mark, and the same index comes back in
        // selectOption.
        const int mark = now->markOf(index++);
        views << QVariantMap{{QStringLiteral("text"), optionText(option, mark)}, {QStringLiteral("mark"), mark}};
    }
    return views;
}

EnglishChineseSelectionController *EnglishChineseSelectionStep::controller() const
{
    // Gives null once the step is disposed or no longer listening, so callers have to check the
    // result.
    if (disposed_ || !subscription_.isActive())
        return nullptr;
    return &container_.read(englishChineseSelectionControllerProvider(params_).notifier());
}

void EnglishChineseSelectionStep::arrived(const platform::AsyncValue<EnglishChineseSelectionState> &value)
{
    if (disposed_)
        return;
    value_ = value;
    // Worked out before hadData_ is updated, or it could never be true.
    const bool firstData = value.hasValue() && !value.isLoading() && !hadData_;
    // A value without data resets this, so the data that follows counts as first again and its
    // word is read aloud.
    hadData_ = value.hasValue();
    emit stateChanged();
    if (!firstData)
        return;
    // After the listeners of this change have run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The state is fetched again because it may have changed while the call was queued. Qt
            // drops the call if the step is destroyed first.
            const auto now = shown();
            if (!now || disposed_)
                return;
            // An empty pass has no missed words either, so this asks for the next group.
            if (now->list.empty())
                handOver(*now);
            else
                readWord();
        },
        Qt::QueuedConnection);
}

// Callers drop the returned task. A QCoro task starts at once and runs on without its handle,
// which is why the end of the playback has to check that the step still exists.
QCoro::Task<void> EnglishChineseSelectionStep::readWord()
{
    const auto now = shown();
    const UserBookWordsStudyItemBean *word = now ? now->currentWord() : nullptr;
    if (!word || !session_ || disposed_)
        co_return;
    const WordAudioType type = container_.read(wordAudioTypeControllerProvider);
    const QString address = selectVoice(type, word->voiceEn, word->voice);
    if (address.isEmpty())
        co_return;
    setPlaying(1);
    // Taken before the wait, since the step can be destroyed while the clip plays and `this` would
    // then dangle.
    const QPointer<EnglishChineseSelectionStep> self(this);
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{address};
    request.purpose = vanto_audio::AudioPurpose::word;
    auto playing = session_->playRequestAndWait(std::move(request));
    co_await std::move(playing);
    if (self && !self->disposed_)
        self->setPlaying(0);
}

QCoro::Task<void> EnglishChineseSelectionStep::selectOption(int index)
{
    EnglishChineseSelectionController *owner = controller();
    const auto now = shown();
    const UserBookWordsStudyItemBean *word = now ? now->currentWord() : nullptr;
    // A copy of the options, so the one passed to the controller stays valid when the controller
    // replaces its state.
    const auto options = word ? word->optionsList.value_or(std::vector<WordsExercisesResultBean>{})
                              : std::vector<WordsExercisesResultBean>{};
    if (!owner || index < 0 || index >= static_cast<int>(options.size()))
        co_return;
    const EnglishSelectionResult result = owner->selectOption(index, options[static_cast<std::size_t>(index)]);
    // A tap after the right answer stops here, before answer_ changes, so the move already under
    // way still happens.
    if (result.action == EnglishSelectionAction::none)
        co_return;
    // Numbers this answer. If a wrong tap takes 4 and a right tap during its wait takes 5, the
    // first coroutine finds 5 on resuming and leaves the move to the second.
    const quint64 mine = ++answer_;
    const QPointer<EnglishChineseSelectionStep> self(this);
    if (result.action == EnglishSelectionAction::wrong) {
        if (session_) {
            // The lambda captures nothing. Captures live in the lambda object and not in the
            // coroutine's frame, so they could be gone after a suspension.
            auto running = session_->runSequence([](vanto_audio::AudioTask task) -> QCoro::Task<void> {
                try {
                    auto starting = task.start(feedbackRequest(kWrongSound));
                    co_await std::move(starting);
                } catch (const std::runtime_error &) {
                    // A clip that fails does not hold the move.
                }
                auto waiting = task.delay(kWrongWait);
                co_await std::move(waiting);
            });
            co_await std::move(running);
        }
    } else {
        // The hooks run before the sound, so the result is reported even if the step is disposed
        // while the sound plays. A word that was missed first reports progress but is not added as
        // a review word.
        if (result.firstAnswer && hooks_.addReviewWord)
            hooks_.addReviewWord(result.wordId);
        if (hooks_.progressChange)
            hooks_.progressChange(kRightChoice, result.wordId);
        if (session_) {
            auto running = session_->runSequence([](vanto_audio::AudioTask task) -> QCoro::Task<void> {
                auto playing = task.play(feedbackRequest(kRightSound));
                co_await std::move(playing);
            });
            co_await std::move(running);
        }
    }
    // Reached after a wrong answer too: unless a newer tap took over, the pass moves on and the
    // word stays in the error list. Without a session there is no wait and the move follows at
    // once.
    if (self && !self->disposed_ && self->answer_ == mine)
        self->advance();
}

void EnglishChineseSelectionStep::advance()
{
    EnglishChineseSelectionController *owner = controller();
    if (!owner)
        return;
    if (owner->next()) {
        // The controller leaves its state alone at the end of the pass, so the full error list is
        // still here.
        if (const auto now = shown())
            handOver(*now);
        return;
    }
    readWord();
}

void EnglishChineseSelectionStep::handOver(const EnglishChineseSelectionState &state)
{
    if (handedOver_ || disposed_)
        return;
    // Set before a hook runs, so a call that comes back in during the hook cannot hand over twice.
    handedOver_ = true;
    // If words 7 and 9 were missed, the re-learn step gets both ids with the entry type
    // wordChoice, which makes passIds pick this list. With none missed, the group is over.
    if (!state.wordsErrorList.empty()) {
        if (hooks_.changeNextStep)
            hooks_.changeNextStep(kRelearnStep, {.enterType = DeepReviewEntryType::wordChoice,
                                                 .englishChineseSelectionWordsErrorIds = state.wordsErrorList});
    } else if (hooks_.changeNextGroup) {
        hooks_.changeNextGroup();
    }
}

void EnglishChineseSelectionStep::retry()
{
    if (EnglishChineseSelectionController *owner = controller())
        owner->refresh();
}

void EnglishChineseSelectionStep::setPlaying(int playing)
{
    // The view is told only of real changes, not of a repeated value.
    if (playing_ == playing)
        return;
    playing_ = playing;
    emit playingChanged();
}

void EnglishChineseSelectionStep::dispose()
{
    if (disposed_)
        return;
    // Set first, so whatever the following lines set off already finds the step closed. The
    // destructor calls this as well, and a second call does nothing.
    disposed_ = true;
    // Makes a pending answer stale, so it does not advance when its sound ends.
    ++answer_;
    subscription_ = {};
    if (session_)
        session_->stopPlayback();
}

} // namespace movra::features::wordbook::deep_review::word_choice
