#pragma once

// The practise step's logic for one word: the word's options in a random
// order drawn once, one mark per option, and the advance after a right
// answer (the ding, then after 1 s the next step). Each option is chosen
// once; an advance that is interrupted (the step's audio stopped) or whose
// ding cannot start gives the right card back, the wrong marks stay.
//
//   WordLearningPracticeSession practice(session, onAnswer, onNext, word.optionsList);
//   connect(&practice, &WordLearningPracticeSession::stateChanged, ...);
//   practice.select(i);

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace movra::vanto_audio {
class AudioSession;
class AudioTaskController;
} // namespace movra::vanto_audio

namespace movra::features::wordbook {

// The ordinal is the mark of the option card: 0 plain, 1 right, 2 wrong.
enum class PracticeOptionStatus { idle, correct, incorrect };

struct WordLearningPracticeState
{
    std::vector<WordsExercisesResultBean> options;
    std::vector<PracticeOptionStatus> statuses;
    // From a right answer until the step moves on or the advance is undone.
    bool isAdvancing = false;

    bool operator==(const WordLearningPracticeState &) const = default;
};

class WordLearningPracticeSession : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kRightSound = "assets/mp3/ding.mp3";
    static constexpr const char *kWrongSound = "assets/mp3/failure.mp3";

    WordLearningPracticeSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                std::function<void(bool right)> onAnswer, std::function<void()> onNext,
                                std::vector<WordsExercisesResultBean> options, QObject *parent = nullptr);
    ~WordLearningPracticeSession() override;

    const WordLearningPracticeState &state() const { return state_; }
    bool isDisposed() const { return disposed_; }

    // The pupil tapped option `index`.
    void select(int index);
    void dispose();

signals:
    void stateChanged();

private:
    void setState(WordLearningPracticeState next);
    QCoro::Task<void> runFeedback(bool right);
    void undoAdvance();

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::function<void(bool)> onAnswer_;
    std::function<void()> onNext_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    WordLearningPracticeState state_;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
