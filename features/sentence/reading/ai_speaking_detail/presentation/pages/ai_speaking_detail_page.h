#pragma once

// What the scene book page binds to and calls: the controller member of the
// route's kind index (watched while the page lives), the tabs, the scene
// books of the kind, the current book (id, scene, title; replaced by a
// chapter change), the tab whose audio scope is active and the pages built
// since the last chapter change. The container is the engine's unless one is
// set.
//
//   AiSpeakingDetailPageModel { routeParams: page.routeParams }

#include "features/sentence/reading/ai_speaking_detail/presentation/providers/ai_speaking_detail_state.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"
#include "router/sentence_params.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <set>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::sentence::ai_speaking_detail {

class AiSpeakingDetailController;

class AiSpeakingDetailPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AiSpeakingDetailPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // An AiSpeakingDetailParams; taken once, when the model is complete.
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // [{id, label}]; empty without data.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY stateChanged)
    // The selected tab's position; 0 without data.
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY stateChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY stateChanged)
    // [{bookName, sceneId, autoId, selected}]: the scene books of the kind.
    Q_PROPERTY(QVariantList chapters READ chapters NOTIFY chaptersChanged)
    // More than one scene book: the dialogue tab offers the chapter menu.
    Q_PROPERTY(bool chapterMenuShown READ chapterMenuShown NOTIFY stateChanged)
    Q_PROPERTY(QString bookId READ bookId NOTIFY bookChanged)
    // The book id as the tabs take it: 0 when it is not an integer.
    Q_PROPERTY(qint64 bookNumber READ bookNumber NOTIFY bookChanged)
    Q_PROPERTY(QString sceneId READ sceneId NOTIFY bookChanged)
    Q_PROPERTY(QString title READ title NOTIFY bookChanged)
    // The page whose audio scope may play.
    Q_PROPERTY(int activeTab READ activeTab NOTIFY activeTabChanged)
    // The positions of the pages that build their content.
    Q_PROPERTY(QVariantList builtTabs READ builtTabs NOTIFY builtTabsChanged)

public:
    explicit AiSpeakingDetailPage(QObject *parent = nullptr);
    ~AiSpeakingDetailPage() override;

    // Pushes "/sentence/ai-speaking-detail" with the record's query; done
    // once the page is closed.
    static QCoro::Task<void> push(platform::Router &router, router::AiSpeakingDetailParams params);

    void setContainer(platform::Container *container);

    QVariant routeParams() const { return QVariant::fromValue(params_); }
    void setRouteParams(const QVariant &params);
    void setParams(router::AiSpeakingDetailParams params);
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList tabs() const;
    int tabIndex() const;
    bool hasData() const { return shown_.has_value(); }
    QVariantList chapters() const;
    bool chapterMenuShown() const { return shown_ && shown_->catalogueList.size() > 1; }
    QString bookId() const { return bookId_; }
    qint64 bookNumber() const { return sceneBookIdOf(bookId_); }
    QString sceneId() const { return sceneId_; }
    QString title() const { return title_; }
    int activeTab() const { return activeTab_; }
    QVariantList builtTabs() const;
    bool isBuilt(int position) const { return built_.contains(position); }

    // A tap on tab `position` or a swipe to its page: builds the page, makes
    // it the active one and selects its tab; the selected tab changes nothing.
    Q_INVOKABLE void changeTab(int position);
    // The scene book of drawer row `row` becomes the current one; only the
    // first page stays built. The view closes the drawer and goes to page 0.
    Q_INVOKABLE void pickChapter(int row);
    // The dialogue tab's next chapter: the book after the current one, when
    // there is one (true). Tab and page stay.
    Q_INVOKABLE bool nextChapter();
    // Builds the controller again, with the AI switch asked again when it
    // failed (the error view's retry).
    Q_INVOKABLE void retry();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void chaptersChanged();
    void bookChanged();
    void activeTabChanged();
    void builtTabsChanged();

private:
    platform::Container *container() const;
    AiSpeakingDetailController *controller() const;
    void watch();
    void readState();
    void applyChapter(const shared::SceneBookInfoBean &book);

    platform::Container *container_ = nullptr;
    bool started_ = false;
    router::AiSpeakingDetailParams params_;
    QString bookId_;
    QString sceneId_;
    QString title_;
    int activeTab_ = 0;
    std::set<int> built_{0};
    platform::Subscription<platform::AsyncValue<AiSpeakingDetailState>> subscription_;
    shared::QmlAsyncValue state_;
    std::optional<AiSpeakingDetailState> shown_;
};

} // namespace movra::features::sentence::ai_speaking_detail
