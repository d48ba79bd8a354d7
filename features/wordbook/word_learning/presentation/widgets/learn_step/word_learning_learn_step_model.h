#pragma once

// The learn step's logic, without a window: it owns the step's study
// sequencer on the step's audio session, runs the automatic study once after
// the next frame (one run with the newest state; a new word or session key
// interrupts first, a chosen study type plays at once), keeps the
// sentence/scene pager in step with sentence mode without echoing its own
// animation as a swipe, decides which parts the two layouts show, and
// joins the study views' taps to the sequencer.
//
//   WordLearningLearnStepModel {
//       word: step.word; sessionKey: step.sessionKey; studyMode: step.studyMode
//       audioSession: step.audioSession
//       onStudyModeSelected: (mode) => step.studyModeSelected(mode)
//       onModePageAnimationRequested: (page) => pager.animateTo(page)
//   }

#include "features/wordbook/word_learning/data/word_learning_state.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace movra::router {
struct PhonicsLinkageArgs;
}

namespace movra::features::wordbook {

class WordLearningStudySession;

class WordLearningLearnStepModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // Inputs: the selected word's bean map and the state's fields.
    Q_PROPERTY(QVariantMap word READ word WRITE setWord NOTIFY wordChanged)
    Q_PROPERTY(QString sessionKey READ sessionKey WRITE setSessionKey NOTIFY sessionKeyChanged)
    Q_PROPERTY(int studyMode READ studyMode WRITE setStudyMode NOTIFY studyModeChanged)
    Q_PROPERTY(int sentencesTypeShow READ sentencesTypeShow WRITE setSentencesTypeShow NOTIFY layoutChanged)
    Q_PROPERTY(bool isSentenceMode READ isSentenceMode WRITE setSentenceMode NOTIFY sentenceModeChanged)
    // 0 British, 1 American.
    Q_PROPERTY(int audioType READ audioType WRITE setAudioType NOTIFY audioTypeChanged)
    Q_PROPERTY(bool showVideo READ showVideo WRITE setShowVideo NOTIFY layoutChanged)
    Q_PROPERTY(bool syllableSplitting READ syllableSplitting WRITE setSyllableSplitting NOTIFY syllableSplittingChanged)
    Q_PROPERTY(qint64 bookId MEMBER bookId_ NOTIFY linkageChanged)
    Q_PROPERTY(int learningTypeValue MEMBER learningTypeValue_ NOTIFY linkageChanged)
    // QObject type AudioSession: the step's session; the sequencer is made
    // on it once.
    Q_PROPERTY(QObject *audioSession READ audioSession WRITE setAudioSession NOTIFY audioSessionChanged)
    // The mode pager's shown page and whether it exists (combined layout).
    Q_PROPERTY(int modePage MEMBER modePage_ NOTIFY modePagerChanged)
    Q_PROPERTY(bool modePagerAttached MEMBER modePagerAttached_ NOTIFY modePagerChanged)

    // The sequencer's playback state, for the study views.
    Q_PROPERTY(bool playingWord READ playingWord NOTIFY playbackChanged)
    Q_PROPERTY(QVariantList currentPlay READ currentPlay NOTIFY playbackChanged)
    Q_PROPERTY(int playingSyllable READ playingSyllable NOTIFY playbackChanged)
    Q_PROPERTY(int stage READ stage NOTIFY playbackChanged)

    // What the layouts show.
    // 0 hidden, 1 sentences, 2 scene, 3 both behind the mode selector.
    Q_PROPERTY(int portraitSection READ portraitSection NOTIFY layoutChanged)
    Q_PROPERTY(bool landscapePicture READ landscapePicture NOTIFY layoutChanged)
    Q_PROPERTY(bool landscapeScenario READ landscapeScenario NOTIFY layoutChanged)
    Q_PROPERTY(bool hasSentences READ hasSentences NOTIFY layoutChanged)
    Q_PROPERTY(bool wholeWordStudy READ wholeWordStudy NOTIFY studyOptionsChanged)
    Q_PROPERTY(bool syllableAvailable READ syllableAvailable NOTIFY studyOptionsChanged)
    Q_PROPERTY(bool phonicsAvailable READ phonicsAvailable NOTIFY studyOptionsChanged)

public:
    using FrameScheduler = std::function<void(std::function<void()>)>;
    using LinkagePusher = std::function<void(QObject *context, const router::PhonicsLinkageArgs &args)>;
    using VideoOpener = std::function<void(const QString &address)>;

    explicit WordLearningLearnStepModel(QObject *parent = nullptr);
    ~WordLearningLearnStepModel() override;

