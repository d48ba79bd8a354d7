#pragma once

// The course-text listen tab's player: the unit's pages as one sentence
// list, one audio file per sentence played from its start, the interval
// between sentences waited inside the play task (whatever the speed), the
// loop mode at the end of the unit, a tapped sentence played on its own and
// uncovered, and speed, loop and cover kept in the reading settings.
//
//   CourseTextReadingSession player(audioSession, onChapterChange, unitName, pages);
//   player.setInterval(3);
//   co_await player.playTappedSentence(2);
//   player.dispose();

#include "features/sentence/data/models/outside_reading_beans.h"
#include "features/sentence/data/models/textbook_beans.h"
#include "features/sentence/reading/presentation/reading_content_status.h"

#include "shared/selection/sentence_word_selection_controller.h"
#include "platform/async/request_gate.h"
#include "vanto_audio/src/audio/audio_task.h"
#include "vanto_audio/src/scope/internal_stop_guard.h"

#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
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

struct CourseTextReadingTabState
{
    std::vector<BookCatalogueSentenceBean> sentences;
    // One per sentence: its audio address, empty when it has none.
    QStringList sentenceVoiceUrls;
    // One per sentence: the page's name on a page's first sentence.
    QStringList pageTitles;
    bool playing = false;
    int coverIndex = 0;
    QSet<int> revealedSentenceIndices;
    bool showGrammar = false;
    int loopSelectId = 1;
    double speed = 1.0;
    bool useSentenceAudio = false;
    // Whole seconds into the current sentence's file.
    qint64 currentTime = 0;
    QString unitName;

    bool operator==(const CourseTextReadingTabState &) const = default;
};

class CourseTextReadingLoader
{
public:
    static constexpr const char *kPrepareWorker = "course-text.prepare";
    // Pure: the pages flattened in order, the words converted and merged.
    static CourseTextReadingTabState buildState(const std::vector<UnitPageAllInfoBean> &pages,
                                                const QString &unitName);
    static QCoro::Task<CourseTextReadingTabState> load(std::vector<UnitPageAllInfoBean> pages, QString unitName);
};

class CourseTextReadingSession : public QObject,
                                 public shared::SentenceWordSelectionHost,
                                 private vanto_audio::InternalStopGuard
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the course-text tab")
    Q_PROPERTY(movra::features::sentence::ReadingContentStatus *contentStatus READ contentStatus CONSTANT)
    Q_PROPERTY(movra::shared::SentenceWordSelectionController *wordSelection READ wordSelection CONSTANT)

public:
    using ChapterChange = std::function<void(int loopSelectId)>;
    using Pages = std::vector<UnitPageAllInfoBean>;

    static constexpr int kInitialPlayDelayMs = 80;

    CourseTextReadingSession(std::shared_ptr<vanto_audio::AudioSession> session, ChapterChange onChapterChange,
                             QString unitName, Pages pages, QObject *parent = nullptr);
    ~CourseTextReadingSession() override;

    const CourseTextReadingTabState &state() const { return state_; }
    ReadingContentStatus *contentStatus() { return &status_; }
    shared::SentenceWordSelectionController *wordSelection() { return &selection(); }
    bool isDisposed() const { return disposed_; }
    std::optional<int> tappedSentence() const { return tapped_; }

    double interval() const { return interval_; }
    void setInterval(double seconds) { interval_ = seconds; }

    QCoro::Task<void> play();
    QCoro::Task<void> pause();
    QCoro::Task<void> selectSentence(int index, bool reveal = false);
    QCoro::Task<void> playTappedSentence(int index);
    QCoro::Task<void> nextSentence();
    QCoro::Task<void> previousSentence();
    QCoro::Task<void> changeSpeed(double speed);
    void changeLoop(int loopSelectId);
    void changeCover(int coverIndex);
    QCoro::Task<void> toggleGrammar();
    QCoro::Task<void> updateContent(Pages pages, QString unitName);
    void prepareContentPlayback();
    QCoro::Task<void> retryContent();
    void dispose();

signals:
    void stateChanged();

private:
    void setState(CourseTextReadingTabState next);
    void setPlaying(bool playing);
    QCoro::Task<void> initialize(bool allowAutoPlay);
    QCoro::Task<void> loadInto(platform::RequestGate::Token generation, std::optional<vanto_audio::AudioTask> task,
                               bool readStoredSettings);
    QCoro::Task<void> runInitialPlay(vanto_audio::AudioTask task);
    QCoro::Task<void> runPlay(vanto_audio::AudioTask task, QCoro::Task<void> stopping, QString url);
    QString audioUrlAt(int index) const;
    void onPositionChanged(qint64 positionMs);
    void onCompleted();
    void scheduleNextSentence(int index);
    QCoro::Task<void> runNextSentence(vanto_audio::AudioTask task, int index, qint64 waitMs);
    void finishTappedSentence();
    void onSessionStopped();

    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioTaskController> tasks_;
    ChapterChange onChapterChange_;
    Pages pages_;
    QString unitName_;
    CourseTextReadingTabState state_;
    ReadingContentStatus status_;
    platform::RequestGate gate_;
    std::optional<vanto_audio::AudioTask> preparedTask_;
    std::optional<vanto_audio::AudioTask> playTask_;
    std::optional<int> tapped_;
    double interval_ = 0;
    QMetaObject::Connection positions_;
    QMetaObject::Connection processing_;
    quint64 stopListener_ = 0;
    bool settingsTouched_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::sentence
