#pragma once

// The dialogue tab's player: the current sentence's audio on the tab's
// audio session, the word highlight that follows the position, the next
// sentence by itself (the first again after the last, once telling the end
// of the book), the single-sentence loop, pause and resume at the word last
// reached, the speed, and an automatic start when a book's sentences
// arrive. Speed and loop live in the stored menu setting. Stops of its own
// are told from stops from outside, which forget the resume point.
//
//   ReadingTabAudioSession player(session, sentences, currentIndex, selectIndex, endOfBook);
//   player.updateSentences(state.sentences);   // plays once they arrive
//   player.dispose();

#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"

#include "shared/selection/sentence_word_selection_controller.h"
#include "vanto_audio/src/audio/audio_task.h"
#include "vanto_audio/src/scope/internal_stop_guard.h"

#include <QMetaObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::vanto_audio {
class AudioSession;
} // namespace movra::vanto_audio

namespace movra::features::sentence::ai_speaking_detail {

struct ReadingTabAudioState
{
    bool playing = false;
    int speedIndex = 2;
    bool singleSentenceLoop = false;
    // Where the highlighted word last changed, in ms.
    double currentAudioTime = 0;
    int pausedSelectIndex = -1;
    double pausedPosition = 0;
    bool operator==(const ReadingTabAudioState &) const = default;
};

class ReadingTabAudioSession : public QObject,
                               public shared::SentenceWordSelectionHost,
                               private vanto_audio::InternalStopGuard
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dialogue tab")
    Q_PROPERTY(bool playing READ isPlaying NOTIFY stateChanged)
    Q_PROPERTY(int speedIndex READ speedIndex NOTIFY stateChanged)
    Q_PROPERTY(bool singleSentenceLoop READ singleSentenceLoop NOTIFY stateChanged)
    Q_PROPERTY(movra::shared::SentenceWordSelectionController *wordSelection READ wordSelection CONSTANT)

public:
    using Sentences = std::vector<SceneBookSentenceItemBean>;
    using SentenceList = std::function<Sentences()>;
    using CurrentIndex = std::function<int()>;
    using SelectIndex = std::function<void(int)>;
    using EndOfBook = std::function<void()>;

    static constexpr int kLoopOn = 4;
    static constexpr int kLoopOff = 1;

    ReadingTabAudioSession(std::shared_ptr<vanto_audio::AudioSession> session, SentenceList sentences,
                           CurrentIndex currentIndex, SelectIndex selectIndex, EndOfBook endOfBook,
                           QObject *parent = nullptr);
    ~ReadingTabAudioSession() override;

    const ReadingTabAudioState &state() const { return state_; }
    bool isPlaying() const { return state_.playing; }
    int speedIndex() const { return state_.speedIndex; }
    bool singleSentenceLoop() const { return state_.singleSentenceLoop; }
    double speed() const;
    bool isDisposed() const { return disposed_; }
    shared::SentenceWordSelectionController *wordSelection() { return &selection(); }

    void updateSentences(const Sentences &sentences);
    Q_INVOKABLE void play();
    // Pauses, remembering the sentence and where its highlight last moved.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void playFromStart();
    Q_INVOKABLE void changeSpeed(int index);
    Q_INVOKABLE void toggleLoop(bool on);
    Q_INVOKABLE void resetForNewBook();
    void dispose();

signals:
    void stateChanged();

private:
    void setState(const ReadingTabAudioState &next);
    void beginAutoPlay();
    void cancelAutoPlay();
    QCoro::Task<void> runAutoPlay(vanto_audio::AudioTask task);
    QCoro::Task<void> runPlay(vanto_audio::AudioTask task, QCoro::Task<void> stopping,
                              std::optional<qint64> from, QString address);
    void restoreSettings();
    void onAudioTimeUpdate(qint64 positionMs);
    void onAudioPlayEnd();
    void onSessionStopped();
    bool isCurrent(const vanto_audio::AudioTask &task) const;

    std::shared_ptr<vanto_audio::AudioSession> session_;
    SentenceList sentences_;
    CurrentIndex currentIndex_;
    SelectIndex selectIndex_;
    EndOfBook endOfBook_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    std::optional<vanto_audio::AudioTask> pendingAutoPlay_;
    std::optional<vanto_audio::AudioTask> current_;
    std::optional<Sentences> lastSentences_;
    ReadingTabAudioState state_;
    quint64 stopListener_ = 0;
    QMetaObject::Connection positions_;
    QMetaObject::Connection processing_;
    bool disposed_ = false;
};

} // namespace movra::features::sentence::ai_speaking_detail
