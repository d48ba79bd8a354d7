#pragma once

// What the page of "/wordbook/new-review" binds to and calls: watches the
// deep review's controller for the route's parameters, makes the step of
// the controller's step with hooks bound to the controller and to this
// page's group end, and owns the group-end wait: 2 seconds on the clock,
// restarted by a newer group end and stopped with the page; after it the
// next group starts, or the review result takes this page's place. The
// container is the engine's container unless one is set.

#include "features/wordbook/deep_review/deep_review_step_hooks.h"
#include "features/wordbook/deep_review/deep_review_controller.h"

#include "router/wordbook_params.h"

#include "platform/async/clock.h"
#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace movra::platform {
class Container;
class Router;
}

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
}

namespace movra::features::wordbook::deep_review {

// The top line's fill, 0..100, and the place of a mark on it.
int topLineFill(qint64 progress);
int topLineMarkPercent(qint64 mark, qint64 allReviewWords);

class DeepReviewPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DeepReviewPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::DeepReviewParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // "loading", "error" or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // "N/M" while there is data, else empty.
    Q_PROPERTY(QString counter READ counter NOTIFY stateChanged)
    Q_PROPERTY(int step READ step NOTIFY stateChanged)
    Q_PROPERTY(int fill READ fill NOTIFY stateChanged)
    // { value, percent } per mark of the top line.
    Q_PROPERTY(QVariantList marks READ marks NOTIFY stateChanged)
    Q_PROPERTY(bool completedShown READ completedShown NOTIFY stateChanged)
    // The shown step's object (MatchGameStep, ReviewFastLearningStep or
    // EnglishChineseSelectionStep), none before data.
    Q_PROPERTY(QObject *stepObject READ stepObject NOTIFY stepObjectChanged)
    // The steps' audio session (for the word card's audio scope).
    Q_PROPERTY(QObject *audioSession READ audioSessionObject NOTIFY stepObjectChanged)

public:
    static constexpr platform::Millis kGroupEndWait{2000};
    static constexpr const char *kInvalidParams = "复习信息异常，请刷新后重试";

    explicit DeepReviewPage(QObject *parent = nullptr);
    ~DeepReviewPage() override;

    // Validates, else only toasts; otherwise pushes the page.
    static QCoro::Task<void> push(platform::Router &router, const router::DeepReviewParams &params);

    // Before the component completes (tests); else the engine's context.
    void setContainer(platform::Container *container) { container_ = container; }
    void setParams(const router::DeepReviewParams &params) { params_ = params; }
    // The steps' sounds; else a session of the page item's audio host.
    void setAudioSession(std::shared_ptr<vanto_audio::AudioSession> session) { session_ = std::move(session); }
    // Opens the review result (tests); else the router replaces the page.
    void setResultOpener(std::function<void(router::ReviewResultParams)> opener) { openResult_ = std::move(opener); }
    void start();

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString body() const;
    QString errorMessage() const;
    QString counter() const;
    int step() const;
    int fill() const;
    QVariantList marks() const;
    bool completedShown() const;
    QObject *stepObject() const { return step_.get(); }
    QObject *audioSessionObject() const;

    DeepReviewController *controller() const;
    std::optional<DeepReviewState> shownState() const;
    // The page's group end (the steps' hook).
    void changeNextGroup();

    Q_INVOKABLE void retry();
    // The word detail page of the re-learn card's word.
    Q_INVOKABLE void openElaboration(qint64 wordId);
    // Once: the step, the wait, then the page's audio host.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void routeParamsChanged();
    void stateChanged();
    void stepObjectChanged();

private:
    platform::Container *container() const;
    void arrived(const platform::AsyncValue<DeepReviewState> &value);
    void buildStep(const DeepReviewState &state);
    DeepReviewStepHooks hooks();
    void groupEndElapsed();
    void openResult(const DeepReviewState &state);
    void stopWait();

    platform::Container *container_ = nullptr;
    std::optional<router::DeepReviewParams> params_;
    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::function<void(router::ReviewResultParams)> openResult_;
    platform::Subscription<platform::AsyncValue<DeepReviewState>> subscription_;
    platform::AsyncValue<DeepReviewState> value_ = platform::AsyncValue<DeepReviewState>::loading();
    std::unique_ptr<QObject> step_;
    // What the step object was made for: step, pass entry and ids.
    std::optional<std::tuple<int, int, QString>> stepKey_;
    platform::Clock *waitClock_ = nullptr;
    platform::Clock::TimerId wait_ = 0;
    bool allReviewed_ = false;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::deep_review
