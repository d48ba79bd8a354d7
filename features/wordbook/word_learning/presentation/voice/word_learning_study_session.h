#pragma once

// The learn step's audio sequencer: the word, its syllables, its letter
// groups and single letter and phonetic-symbol sounds, played on the step's
// audio session through the sequencer's own task controller (the newest
// sequence wins), with a small playback state for the views' highlight and
// speaker icon. Clips follow each other without a pause.
//
//   WordLearningStudySession study(session);
//   connect(&study, &WordLearningStudySession::stateChanged, ...);
//   study.playStudy(pageState);          // fire and forget, or co_await
//   study.dispose();                     // with the owner

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::vanto_audio {
class AudioSession;
class AudioTask;
class AudioTaskController;
} // namespace movra::vanto_audio

namespace movra::features::wordbook {

class WordLearningState;

// What the syllable view shows.
enum class WordLearningSyllableStage { wholeWord, syllables, endingWholeWord };

struct WordLearningStudyPlaybackState
{
    // The whole-word recording is sounding.
    bool playingWord = false;
    // [syllable index, group index] of the sounding letter group; [-1, -1] when none.
    std::array<int, 2> currentPlay{-1, -1};
    // The sounding syllable piece; -1 when none.
    int playingSyllable = -1;
    WordLearningSyllableStage stage = WordLearningSyllableStage::wholeWord;

    bool operator==(const WordLearningStudyPlaybackState &) const = default;
};

class WordLearningStudySession : public QObject
{
    Q_OBJECT

public:
    // Maps a clip index to its [syllable, group] pair; none keeps the pair.
    using LetterPosition = std::function<std::optional<std::array<int, 2>>(int clip)>;

    explicit WordLearningStudySession(std::shared_ptr<vanto_audio::AudioSession> session,
                                      bool autoPlaySyllables = true, QObject *parent = nullptr);
    ~WordLearningStudySession() override;

    const WordLearningStudyPlaybackState &state() const { return state_; }
    bool autoPlaySyllables() const { return autoPlaySyllables_; }
    bool isDisposed() const { return disposed_; }

    // The automatic study of the page's selected word, by the content that
    // resolveStudyContent gives (word_learning_study_content.cpp).
    QCoro::Task<void> playStudy(const WordLearningState &pageState);
    // Letter sounds (names of "man" voice clips) in order, then the word.
    QCoro::Task<void> playLetters(LetterPosition position, std::vector<std::optional<QString>> clips,
                                  std::optional<QString> wordAddress);
    QCoro::Task<void> playWord(QString address);
    QCoro::Task<void> playSyllable(std::optional<QString> address, int index);
    QCoro::Task<void> playIpa(QString symbolFile);
    QCoro::Task<void> playSingleLetter(std::optional<QString> letterSymbolFile);
    // Ignored after dispose; a running sequence keeps the value it began with.
    void setAutoPlaySyllables(bool value);
    // Cuts the running sequence, clears the highlight and stops the session.
    QCoro::Task<void> interrupt();
    void dispose();

signals:
    // On every write, also of an equal state.
    void stateChanged();

private:
    using Edit = std::function<void(WordLearningStudyPlaybackState &)>;
    using Body = std::function<QCoro::Task<void>(vanto_audio::AudioTask)>;

    void set(const Edit &edit);
    void clearHighlight();
    QCoro::Task<void> run(Body body);
    // The word, then (with auto-play) its syllables and the word again;
    // syllableMode shows the split from the start and always plays them.
    QCoro::Task<void> playSyllables(QString wordAddress, std::vector<std::optional<QString>> clips,
                                    bool syllableMode);
    void handleStopped();

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    quint64 stopListener_ = 0;
    WordLearningStudyPlaybackState state_;
    bool autoPlaySyllables_ = true;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
