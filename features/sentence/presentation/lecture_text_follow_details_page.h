#pragma once

// What "/sentence/lecture-text-follow" binds to and calls: the controller of
// the route's record, the selected page's sentence cards as maps, the
// read-after session on the page's own audio session, the recorder's
// reports, the automatic play of every new current sentence while the
// recorder is idle, and the flows behind the record bar, the swipes, the
// tabs, the eye and the word taps.
//
//   LectureTextFollowDetailsModel { routeParams: page.routeParams; recorder: recorderItem.controller }

#include "features/sentence/presentation/lecture_text_follow_details_controller.h"
#include "features/sentence/voice/read_after_voice_session.h"

#include "shared/widgets/qml_async_value.h"
#include "shared/widgets/tab_controller.h"

#include "platform/state/subscription.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::shared {
class AppAudioRecorderController;
}

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::sentence {

struct LectureTextFollowDetailsPageHooks
{
    // A word looked up until its card closes; the current WordTapScope
    // handler when unset.
    std::function<QCoro::Task<void>(const QString &word)> lookUp;
    // The login prompt; the account area's when unset.
    std::function<QCoro::Task<void>()> showLoginPrompt;
    // The read-after session's audio session; the page's AudioSessionHost when unset.
    std::function<std::shared_ptr<vanto_audio::AudioSession>()> audioSession;
    // Starts or stops the recorder; the recorder property's toggle when unset.
    std::function<void()> toggleRecorder;
};

class LectureTextFollowDetailsPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LectureTextFollowDetailsModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    Q_PROPERTY(movra::shared::AppAudioRecorderController *recorder READ recorder WRITE setRecorder NOTIFY
                   recorderChanged)
    // {isEmpty, eyeType, pageCount}
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY routeParamsChanged)
    Q_PROPERTY(bool showTabs READ showTabs NOTIFY stateChanged)
    Q_PROPERTY(QStringList tabNames READ tabNames NOTIFY stateChanged)
    Q_PROPERTY(movra::shared::TabController *tabs READ tabs NOTIFY tabsChanged)
    // The selected page: index, "data" (with sentences), "loading", "error"
    // (error: an asyncFailure map) or "empty"; its cards and current index.
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY stateChanged)
    Q_PROPERTY(QString pageStatus READ pageStatus NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap pageError READ pageError NOTIFY stateChanged)
    // One map per sentence: {english, chinese, words: [{text, color, underline}],
    // score (-1 for none), rate, completion, accuracy, fluency (-1 for none)}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateChanged)
    Q_PROPERTY(int textSelectIndex READ textSelectIndex NOTIFY stateChanged)
    // Grows with every change of the selected page: a new pager each time.
    Q_PROPERTY(int pagerKey READ pagerKey NOTIFY pagerKeyChanged)
    Q_PROPERTY(movra::features::sentence::ReadAfterVoiceState voice READ voice NOTIFY voiceChanged)
    Q_PROPERTY(bool recorderActive READ recorderActive NOTIFY recorderPhaseChanged)
    Q_PROPERTY(bool preparing READ preparing NOTIFY recorderPhaseChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY recorderPhaseChanged)
    Q_PROPERTY(bool showRecordBar READ showRecordBar NOTIFY stateChanged)

