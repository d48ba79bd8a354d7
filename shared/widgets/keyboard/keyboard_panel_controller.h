#pragma once

#include "platform/async/clock.h"
#include "platform/router/route_observer.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantAnimation>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace movra::core {
class KeyboardModeController;
class KeyboardAvoidanceController;
}

namespace movra::shared {

// The state of a keyboard panel: which keyboard its area shows, the slide
// (`reveal`, 0 hidden to 1 shown), the wait for the system keyboard, and
// whether another page covers the panel's page. CustomKeyboardPanel.qml
// draws it; the page's inset, its wishes and the content height come in as
// properties and calls.
class KeyboardPanelController : public QObject, public QQmlParserStatus, public platform::RouteAware
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject *modeController READ modeController WRITE setModeController NOTIFY modeControllerChanged)
    Q_PROPERTY(QObject *avoidanceController MEMBER avoidance_ NOTIFY avoidanceControllerChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY inputsChanged)
    Q_PROPERTY(bool customKeyboardShow READ customKeyboardShow WRITE setCustomKeyboardShow NOTIFY inputsChanged)
    Q_PROPERTY(bool reserveSpace MEMBER reserveSpace_ NOTIFY inputsChanged)
    Q_PROPERTY(qreal inset READ inset WRITE setInset NOTIFY insetChanged)
    Q_PROPERTY(qreal viewHeight MEMBER viewHeight_ NOTIFY inputsChanged)
    Q_PROPERTY(qreal contentHeight MEMBER contentHeight_ NOTIFY contentHeightChanged)
    Q_PROPERTY(bool want READ want NOTIFY stateChanged)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY stateChanged)
    Q_PROPERTY(bool showKeyboardArea READ showKeyboardArea NOTIFY stateChanged)
    Q_PROPERTY(bool drawKeyboardArea READ drawKeyboardArea NOTIFY stateChanged)
    Q_PROPERTY(int renderedType READ renderedType NOTIFY stateChanged)
    Q_PROPERTY(bool inputAccepted READ inputAccepted NOTIFY stateChanged)
    Q_PROPERTY(bool covered READ isCovered NOTIFY stateChanged)
    Q_PROPERTY(bool panelVisible READ isPanelVisible NOTIFY stateChanged)
    Q_PROPERTY(bool awaitingCollapse READ isAwaitingCollapse NOTIFY stateChanged)
    Q_PROPERTY(qreal reveal READ reveal NOTIFY revealChanged)
    Q_PROPERTY(bool morphing READ isMorphing NOTIFY morphingChanged)
    Q_PROPERTY(qreal reservedHeight READ reservedHeight NOTIFY reservedHeightChanged)

public:
    static constexpr int kRevealMs = 260;
    static constexpr int kHideMs = 200;
    static constexpr int kMorphMs = 200;
    static constexpr platform::Millis kSystemKeyboardWait{400};
    static constexpr qreal kCollapsedShare = 0.3;

    explicit KeyboardPanelController(QObject *parent = nullptr);
    ~KeyboardPanelController() override;

    QObject *modeController() const;
    void setModeController(QObject *controller);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool customKeyboardShow() const { return customKeyboardShow_; }
    void setCustomKeyboardShow(bool show);
    qreal inset() const { return inset_; }
    void setInset(qreal inset);

    bool want() const;
    bool overlayVisible() const;
    bool showCustomKeyboard() const;
    bool showKeyboardArea() const;
    // The area is left out while a leaving keyboard sits under a system one.
    bool drawKeyboardArea() const;
    int renderedType() const;
    bool inputAccepted() const { return !leavingType_; }
    bool isCovered() const { return covered_; }
    bool isPanelVisible() const { return panelVisible_; }
    bool isAwaitingCollapse() const { return awaitingCollapse_; }
    qreal reveal() const { return reveal_; }
    bool isMorphing() const;
    qreal reservedHeight() const { return reservedHeight_; }
    bool isRevealRunning() const;

    // Follows `route`'s coverage through the application's route observer.
    void attachRoute(const platform::RoutePtr &route);

    // From the view: the content changed its size or an animation ticked.
    Q_INVOKABLE void scheduleOverlayReport();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void modeControllerChanged();
    void avoidanceControllerChanged();
    void inputsChanged();
    void insetChanged();
    void contentHeightChanged();
    void stateChanged();
    void revealChanged();
    void morphingChanged();
    void reservedHeightChanged();

private slots:
    void onPageStackBusyChanged();

private:
    void didPushNext() override;
    void didPop() override;
    void didPopNext() override;

    void syncKeyboardType();
    void syncPanelVisibility();
    void scheduleVisibilityUpdate();
    void awaitSystemKeyboardHideThenReveal();
    void revealAfterSystemKeyboard();
    void playReveal();
    void playHide();
    void setReveal(qreal value);
    void snapRevealToZero();
    void onRevealFinished();
    void removeOverlayAfterHide();
    void reportContentHeight(bool allowGrowth);
    void reportAvoidanceState();
    void cancelRevealTimer();
    core::KeyboardAvoidanceController *avoidance() const;
    int currentType() const;
    // Runs `step` after the next frame while this controller lives.
    void afterFrame(std::function<void()> step);
    // The page stacks around the panel that run a transition now.
    QList<QQuickItem *> busyPageStacks() const;
    // Uncovers now when no page stack around the panel is busy, else looks
    // again after the frame that follows their rest.
    void uncoverOnceStacksRest();
    // Uncovers when the panel's route is the top one again.
    void uncover();

    QPointer<core::KeyboardModeController> mode_;
    QPointer<QObject> avoidance_;
    bool visible_ = true;
    bool customKeyboardShow_ = true;
    bool reserveSpace_ = false;
    qreal inset_ = 0;
    qreal viewHeight_ = 0;
    qreal contentHeight_ = 0;
    qreal reservedHeight_ = 0;
    bool reportPending_ = false;
    bool covered_ = false;
    bool panelVisible_ = false;
    int lastType_ = 0;
    std::optional<int> leavingType_;
    bool keepArea_ = false;
    platform::Clock::TimerId revealTimer_ = 0;
    bool awaitingCollapse_ = false;
    qreal insetAtSwitch_ = 0;
    qreal reveal_ = 0;
    QVariantAnimation revealAnimation_;
    QVariantAnimation morphAnimation_;
    platform::RoutePtr route_;
    QList<QMetaObject::Connection> stackWatches_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace movra::shared
