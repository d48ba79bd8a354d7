#pragma once

// The text page's player: one sentence's audio at a time on the page's
// audio session, the page / sentence / word cursor that follows the
// playback position, and at each sentence end what plays next by the loop
// mode (1 whole book, 2 unit, 3 random page, 4 single sentence, 5 single
// page). Every play, page change and stop is a new audio task, so only the
// latest request plays; the player's own stops are told from stops from
// outside. Speed and loop mode are not stored.
//
//   LectureTextPlaybackSession player(audioSession, loadPage, advanceUnit, completeReadTask);
//   player.configure(content);
//   player.playFirstSentence();
//   player.dispose();

#include "features/sentence/data/models/lecture_text_details_state.h"

#include "shared/selection/sentence_word_selection_controller.h"
#include "vanto_audio/src/audio/audio_request.h"
#include "vanto_audio/src/audio/audio_task.h"
#include "vanto_audio/src/scope/internal_stop_guard.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::vanto_audio {
class AudioSession;
} // namespace movra::vanto_audio

namespace movra::features::sentence {

// What the page hands the player: each page's id (maybe none) and its
// sentences (empty while not loaded), in page order.
struct LectureTextPlaybackContent
{
    std::vector<std::optional<qint64>> pageIds;
    std::vector<SentenceList> pages;

    static LectureTextPlaybackContent of(const LectureTextDetailsState &state);
};

// Stopped is neither playing nor paused. No value equality: every change
// is told.
struct LectureTextPlaybackState
{
    bool isPlaying = false;
    bool isPaused = false;
    int speedIndex = 2;
    int loopSelectId = 1;
};

class LectureTextPlaybackSession : public QObject,
                                   public shared::SentenceWordSelectionHost,
                                   private vanto_audio::InternalStopGuard
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the text page")
    Q_PROPERTY(bool playing READ isPlaying NOTIFY stateChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY stateChanged)
    Q_PROPERTY(int speedIndex READ speedIndex NOTIFY stateChanged)
    Q_PROPERTY(int loopSelectId READ loopSelectId NOTIFY stateChanged)

public:
    using Content = LectureTextPlaybackContent;
    // A page's sentences once loaded; none when there is nothing to show.
    using LoadPage = std::function<QCoro::Task<std::optional<Content>>(int pageIndex)>;
    using AdvanceUnit = std::function<QCoro::Task<std::optional<Content>>()>;
    using CompleteReadTask = std::function<void()>;
    // (page count, current page) -> another page.
    using RandomPage = std::function<int(int pageCount, int currentPage)>;

    static constexpr int kSpeedCount = 5;
    static constexpr int kLoopBook = 1;
    static constexpr int kLoopUnit = 2;
    static constexpr int kLoopRandom = 3;
    static constexpr int kLoopSentence = 4;
    static constexpr int kLoopPage = 5;

    LectureTextPlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session, LoadPage loadPage,
                               AdvanceUnit advanceUnit, CompleteReadTask completeReadTask,
                               RandomPage randomPage = {}, QObject *parent = nullptr);
    ~LectureTextPlaybackSession() override;

    const LectureTextPlaybackState &state() const { return state_; }
    bool isPlaying() const { return state_.isPlaying; }
    bool isPaused() const { return state_.isPaused; }
    int speedIndex() const { return state_.speedIndex; }
    int loopSelectId() const { return state_.loopSelectId; }
    double speed() const;
    bool isDisposed() const { return disposed_; }

    void configure(const Content &content, bool resetSelection = false);
    bool hasContent() const;
    Q_INVOKABLE void playFirstSentence();
    // Resumes a paused sentence, otherwise plays the current one from its start.
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void stopAudio();
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // Plays that sentence once, then waits paused at its start.
    Q_INVOKABLE void clickSentence(int index);
    // From its first sentence, loading it first when it has none.
    Q_INVOKABLE void selectPage(int index);
    Q_INVOKABLE void setSpeedIndex(int index);
    Q_INVOKABLE void setLoopSelectId(int id);
    void dispose();

    // A uniformly drawn page other than the current one; 0 for one page.
    static int randomOtherPage(int pageCount, int currentPage);

signals:
    void stateChanged();
    // A page load or the move to the next unit failed; the player stays
    // stopped. Empty when the failure was already shown.
    void loadFailed(const QString &message);

private:
    void setState(LectureTextPlaybackState next);
    void setStopped();
    const SentenceList *cursorSentences() const;
    void playCurrent(std::optional<platform::Millis> from = std::nullopt);
    QCoro::Task<void> runStart(vanto_audio::AudioTask task, QCoro::Task<void> stopping,
                               vanto_audio::AudioRequest request);
    QCoro::Task<void> runSelectPage(vanto_audio::AudioTask task, QCoro::Task<void> stopping, int index);
    QCoro::Task<void> runAdvanceUnit(vanto_audio::AudioTask task);
    QCoro::Task<void> seekAndPause();
    void report(std::exception_ptr failure);
    bool isCurrent(const vanto_audio::AudioTask &task) const;
    void syncPosition(qint64 positionMs);
    void onSentenceEnd();
    void onStoppedFromOutside();

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    // The task of the latest play, page change or stop.
    std::optional<vanto_audio::AudioTask> current_;
    LoadPage loadPage_;
    AdvanceUnit advanceUnit_;
    CompleteReadTask completeReadTask_;
    RandomPage randomPage_;
    std::vector<std::optional<qint64>> pageIds_;
    std::vector<SentenceList> pages_;
    LectureTextPlaybackState state_;
    quint64 stopListener_ = 0;
    QMetaObject::Connection positions_;
    QMetaObject::Connection processing_;
    bool tapped_ = false;
    // Where a paused sentence goes on: its start after a tapped one.
    std::optional<platform::Millis> resumeAt_;
    bool disposed_ = false;
};

} // namespace movra::features::sentence