public:
    static inline const QString kAudioPending = QStringLiteral("音频生成中，请稍后再试");
    static inline const QString kNoStandard = QStringLiteral("暂无系统发音");
    static inline const QString kNoRecording = QStringLiteral("您还没有跟读哦");
    static inline const QString kScoringFailed = QStringLiteral("评分失败：");

    explicit LectureTextFollowDetailsPage(QObject *parent = nullptr);
    ~LectureTextFollowDetailsPage() override;

    void setContainer(platform::Container *container);
    void setHooks(LectureTextFollowDetailsPageHooks hooks);
    void setParams(const router::LectureTextFollowDetailsParams &params);
    QVariant routeParams() const { return QVariant::fromValue(params_); }
    void setRouteParams(const QVariant &params);
    shared::AppAudioRecorderController *recorder() const;
    void setRecorder(shared::AppAudioRecorderController *recorder);

    shared::QmlAsyncValue state() const { return state_; }
    QString title() const { return params_.bookName; }
    bool showTabs() const;
    QStringList tabNames() const;
    shared::TabController *tabs() const { return tabs_; }
    int pageIndex() const;
    QString pageStatus() const;
    QVariantMap pageError() const;
    QVariantList cards() const { return cards_; }
    int currentIndex() const;
    int textSelectIndex() const;
    int pagerKey() const { return pagerKey_; }
    ReadAfterVoiceState voice() const;
    bool recorderActive() const { return recorderActive_; }
    bool preparing() const { return phase_ == QLatin1String("starting"); }
    bool recording() const;
    bool showRecordBar() const;
    const LectureTextFollowDetailsState *shown() const;
    LectureTextFollowDetailsController *controller() const;
    ReadAfterVoiceSession *session() const { return voice_.get(); }

    // The flows, awaitable for tests; none throws.
    QCoro::Task<void> recordedFlow(QString path);
    QCoro::Task<void> wordTapFlow(int index);

    Q_INVOKABLE void retry();
    Q_INVOKABLE void retryPage();
    Q_INVOKABLE void tapTab(int index);
    // The pager came to rest on `index`.
    Q_INVOKABLE void swipeTo(int index);
    Q_INVOKABLE void tapEye();
    Q_INVOKABLE void tapWord(int index) { wordTapFlow(index); }
    Q_INVOKABLE void playStandard();
    Q_INVOKABLE void playOwnRecording();
    Q_INVOKABLE void toggleRecording();
    // The recorder's reports.
    Q_INVOKABLE void recorderPhaseReported(const QString &phase);
    Q_INVOKABLE void recordingAccepted(const QString &path) { recordedFlow(path); }
    Q_INVOKABLE void recorderMessage(const QString &text);
    Q_INVOKABLE void recorderInterrupted();
    // Once: the subscription, the tabs, the read-after session, then the
    // page's audio session.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void recorderChanged();
    void stateChanged();
    void tabsChanged();
    void pagerKeyChanged();
    void voiceChanged();
    void recorderPhaseChanged();

private:
    struct Take
    {
        int page = 0;
        int sentence = 0;
    };

    platform::Container *container() const;
    QQuickItem *pageItem() const { return qobject_cast<QQuickItem *>(parent()); }
    void watch();
    void readState();
    void makeSession();
    void syncCards(int pageIndex, const FollowPageData *page);
    void syncTabs(int pageCount, int index);
    void autoPlay();
    std::optional<Take> currentTake() const;
    void discard();
    void runToggle();
    QCoro::Task<void> toggleFlow();
    bool ownBook() const { return params_.dataType == router::SentenceContentSource::selfCreated; }

    platform::Container *container_ = nullptr;
    LectureTextFollowDetailsPageHooks hooks_;
    router::LectureTextFollowDetailsParams params_;
    QPointer<shared::AppAudioRecorderController> recorder_;
    bool complete_ = false;
    bool disposed_ = false;
    platform::Subscription<platform::AsyncValue<LectureTextFollowDetailsState>> subscription_;
    shared::QmlAsyncValue state_;
    QVariantList cards_;
    // The sentences the cards were made of, of page cardsPage_.
    std::vector<shared::UnitSentenceInfoBean> cardSentences_;
    int cardsPage_ = -1;
    QPointer<shared::TabController> tabs_;
    int shownPage_ = -1;
    int pagerKey_ = 0;
    QString sentenceKey_;
    bool noticeShown_ = false;
    QString phase_ = QStringLiteral("idle");
    bool recorderActive_ = false;
    // The sentence the running recording belongs to.
    std::optional<Take> take_;
    // A take thrown away by a sentence or page change: kept, not scored.
    std::optional<Take> discarded_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<ReadAfterVoiceSession> voice_;
};

} // namespace movra::features::sentence
