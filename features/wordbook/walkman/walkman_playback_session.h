#pragma once

// The walkman's player on the page's audio session: an endless loop over
// the playlist (each word as its sequence of word, syllable pieces,
// letters, translation and sentence with the settings' pauses, repeated
// repeatCount times), and one-shot plays of the word or its sentence.
// Every run is one task of its own task controller; starting anything
// cancels what runs, and any stop of the audio session (also from outside)
// ends the loop idle on the same word. Nothing resumes by itself.
//
//   WalkmanPlaybackSession player(page.audioSession());
//   player.configure(state.audioType, state.option, state.playList);
//   player.playCurrent();                       // not awaited by views
//   player.dispose();                           // before the page goes

#include "features/wordbook/walkman/walkman_option.h"
#include "features/wordbook/walkman/walkman_playback_state.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "platform/async/clock.h"
#include "vanto_audio/src/audio/audio_request.h"

#include <QObject>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::vanto_audio {
class AudioSession;
class AudioTask;
class AudioTaskController;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::walkman {

class WalkmanPlaybackSession : public QObject
{
    Q_OBJECT

public:
    // The fixed pause between two passes of one word.
    static constexpr platform::Millis kRepeatPause{2000};

    explicit WalkmanPlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent = nullptr);
    ~WalkmanPlaybackSession() override;

    const WalkmanPlaybackState &state() const { return state_; }
    bool isDisposed() const { return disposed_; }

    // New data of the page; an equal playlist keeps a running loop going.
    void configure(WordAudioType accent, WalkmanOption option, std::vector<BookWordsWalkmanItemBean> playlist);
    void clearPlaylist();
    // The loop from the current word's first phase and pass 1.
    QCoro::Task<void> playCurrent();
    QCoro::Task<void> next();
    QCoro::Task<void> previous();
    QCoro::Task<void> selectIndex(int index);
    QCoro::Task<void> stop();
    // A choice of WalkmanPlayTimes (0..2): stops, then shows the new count.
    void setRepeatCount(int choice);
    // One-shot plays, ending idle; the loop is not resumed.
    QCoro::Task<void> playWord();
    QCoro::Task<void> playSentence();
    void dispose();

    // The letters spoken for a word: lower case, without blanks and
    // apostrophes.
    static QStringList letters(const QString &wordName);
    // The bundled clip of a letter; none for a character we ship no clip
    // for (a to z, 0 to 9 and "-" only).
    static std::optional<QString> letterClip(const QString &letter);

signals:
    void stateChanged();

private:
    struct Changes
    {
        std::optional<int> currentIndex;
        std::optional<int> repeatCount;
        std::optional<int> currentRepeat;
        std::optional<WalkmanPlaybackMode> mode;
        std::optional<WalkmanPlaybackPhase> phase;
        std::optional<int> currentSyllableIndex;
        std::optional<int> currentLetterIndex;
    };
    using Request = std::optional<vanto_audio::AudioRequest>;

    void publish(const Changes &changes);
    void resetToIdle();
    bool isCurrent(const vanto_audio::AudioTask &task) const;
    void resetIfCurrent(const vanto_audio::AudioTask &task);

    QCoro::Task<vanto_audio::AudioTask> prepare(WalkmanPlaybackMode mode, std::optional<int> index);
    QCoro::Task<void> startAutomatic(int index);
    QCoro::Task<void> changeIndex(int step);
    QCoro::Task<void> runAutomatic(vanto_audio::AudioTask task);
    QCoro::Task<bool> playCurrentSequence(vanto_audio::AudioTask task);
    QCoro::Task<bool> play(Request request, WalkmanPlaybackPhase phase, vanto_audio::AudioTask task);
    QCoro::Task<bool> playUrl(Request request, vanto_audio::AudioTask task);
    QCoro::Task<bool> wait(platform::Millis duration, vanto_audio::AudioTask task);
    QCoro::Task<bool> waitOptionDelay(vanto_audio::AudioTask task);
    QCoro::Task<void> runManual(WalkmanPlaybackMode mode);
    void onAudioStopped();

    Request requestOf(const std::optional<QString> &address, vanto_audio::AudioPurpose purpose) const;
    Request wordRequest() const;
    Request sentenceRequest() const;
    Request translationRequest() const;
    Request pieceRequest(int piece) const;
    Request letterRequest(const QString &letter) const;

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    quint64 stopListener_ = 0;
    std::vector<BookWordsWalkmanItemBean> playlist_;
    WalkmanOption option_;
    WordAudioType accent_ = WordAudioType::en;
    WalkmanPlaybackState state_;
    // Clips played and pauses waited, to notice a loop that sounds nothing.
    quint64 steps_ = 0;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::walkman
