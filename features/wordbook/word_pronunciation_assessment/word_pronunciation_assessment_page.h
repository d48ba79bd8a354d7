#pragma once

// What the page of "/wordbook/reading-test" binds to and calls: the test's
// controller for the route's parameters, listened to while the page lives
// (each value handed on at once, the first one too), and the voice session
// over the page's audio session. A load clears the voice session; a new
// current word activates it once (the word plays and its stored result
// comes back); a state that keeps the word activates nothing. Recording
// messages and a recording that yields no score are toasted. The
// container is the engine's container unless one is set.

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_state.h"

#include "platform/state/async_value.h"
#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::word_pronunciation_assessment {

class WordPronunciationAssessmentController;
class WordPronunciationAssessmentVoiceSession;

class WordPronunciationAssessmentPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WordPronunciationAssessmentPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The route's query (texts); read once, when the model is complete.
    Q_PROPERTY(QVariantMap query READ query WRITE setQuery NOTIFY queryChanged)
    // The page item: its audio scope is the nearest one above it.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    // "skeleton", "failed" (the provider's error), "empty", "error" (a
    // failed load without words) or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The bottom bar shows once there is data.
    Q_PROPERTY(bool hasData READ hasData NOTIFY stateChanged)
    // 1-based position and the number of words; 1 and 0 without data.
    Q_PROPERTY(int position READ position NOTIFY stateChanged)
    Q_PROPERTY(int total READ total NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateChanged)
    // One { name, id } per word.
    Q_PROPERTY(QVariantList leftNavList READ leftNavList NOTIFY stateChanged)
    // { present, id, name, letter, chinese } of the current word.
    Q_PROPERTY(QVariantMap word READ word NOTIFY stateChanged)

    Q_PROPERTY(bool recording READ recording NOTIFY voiceChanged)
    Q_PROPERTY(bool evaluating READ evaluating NOTIFY voiceChanged)
    Q_PROPERTY(bool hasRecording READ hasRecording NOTIFY voiceChanged)
    // -1 no result.
    Q_PROPERTY(int score READ score NOTIFY voiceChanged)
    Q_PROPERTY(double rate READ rate NOTIFY voiceChanged)
    // The result's word maps with their phoneList; empty without one.
    Q_PROPERTY(QVariantList textScoreList READ textScoreList NOTIFY voiceChanged)
    // The record area's mark: 2 standard, 3 the own recording, -1 otherwise.
    Q_PROPERTY(int playbackMark READ playbackMark NOTIFY voiceChanged)
    Q_PROPERTY(bool playingWord READ playingWord NOTIFY voiceChanged)

public:
    static constexpr const char *kScoringFailedMessage = "评分失败，请稍后重试";
    static constexpr const char *kEmptyText = "暂无测评单词";

    explicit WordPronunciationAssessmentPage(QObject *parent = nullptr);
    ~WordPronunciationAssessmentPage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::WordPronunciationAssessmentParams &params);

    void setContainer(platform::Container *container);
    // Plays and records through this session instead of the item's host (tests).
    void setAudioSession(std::shared_ptr<vanto_audio::AudioSession> session);
    // Evaluates through this instead of the controller (tests).
    void setEvaluator(std::function<QCoro::Task<std::optional<shared::VoiceEvaluationBean>>(QString, QString, qint64)>
                          evaluate);

    QVariantMap query() const { return query_; }
    void setQuery(const QVariantMap &query);
    QQuickItem *item() const { return item_; }
    void setItem(QQuickItem *item);

    QString body() const;
    QString errorMessage() const;
    bool hasData() const { return shown_.has_value(); }
    int position() const { return currentIndex() + 1; }
    int total() const { return shown_ ? static_cast<int>(shown_->list.size()) : 0; }
    int currentIndex() const { return shown_ ? shown_->currentIndex : 0; }
    QVariantList leftNavList() const;
    QVariantMap word() const;
    bool recording() const;
    bool evaluating() const;
    bool hasRecording() const;
    int score() const;
    double rate() const;
    QVariantList textScoreList() const;
    int playbackMark() const;
    bool playingWord() const;

    const std::optional<WordPronunciationAssessmentState> &shownState() const { return shown_; }
    WordPronunciationAssessmentController *controller() const;
    WordPronunciationAssessmentVoiceSession *voice();

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void toCurrentWord(int index);
    // The retry of the error view over an empty list: the controller's refresh.
    Q_INVOKABLE void retry();
    // The retry of a failed build: the controller made and loaded again.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void soundmarkTapped();
    Q_INVOKABLE void playStandard();
    Q_INVOKABLE void playRecording();
    Q_INVOKABLE void playPhone(const QString &ipaId);
    Q_INVOKABLE void recordingChanged(bool isRecording);
    Q_INVOKABLE void recordingFailed();
    Q_INVOKABLE void recordingCompleted(const QString &path);
    Q_INVOKABLE void recordingError(const QString &message);

    // The flow of a finished recording, awaitable for tests.
    QCoro::Task<void> submitRecording(QString path);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void queryChanged();
    void itemChanged();
    void stateChanged();
    void voiceChanged();

private:
    platform::Container *container() const;
    void watch();
    void onReadingStateChanged();
    QCoro::Task<void> activateWord(std::pair<int, qint64> key);
    QString wordAudioUrl() const;

    platform::Container *container_ = nullptr;
    QVariantMap query_;
    std::optional<router::WordPronunciationAssessmentParams> params_;
    QPointer<QQuickItem> item_;
    platform::Subscription<platform::AsyncValue<WordPronunciationAssessmentState>> subscription_;
    std::optional<WordPronunciationAssessmentState> shown_;
    bool failed_ = false;
    QString failure_;
    // The word the voice session was last activated for: its index and id.
    std::optional<std::pair<int, qint64>> activeWord_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audio_;
    std::shared_ptr<vanto_audio::AudioSession> givenSession_;
    std::function<QCoro::Task<std::optional<shared::VoiceEvaluationBean>>(QString, QString, qint64)> givenEvaluator_;
    std::unique_ptr<WordPronunciationAssessmentVoiceSession> voice_;
    bool closing_ = false;
};

} // namespace movra::features::wordbook::word_pronunciation_assessment