    // Seams: "after the next frame" (core::NextFrame by default), the
    // linkage page's push (the router of `context`'s page) and the video
    // dialog.
    void setFrameScheduler(FrameScheduler scheduler) { frames_ = std::move(scheduler); }
    void setLinkagePusher(LinkagePusher pusher) { pushLinkage_ = std::move(pusher); }
    void setVideoOpener(VideoOpener opener) { openVideo_ = std::move(opener); }

    void classBegin() override {}
    // Makes the sequencer and schedules the first automatic study.
    void componentComplete() override;

    QVariantMap word() const { return wordMap_; }
    void setWord(const QVariantMap &word);
    // The same from C++.
    void setWordBean(const std::optional<BookUnitWordBean> &word);
    QString sessionKey() const { return sessionKey_; }
    void setSessionKey(const QString &key);
    int studyMode() const { return int(state_.studyMode); }
    void setStudyMode(int mode);
    int sentencesTypeShow() const { return int(state_.sentencesTypeShow); }
    void setSentencesTypeShow(int type);
    bool isSentenceMode() const { return state_.isSentenceMode; }
    void setSentenceMode(bool on);
    int audioType() const { return int(state_.audioType()); }
    void setAudioType(int type);
    bool showVideo() const { return showVideo_; }
    void setShowVideo(bool on);
    bool syllableSplitting() const { return syllableSplitting_; }
    void setSyllableSplitting(bool on);
    QObject *audioSession() const { return audioSession_; }
    void setAudioSession(QObject *session);
    void setModePage(int page, bool attached);

    bool playingWord() const;
    QVariantList currentPlay() const;
    int playingSyllable() const;
    int stage() const;

    int portraitSection() const;
    bool landscapePicture() const;
    bool landscapeScenario() const;
    bool hasSentences() const;
    bool wholeWordStudy() const;
    bool syllableAvailable() const;
    bool phonicsAvailable() const;

    // The state the step holds now.
    const WordLearningState &state() const { return state_; }
    WordLearningStudySession *studySession() const { return study_.get(); }
    bool autoPlayPending() const { return autoPlayPending_; }
    std::optional<int> pendingModePage() const { return pendingModePage_; }

    // The study-type toggle: stores the mode through studyModeSelected and
    // plays the state with that mode at once, also for the current mode.
    Q_INVOKABLE void selectStudyMode(int mode);
    // The pupil swiped the mode pager to `page`.
    Q_INVOKABLE void modePageChanged(int page);
    // The step's own animation to `page` has ended.
    Q_INVOKABLE void modePageAnimationFinished(int page);

    // Taps of the study views; a syllable without an address plays the
    // piece's own clip.
    Q_INVOKABLE void playWord(const QString &address);
    Q_INVOKABLE void playSyllable(int index, const QString &address = QString());
    Q_INVOKABLE void playLetterGroup(int syllable, int group);
    Q_INVOKABLE void playIpa(const QString &symbolFile);
    Q_INVOKABLE void playSingleLetter(const QString &letterSymbolFile);
    // Only for a word with exercise phonics data: stops the audio without
    // waiting and opens the linkage page.
    Q_INVOKABLE void openPhonicsLinkage(QObject *context);
    Q_INVOKABLE void openScenarioVideo();

signals:
    void wordChanged();
    void sessionKeyChanged();
    void studyModeChanged();
    void sentenceModeChanged();
    void audioTypeChanged();
    void syllableSplittingChanged();
    void linkageChanged();
    void audioSessionChanged();
    void modePagerChanged();
    void playbackChanged();
    void layoutChanged();
    void studyOptionsChanged();
    // The controller's callbacks.
    void studyModeSelected(int mode);
    void sentenceModeToggled();
    // Animate the mode pager to `page` (260 ms, ease-out cubic), then call
    // modePageAnimationFinished.
    void modePageAnimationRequested(int page);

private:
    void applyWord(const std::optional<BookUnitWordBean> &word);
    void makeStudySession();
    void scheduleAutoPlay();
    void scheduleModePageSync();
    void restartForNewWord();
    void afterNextFrame(std::function<void()> step);

    FrameScheduler frames_;
    LinkagePusher pushLinkage_;
    VideoOpener openVideo_;
    WordLearningState state_;
    QVariantMap wordMap_;
    QString sessionKey_;
    bool showVideo_ = true;
    bool syllableSplitting_ = true;
    qint64 bookId_ = 0;
    int learningTypeValue_ = 1;
    QPointer<QObject> audioSession_;
    std::unique_ptr<WordLearningStudySession> study_;
    bool complete_ = false;
    bool autoPlayPending_ = false;
    // The automatic study came due before there was a session to play it.
    bool autoPlayAwaitsSession_ = false;
    std::optional<int> pendingModePage_;
    int modePage_ = 0;
    bool modePagerAttached_ = false;
};

} // namespace movra::features::wordbook
