/*
 * Connects a QML step to one practice session, created once the component is complete and an audio
 * session is present, whichever comes last. From then on the practice's callbacks and its change
 * signal come out as this object's signals, and taps are passed down to it. The option cards are
 * rebuilt from the practice's state on each read, so stateChanged is what makes QML read them
 * again. Until the practice exists the list is empty and taps do nothing.
 */
#include "features/wordbook/word_learning/presentation/widgets/practice_step/word_learning_practice_step_model.h"

#include "features/wordbook/word_learning/presentation/widgets/practice_step/word_learning_practice_session.h"
#include "features/wordbook/word_learning/presentation/widgets/word_learning_word_map.h"

#include "platform/json/json.h"
#include "vanto_audio/src/audio/audio_runtime.h"

namespace movra::features::wordbook {

namespace {

// A map that yields no bean and a bean without options both give an empty list.
std::vector<WordsExercisesResultBean> practiceOptionsOf(const QVariantMap &word)
{
    const auto bean = wordLearningWordFromMap(word);
    return bean ? bean->optionsList.value_or(std::vector<WordsExercisesResultBean>{})
                : std::vector<WordsExercisesResultBean>{};
}

} // namespace

WordLearningPracticeStepModel::WordLearningPracticeStepModel(QObject *parent) : QObject(parent) {}

WordLearningPracticeStepModel::~WordLearningPracticeStepModel()
{
    // The practice's callbacks hold a raw `this`; disposing stops pending feedback from calling
    // them during teardown.
    if (practice_)
        practice_->dispose();
}

void WordLearningPracticeStepModel::componentComplete()
{
    // QML has assigned the initial properties by now, so word_ is set before its options are read.
    complete_ = true;
    makeSession();
}

void WordLearningPracticeStepModel::setWord(const QVariantMap &word)
{
    if (word_ == word)
        return;
    // Only stored: a practice that already exists keeps the options it was built with.
    word_ = word;
    emit wordChanged();
}

void WordLearningPracticeStepModel::setAudioSession(QObject *session)
{
    if (audioSession_ == session)
        return;
    audioSession_ = session;
    emit audioSessionChanged();
    // Before completion the word may still be unset, so creation waits for componentComplete; an
    // audio session that arrives later is picked up here.
    if (complete_)
        makeSession();
}

void WordLearningPracticeStepModel::makeSession()
{
    auto *session = qobject_cast<vanto_audio::AudioSession *>(audioSession_.data());
    if (practice_ || !session)
        return;
    // shared_from_this turns the raw property pointer into shared ownership, so the practice keeps
    // its audio session alive.
    practice_ = std::make_unique<WordLearningPracticeSession>(
        session->shared_from_this(), [this](bool right) { emit answered(right); }, [this] { emit nextRequested(); },
        practiceOptionsOf(word_));
    connect(practice_.get(), &WordLearningPracticeSession::stateChanged, this,
            &WordLearningPracticeStepModel::stateChanged);
    // The practice fills its state in its constructor without a signal, so the change from no
    // cards to cards is announced here.
    emit stateChanged();
}

QString WordLearningPracticeStepModel::optionText(const QVariantMap &option)
{
    // A missing key converts to an empty list, which leads to the name below.
    const QStringList chinese = option.value(QStringLiteral("chinese")).toStringList();
    if (!chinese.isEmpty())
        return chinese.join(QStringLiteral("  "));
    return option.value(QStringLiteral("name")).toString();
}

QVariantList WordLearningPracticeStepModel::options() const
{
    QVariantList shown;
    if (!practice_)
        return shown;
    const WordLearningPracticeState &state = practice_->state();
    for (std::size_t i = 0; i < state.options.size(); ++i) {
        // The mark is the enum's ordinal, so reordering PracticeOptionStatus would change what QML
        // receives.
        shown << QVariantMap{{QStringLiteral("text"), optionText(state.options[i].toVariantMap())},
                             {QStringLiteral("mark"), int(state.statuses[i])}};
    }
    return shown;
}

bool WordLearningPracticeStepModel::isAdvancing() const { return practice_ && practice_->state().isAdvancing; }

void WordLearningPracticeStepModel::select(int index)
{
    if (practice_)
        practice_->select(index);
}

} // namespace movra::features::wordbook

#include "moc_word_learning_practice_step_model.cpp"
