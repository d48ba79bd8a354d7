/*
 * Runs one multiple-choice question: a tap is checked, reported through onAnswer, marked in the
 * state and answered with a sound run as an audio task. A right answer also sets isAdvancing,
 * which blocks taps until sound and pause have completed and onNext is called. If that task ends
 * in any other way, the right mark is taken back and the card can be tapped again. The callbacks
 * may destroy the session, so the code checks for that or does nothing afterwards.
 */
#include "features/wordbook/word_learning/presentation/widgets/practice_step/word_learning_practice_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"

#include <QPointer>
#include <QRandomGenerator>

#include <algorithm>

namespace movra::features::wordbook {

namespace {

constexpr platform::Millis kPracticeAdvancePause{1'000};

vanto_audio::AudioRequest practiceFeedbackRequest(const char *asset)
{
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{QString::fromLatin1(asset)};
    request.purpose = vanto_audio::AudioPurpose::feedback;
    return request;
}

} // namespace

// tasks_ is built from the member session_, not the moved-from parameter; this relies on session_
// being declared before tasks_.
WordLearningPracticeSession::WordLearningPracticeSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                         std::function<void(bool)> onAnswer,
                                                         std::function<void()> onNext,
                                                         std::vector<WordsExercisesResultBean> options,
                                                         QObject *parent)
    : QObject(parent), session_(std::move(session)), onAnswer_(std::move(onAnswer)), onNext_(std::move(onNext)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_))
{
    std::shuffle(options.begin(), options.end(), *QRandomGenerator::global());
    // Sized before the move below empties `options`. From here on statuses[i] belongs to
    // options[i].
    state_.statuses.assign(options.size(), PracticeOptionStatus::idle);
    state_.options = std::move(options);
}

WordLearningPracticeSession::~WordLearningPracticeSession() { dispose(); }

void WordLearningPracticeSession::setState(WordLearningPracticeState next)
{
    // An equal state emits nothing, and after dispose the state is frozen.
    if (disposed_ || next == state_)
        return;
    state_ = std::move(next);
    emit stateChanged();
}

void WordLearningPracticeSession::select(int index)
{
    // The range test must come before statuses[index] is read. A card marked wrong stays refused,
    // since undoAdvance only resets right marks.
    if (disposed_ || state_.isAdvancing || index < 0 || index >= int(state_.options.size())
        || state_.statuses[index] != PracticeOptionStatus::idle)
        return;
    // Once the right card has led on, the word takes no further choice.
    if (std::find(state_.statuses.begin(), state_.statuses.end(), PracticeOptionStatus::correct)
        != state_.statuses.end())
        return;
    // An option without a flag counts as wrong.
    const bool right = state_.options[index].rightFlg.value_or(false);
    QPointer<WordLearningPracticeSession> self(this);
    if (onAnswer_)
        onAnswer_(right);
    if (!self || disposed_)
        return;
    // Copied after the callback, so it starts from the current state. With marks {0, 2, 0}, a
    // right tap on card 0 gives {1, 2, 0} and isAdvancing true in a single stateChanged.
    WordLearningPracticeState next = state_;
    next.statuses[index] = right ? PracticeOptionStatus::correct : PracticeOptionStatus::incorrect;
    next.isAdvancing = right;
    setState(std::move(next));
    runFeedback(right);
}

QCoro::Task<void> WordLearningPracticeSession::runFeedback(bool right)
{
    QPointer<WordLearningPracticeSession> self(this);
    // Captures no `this`, so the body does not depend on the session object outliving the sound.
    auto body = [right](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        co_await task.start(practiceFeedbackRequest(right ? kRightSound : kWrongSound));
        // The pause is part of the task, so an interruption during it also counts as not completed
        // and undoes the advance.
        if (right)
            co_await task.delay(kPracticeAdvancePause);
    };
    const vanto_audio::PlayResult result = co_await tasks_->run(std::move(body));
    // Only the right card's own task undoes its advance: a wrong card's sound
    // cut short by the right card must not take the right mark back.
    if (!self || self->disposed_ || !right)
        co_return;
    if (result != vanto_audio::PlayResult::completed) {
        self->undoAdvance();
        co_return;
    }
    // The right mark stays when isAdvancing is cleared, so select() still refuses every card after
    // the step has moved on.
    WordLearningPracticeState moved = self->state_;
    moved.isAdvancing = false;
    self->setState(std::move(moved));
    if (self->onNext_)
        self->onNext_();
}

void WordLearningPracticeSession::undoAdvance()
{
    if (!state_.isAdvancing)
        return;
    WordLearningPracticeState next = state_;
    // Marks {1, 2, 0} become {0, 2, 0}: the right card is open again, the wrong one is not.
    std::replace(next.statuses.begin(), next.statuses.end(), PracticeOptionStatus::correct,
                 PracticeOptionStatus::idle);
    next.isAdvancing = false;
    setState(std::move(next));
}

void WordLearningPracticeSession::dispose()
{
    if (disposed_)
        return;
    // Set before the tasks are stopped, so a runFeedback that resumes because of the stop neither
    // changes the state nor calls onNext. The destructor's second call returns above.
    disposed_ = true;
    tasks_->dispose();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_practice_session.cpp"
