#pragma once

// The extracurricular listen tab's player: one chapter with one audio or
// video file, the current sentence and word followed from the position,
// the single-sentence loop held by seeking back, the loop mode's action at
// the end of the media, and speed, loop and cover kept in the reading
// settings. The video plays through the engine its view attaches.
//
//   OutsideReadingSession player(audioSession, chapter, onChapterChange);
//   player.attachVideo(engine);          // from the video view
//   co_await player.selectSentence(3);
//   player.dispose();

#include "features/sentence/data/models/outside_reading_beans.h"
#include "features/sentence/data/models/outside_reading_session_state.h"
#include "features/sentence/reading/presentation/reading_content_status.h"

#include "shared/selection/sentence_word_selection_controller.h"
#include "platform/async/clock.h"
#include "platform/async/request_gate.h"
#include "vanto_audio/src/audio/audio_task.h"
#include "vanto_audio/src/scope/internal_stop_guard.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::core {
class VideoEngine;
} // namespace movra::core

namespace movra::vanto_audio {
class AudioSession;
} // namespace movra::vanto_audio

namespace movra::features::sentence {

// Turns a chapter into the player's first state on a worker.
class OutsideReadingLoader
{
public:
    static constexpr const char *kPrepareWorker = "outside-reading.prepare";
    static QCoro::Task<OutsideReadingSessionState> load(BookCatalogueBean chapter);
};

class OutsideReadingSession : public QObject,
                              public shared::SentenceWordSelectionHost,
                              private vanto_audio::InternalStopGuard
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the listen tab")
    Q_PROPERTY(movra::features::sentence::ReadingContentStatus *contentStatus READ contentStatus CONSTANT)
    Q_PROPERTY(movra::shared::SentenceWordSelectionController *wordSelection READ wordSelection CONSTANT)

public:
    using ChapterChange = std::function<void(int loopSelectId)>;

    // The first delay of an audio chapter's autoplay.
    static constexpr int kInitialPlayDelayMs = 120;

    OutsideReadingSession(std::shared_ptr<vanto_audio::AudioSession> session, BookCatalogueBean chapter,
                          ChapterChange onChapterChange, QObject *parent = nullptr);
    ~OutsideReadingSession() override;

    const OutsideReadingSessionState &state() const { return state_; }
    ReadingContentStatus *contentStatus() { return &status_; }
    shared::SentenceWordSelectionController *wordSelection() { return &selection(); }
    bool isDisposed() const { return disposed_; }
    bool isVideo() const { return state_.mediaType == 2; }

    QCoro::Task<void> play();
    QCoro::Task<void> pause();
    QCoro::Task<void> selectSentence(int index);
    QCoro::Task<void> nextSentence();
    QCoro::Task<void> previousSentence();
    QCoro::Task<void> changeSpeed(double speed);
    void changeLoop(int loopSelectId);
    void changeCover(int coverIndex);
    void toggleGrammar();
    void changeTopImage(int index);
    void collapseTopImage();
    void attachVideo(core::VideoEngine *engine);
    QCoro::Task<void> updateContent(BookCatalogueBean chapter);
    void prepareContentPlayback();
    QCoro::Task<void> retryContent();
    void dispose();

signals:
    void stateChanged();

private:
    void setState(OutsideReadingSessionState next);
    QCoro::Task<void> initialize(bool allowAutoPlay);
    QCoro::Task<void> loadInto(platform::RequestGate::Token generation, std::optional<vanto_audio::AudioTask> task,
                               bool readStoredSettings);
    void scheduleInitialPlay(vanto_audio::AudioTask task);
    QCoro::Task<void> runInitialPlay(vanto_audio::AudioTask task);
    QCoro::Task<void> startPlay(std::optional<qint64> fromMs);
    QCoro::Task<void> runPlay(vanto_audio::AudioTask task, QCoro::Task<void> stopping, qint64 startMs);
    QCoro::Task<void> stopInternallyWithVideo();
    void onPositionChanged(qint64 positionMs, bool allowPaused);
    void onCompleted(bool videoEnded);
    QCoro::Task<void> replayAfterEnd();
    void onSessionStopped();
    void onVideoChanged();
    QCoro::Task<void> seek(qint64 positionMs);
    qint64 sentenceStartMs(int index) const;
    void moveCursorToStart();

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    ChapterChange onChapterChange_;
    BookCatalogueBean chapter_;
    OutsideReadingSessionState state_;
    ReadingContentStatus status_;
    platform::RequestGate gate_;
    std::optional<vanto_audio::AudioTask> preparedTask_;
    std::optional<vanto_audio::AudioTask> playTask_;
    QPointer<core::VideoEngine> engine_;
    QMetaObject::Connection engineConnection_;
    QMetaObject::Connection positions_;
    QMetaObject::Connection processing_;
    quint64 stopListener_ = 0;
    quint64 stopGeneration_ = 0;
    bool completionHandled_ = false;
    bool stopped_ = false;
    bool settingsTouched_ = false;
    bool disposed_ = false;
};

// The sleep timer of the reading lesson page: round(hours × 60) minutes on
// the process clock; the same text again keeps what runs.
class ReadingSleepTimer
{
public:
    explicit ReadingSleepTimer(std::function<void()> onFire);
    ~ReadingSleepTimer();
    ReadingSleepTimer(const ReadingSleepTimer &) = delete;
    ReadingSleepTimer &operator=(const ReadingSleepTimer &) = delete;

    void update(const QString &hoursText);
    bool isRunning() const;
    void dispose();

private:
    std::function<void()> onFire_;
    std::optional<QString> lastText_;
    platform::Clock *clock_ = nullptr;
    platform::Clock::TimerId timer_ = 0;
};

} // namespace movra::features::sentence
