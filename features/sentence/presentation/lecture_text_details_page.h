#pragma once

// What "/sentence/lecture-text-details" binds to and calls: the text
// controller of the route's record, its pages and sentences as maps, the
// page's player on the page's own audio session, the tab controller (one
// per page count), one automatic first play per visit, and the flows behind
// the taps, the bottom bar and the own book's edit menu.
//
//   LectureTextDetailsModel { routeParams: page.routeParams }

#include "features/sentence/presentation/lecture_text_details_controller.h"
#include "features/sentence/presentation/lecture_text_page_rules.h"
#include "features/sentence/presentation/lecture_text_playback_session.h"

#include "shared/widgets/qml_async_value.h"
#include "shared/widgets/tab_controller.h"

#include "platform/state/subscription.h"

#include <QJSValue>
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
class Router;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::sentence {

struct LectureTextDetailsPageHooks
{
    // Pushes a location; the app router's when unset.
    std::function<void(const QString &location)> push;
    // The delete confirmation; ConfirmPopupDialog's when unset.
    std::function<QCoro::Task<std::optional<bool>>()> confirmDelete;
    // A word looked up; the current WordTapScope handler when unset.
    std::function<void(const QString &word)> lookUp;
    // The player's audio session; the page's AudioSessionHost when unset.
    std::function<std::shared_ptr<vanto_audio::AudioSession>()> audioSession;
};

class LectureTextDetailsPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LectureTextDetailsModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // {unitName, coverIndex, wordSize, pageCount}
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // One map per page: {key, name, status ("loading", "error", "data"),
    // error (an asyncFailure map), sentences: [{english, chinese, words, sentenceId,
    // coverEnglish, coverChinese}]}.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(bool ownBook READ ownBook NOTIFY routeParamsChanged)
    Q_PROPERTY(movra::features::sentence::LectureTextPlaybackSession *player READ player NOTIFY playerChanged)
    Q_PROPERTY(movra::shared::TabController *tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(int cursorPage READ cursorPage NOTIFY cursorChanged)
    Q_PROPERTY(int cursorSentence READ cursorSentence NOTIFY cursorChanged)
    Q_PROPERTY(int cursorWord READ cursorWord NOTIFY cursorChanged)
    Q_PROPERTY(bool savedMenuShow READ savedMenuShow NOTIFY routeParamsChanged)

public:
    static inline const QString kSaveMenuFailed = QStringLiteral("工具栏状态保存失败，请重试");

    explicit LectureTextDetailsPage(QObject *parent = nullptr);
    ~LectureTextDetailsPage() override;

    void setContainer(platform::Container *container);
    void setHooks(LectureTextDetailsPageHooks hooks);
    void setParams(const router::LectureTextDetailsParams &params);
    QVariant routeParams() const { return QVariant::fromValue(params_); }
    void setRouteParams(const QVariant &params);

    shared::QmlAsyncValue state() const { return state_; }
    QVariantList pages() const { return pages_; }
    QString title() const;
    bool ownBook() const { return params_.dataType == router::SentenceContentSource::selfCreated; }
    LectureTextPlaybackSession *player() const { return player_.get(); }
    shared::TabController *tabs() const { return tabs_; }
    int cursorPage() const;
    int cursorSentence() const;
    int cursorWord() const;
    bool savedMenuShow() const;
    LectureTextCursor cursor() const { return {cursorPage(), cursorSentence()}; }
    LectureTextDetailsController *controller() const;
    const LectureTextDetailsState *shown() const;
    LectureTextRouteBasis routeBasis() const;

    // The flows, awaitable for tests; none throws.
    QCoro::Task<void> deletePageFlow();

    Q_INVOKABLE void retry(const QJSValue &done = {});
    Q_INVOKABLE void retryPage(int index);
    Q_INVOKABLE void tapTab(int index);
    // The page view came to rest on `index` (a swipe).
    Q_INVOKABLE void pageSettled(int index);
    Q_INVOKABLE void tapSentence(int index);
    Q_INVOKABLE void tapWord(int page, int index, const QString &word);
    Q_INVOKABLE void tapAi(int page, int index);
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void setCoverIndex(int index);
    Q_INVOKABLE void setSpeedIndex(int index);
    Q_INVOKABLE void setLoopSelectId(int id);
    Q_INVOKABLE void setWordSize(double size);
    Q_INVOKABLE void chooseExercise(int id);
    Q_INVOKABLE void follow() { chooseExercise(2); }
    Q_INVOKABLE void saveMenuShow(bool show);
    Q_INVOKABLE void editContent();
    Q_INVOKABLE void addPage();
    Q_INVOKABLE void deletePage() { deletePageFlow(); }
    // Once, in this order: the subscription, the cursor watch, the tabs,
    // the player, then the page's audio session.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void playerChanged();
    void tabsChanged();
    void cursorChanged();

private:
    platform::Container *container() const;
    QQuickItem *pageItem() const { return qobject_cast<QQuickItem *>(parent()); }
    void watch();
    void readState();
    void makePlayer();
    void syncTabs(int pageCount);
    void onCursor();
    void push(const QString &location);
    std::optional<LectureTextPlaybackContent> currentContent() const;
    static void toastFailure(const std::exception_ptr &failure);

    platform::Container *container_ = nullptr;
    LectureTextDetailsPageHooks hooks_;
    router::LectureTextDetailsParams params_;
    bool complete_ = false;
    bool disposed_ = false;
    bool autoPlayed_ = false;
    platform::Subscription<platform::AsyncValue<LectureTextDetailsState>> subscription_;
    shared::QmlAsyncValue state_;
    QVariantList pages_;
    QPointer<shared::TabController> tabs_;
    QMetaObject::Connection cursorWatch_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<LectureTextPlaybackSession> player_;
};

} // namespace movra::features::sentence
