/*
 * Turns the keyboard type, the system keyboard's inset, the page's wishes and route coverage into
 * one slide value and a set of derived flags. Changed inputs lead to syncPanelVisibility(), which
 * compares want() with panelVisible_ and starts the slide in or out a frame later. A new type
 * first passes through syncKeyboardType(), which picks between waiting for the inset to fall,
 * sliding out and morphing. Because afterFrame() defers many steps, state can change before they
 * run, so several of them test it again.
 */
#include "shared/widgets/keyboard/keyboard_panel_controller.h"

#include "core/keyboard/keyboard_avoidance_controller.h"
#include "core/keyboard/keyboard_mode_controller.h"
#include "core/keyboard/next_frame.h"
#include "platform/router/navigator.h"
#include "platform/router/route_page_item.h"
#include "router/app_route_observer.h"

#include <QEasingCurve>
#include <QQuickItem>
#include <cmath>

namespace movra::shared {

namespace {
// Also the type in force without a mode controller. Changes to or from it slide the panel; a
// change between two other types only morphs.
constexpr int kPanelSystemType = static_cast<int>(core::CustomKeyboardType::system);
} // namespace

KeyboardPanelController::KeyboardPanelController(QObject *parent) : QObject(parent)
{
    connect(&revealAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        setReveal(value.toReal());
        scheduleOverlayReport();
    });
    connect(&revealAnimation_, &QVariantAnimation::finished, this, &KeyboardPanelController::onRevealFinished);
    morphAnimation_.setStartValue(0.0);
    morphAnimation_.setEndValue(1.0);
    morphAnimation_.setDuration(kMorphMs);
    connect(&morphAnimation_, &QVariantAnimation::valueChanged, this, [this] { scheduleOverlayReport(); });
    connect(&morphAnimation_, &QVariantAnimation::stateChanged, this, [this] { emit morphingChanged(); });
    // During the morph a report may not raise the panel height, so the final height is sent once
    // with growth allowed.
    connect(&morphAnimation_, &QVariantAnimation::finished, this, [this] {
        afterFrame([this] { reportContentHeight(true); });
    });
    connect(this, &KeyboardPanelController::contentHeightChanged, this,
            &KeyboardPanelController::scheduleOverlayReport);
}

KeyboardPanelController::~KeyboardPanelController()
{
    *alive_ = false;
    router::routeObserver()->unsubscribe(*this);
    cancelRevealTimer();
}

void KeyboardPanelController::componentComplete()
{
    if (auto *page = platform::RoutePageItem::of(this))
        attachRoute(page->route());
    scheduleVisibilityUpdate();
}

void KeyboardPanelController::attachRoute(const platform::RoutePtr &route)
{
    if (route == route_)
        return;
    router::routeObserver()->unsubscribe(*this);
    route_ = route;
    if (route_)
        router::routeObserver()->subscribe(*this, route_);
}

QObject *KeyboardPanelController::modeController() const
{
    return mode_;
}

void KeyboardPanelController::setModeController(QObject *controller)
{
    auto *next = qobject_cast<core::KeyboardModeController *>(controller);
    if (next == mode_)
        return;
    if (mode_)
        disconnect(mode_, nullptr, this, nullptr);
    mode_ = next;
    if (mode_)
        connect(mode_, &core::KeyboardModeController::changed, this, &KeyboardPanelController::syncKeyboardType);
    emit modeControllerChanged();
    syncKeyboardType();
}

void KeyboardPanelController::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    emit inputsChanged();
    scheduleVisibilityUpdate();
    syncPanelVisibility();
}

void KeyboardPanelController::setCustomKeyboardShow(bool show)
{
    if (show == customKeyboardShow_)
        return;
    // Without this, showKeyboardArea() could turn false at once and the area would vanish before
    // its slide; onRevealFinished() clears it at 0.
    if (!show && panelVisible_)
        keepArea_ = true; // the area stays while it slides out
    customKeyboardShow_ = show;
    emit inputsChanged();
    syncPanelVisibility();
}

void KeyboardPanelController::setInset(qreal inset)
{
    if (inset == inset_)
        return;
    inset_ = inset;
    emit insetChanged();
    // The system keyboard counts as gone at 30 percent of its inset at the switch: from 300, an
    // inset of 90 or less starts the reveal before the timer does.
    if (awaitingCollapse_ && inset_ <= kCollapsedShare * insetAtSwitch_)
        revealAfterSystemKeyboard();
    syncPanelVisibility();
}

int KeyboardPanelController::currentType() const
{
    return mode_ ? mode_->typeValue() : kPanelSystemType;
}

bool KeyboardPanelController::showCustomKeyboard() const
{
    return customKeyboardShow_ && currentType() != kPanelSystemType;
}

bool KeyboardPanelController::want() const
{
    if (covered_)
        return false;
    return showCustomKeyboard() || inset_ > 0 || leavingType_.has_value();
}

bool KeyboardPanelController::overlayVisible() const
{
    // A panel still sliding out stays drawn even when hidden or covered.
    if (reveal_ > 0)
        return true;
    if (!visible_ || covered_)
        return false;
    return want() || reserveSpace_;
}

bool KeyboardPanelController::showKeyboardArea() const
{
    return showCustomKeyboard() || leavingType_.has_value() || keepArea_;
}

bool KeyboardPanelController::drawKeyboardArea() const
{
    return showKeyboardArea() && !(leavingType_ && inset_ > 0);
}

int KeyboardPanelController::renderedType() const
{
    return leavingType_.value_or(currentType());
}

bool KeyboardPanelController::isMorphing() const
{
    return morphAnimation_.state() == QAbstractAnimation::Running;
}

bool KeyboardPanelController::isRevealRunning() const
{
    return revealAnimation_.state() == QAbstractAnimation::Running;
}

// Compares with lastType_ to find the direction of a switch. From the system type the slide starts
// at 0 and, if the panel is already up, waits for the inset to shrink. To the system type the old
// keyboard slides out. Between two other types only the morph restarts.
void KeyboardPanelController::syncKeyboardType()
{
    const int next = currentType();
    if (next == lastType_) {
        scheduleVisibilityUpdate();
        syncPanelVisibility();
        return;
    }
    const int previous = lastType_;
    lastType_ = next;
    cancelRevealTimer();
    insetAtSwitch_ = 0;
    if (previous == kPanelSystemType) {
        snapRevealToZero();
        if (panelVisible_)
            awaitSystemKeyboardHideThenReveal();
        else
            scheduleVisibilityUpdate();
    } else if (next == kPanelSystemType) {
        // Holding the old type keeps want() true, so panelVisible_ stays set and the old keyboard
        // is drawn until the slide out ends.
        leavingType_ = panelVisible_ ? std::optional<int>(previous) : std::nullopt;
        if (panelVisible_) {
            playHide();
            afterFrame([this] { reportContentHeight(true); });
        } else {
            snapRevealToZero();
            scheduleVisibilityUpdate();
        }
    } else if (panelVisible_) {
        morphAnimation_.stop();
        morphAnimation_.start();
    }
    emit stateChanged();
    syncPanelVisibility();
}

void KeyboardPanelController::syncPanelVisibility()
{
    const bool next = visible_ && want();
    // Derived flags can change although panelVisible_ does not, so stateChanged goes out either
    // way.
    if (next == panelVisible_) {
        emit stateChanged();
        return;
    }
    panelVisible_ = next;
    emit stateChanged();
    if (next) {
        afterFrame([this] {
            // Checked again after the frame: the panel may be hidden by now, and during a wait for
            // the system keyboard revealAfterSystemKeyboard() starts the slide instead.
            if (panelVisible_ && !awaitingCollapse_)
                playReveal();
        });
        return;
    }
    cancelRevealTimer();
    awaitingCollapse_ = false;
    afterFrame([this] {
        if (panelVisible_)
            return;
        reportAvoidanceState();
        playHide();
    });
}

void KeyboardPanelController::scheduleVisibilityUpdate()
{
    afterFrame([this] {
        if (visible_) {
            reportAvoidanceState();
            emit stateChanged();
            return;
        }
        cancelRevealTimer();
        awaitingCollapse_ = false;
        panelVisible_ = false;
        reportAvoidanceState();
        emit stateChanged();
        // With a slide to play, onRevealFinished() does the clean-up at its end; at 0 no animation
        // would run, so it is done here.
        if (reveal_ != 0)
            playHide();
        else
            removeOverlayAfterHide();
    });
}

// Reveals at whichever comes first, the inset's drop seen in setInset() or 400 ms. With inset 0
// there is nothing to wait for.
void KeyboardPanelController::awaitSystemKeyboardHideThenReveal()
{
    cancelRevealTimer();
    awaitingCollapse_ = true;
    const qreal inset = inset_;
    // A NaN inset also waits: comparisons with NaN are false, so the share test in setInset()
    // cannot pass and the timer ends the wait.
    if (inset > 0 || std::isnan(inset)) {
        insetAtSwitch_ = inset;
        revealTimer_ = platform::Clock::instance().startTimer(kSystemKeyboardWait, [this] {
            revealTimer_ = 0;
            revealAfterSystemKeyboard();
        });
        emit stateChanged();
    } else {
        revealAfterSystemKeyboard();
    }
}

void KeyboardPanelController::revealAfterSystemKeyboard()
{
    cancelRevealTimer();
    awaitingCollapse_ = false;
    insetAtSwitch_ = 0;
    emit stateChanged();
    playReveal();
}

void KeyboardPanelController::playReveal()
{
    if (!panelVisible_)
        return;
    revealAnimation_.stop();
    revealAnimation_.setStartValue(0.0);
    revealAnimation_.setEndValue(1.0);
    revealAnimation_.setDuration(kRevealMs);
    revealAnimation_.setEasingCurve(QEasingCurve::OutCubic);
    revealAnimation_.start();
}

// Starts from the current reveal_, so a slide in cut off at 0.4 goes from 0.4 to 0, still in 200
// ms.
void KeyboardPanelController::playHide()
{
    if (reveal_ == 0)
        return;
    revealAnimation_.stop();
    revealAnimation_.setStartValue(reveal_);
    revealAnimation_.setEndValue(0.0);
    revealAnimation_.setDuration(kHideMs);
    revealAnimation_.setEasingCurve(QEasingCurve::Linear);
    revealAnimation_.start();
}

// Stops first so that a running slide cannot write reveal_ again after it is set to 0.
void KeyboardPanelController::snapRevealToZero()
{
    revealAnimation_.stop();
    setReveal(0);
}

void KeyboardPanelController::setReveal(qreal value)
{
    if (value == reveal_)
        return;
    reveal_ = value;
    emit revealChanged();
    if (value == 0 || reveal_ > 0)
        emit stateChanged();
}

// The end value tells which slide ended. At 0 leavingType_ is cleared first, because want() counts
// it and the syncPanelVisibility() below must see it gone. At 1 the height is reported with growth
// allowed.
void KeyboardPanelController::onRevealFinished()
{
    if (reveal_ <= 0) {
        if (leavingType_ || keepArea_) {
            leavingType_.reset();
            keepArea_ = false;
            emit stateChanged();
        }
        removeOverlayAfterHide();
        syncPanelVisibility();
    } else if (reveal_ >= 1) {
        afterFrame([this] { reportContentHeight(true); });
    }
}

void KeyboardPanelController::removeOverlayAfterHide()
{
    if (visible_)
        return;
    if (reservedHeight_ != 0) {
        reservedHeight_ = 0;
        emit reservedHeightChanged();
    }
    reportAvoidanceState();
}

// Folds many triggers into one report per frame: reportPending_ stays set until the step runs, so
// an animation tick and a height change in the same frame cost one pass.
void KeyboardPanelController::scheduleOverlayReport()
{
    if ((!reserveSpace_ && !avoidance()) || reportPending_)
        return;
    reportPending_ = true;
    afterFrame([this] {
        reportPending_ = false;
        if (reserveSpace_) {
            const qreal measured = overlayVisible() ? contentHeight_ : 0;
            if (std::abs(measured - reservedHeight_) > 0.01) {
                reservedHeight_ = measured;
                emit reservedHeightChanged();
            }
        }
        reportContentHeight(false);
        reportAvoidanceState();
    });
}

// Without allowGrowth a height may exceed panelHeight() by at most 0.5: against 250, 250.4 is sent
// and 251 is held back. Growth is allowed at the end of a reveal or morph and on the switch to the
// system type.
void KeyboardPanelController::reportContentHeight(bool allowGrowth)
{
    core::KeyboardAvoidanceController *avoid = avoidance();
    if (!avoid || !overlayVisible() || contentHeight_ <= 0)
        return;
    if (!allowGrowth && contentHeight_ > avoid->panelHeight() + 0.5)
        return;
    avoid->reportOverlayHeight(contentHeight_);
}

void KeyboardPanelController::reportAvoidanceState()
{
    if (core::KeyboardAvoidanceController *avoid = avoidance()) {
        avoid->reportViewport(viewHeight_, inset_);
        avoid->reportPanelVisible(panelVisible_);
    }
}

core::KeyboardAvoidanceController *KeyboardPanelController::avoidance() const
{
    return qobject_cast<core::KeyboardAvoidanceController *>(avoidance_.data());
}

void KeyboardPanelController::cancelRevealTimer()
{
    // The id is zeroed as it is handed over, so a second call does nothing.
    if (revealTimer_ != 0)
        platform::Clock::instance().stopTimer(std::exchange(revealTimer_, 0));
}

void KeyboardPanelController::afterFrame(std::function<void()> step)
{
    // Only a weak reference travels with the step: it fails to lock once the controller is gone,
    // and the flag covers the time when its destructor has begun.
    core::NextFrame::schedule([alive = std::weak_ptr<bool>(alive_), step = std::move(step)] {
        if (auto living = alive.lock(); living && *living)
            step();
    });
}

void KeyboardPanelController::didPushNext()
{
    if (covered_)
        return;
    covered_ = true;
    afterFrame([this] {
        if (covered_)
            syncPanelVisibility();
    });
}

// The panel's own page is leaving, so the slide out starts at once instead of a frame later.
// Setting covered_ keeps want() false from here on.
void KeyboardPanelController::didPop()
{
    if (covered_)
        return;
    covered_ = true;
    panelVisible_ = false;
    emit stateChanged();
    reportAvoidanceState();
    playHide();
}

void KeyboardPanelController::didPopNext()
{
    if (!covered_)
        return;
    // Back with the slide-in from the start, not already open.
    snapRevealToZero();
    // The page stacks animate the pop, and a stack starts its transition
    // when it follows the router: look after the frame.
    afterFrame([this] { uncoverOnceStacksRest(); });
}

QList<QQuickItem *> KeyboardPanelController::busyPageStacks() const
{
    QList<QQuickItem *> busy;
    // Climbs the visual parents from the panel's item. A missing property reads as false, and a
    // parent that is no QQuickItem gives an empty list, which counts as rest.
    for (QQuickItem *item = qobject_cast<QQuickItem *>(parent()); item; item = item->parentItem())
        if (item->property("pageStack").toBool() && item->property("busy").toBool())
            busy.append(item);
    return busy;
}

void KeyboardPanelController::uncoverOnceStacksRest()
{
    for (const QMetaObject::Connection &connection : std::as_const(stackWatches_))
        disconnect(connection);
    stackWatches_.clear();
    if (!covered_)
        return;
    const QList<QQuickItem *> busy = busyPageStacks();
    if (busy.isEmpty()) {
        uncover();
        return;
    }
    // String-based connect, because a stack is known only as QQuickItem, which has no
    // busyChanged() to name at compile time; the target must stay a slot.
    for (QQuickItem *stack : busy)
        stackWatches_.append(connect(stack, SIGNAL(busyChanged()), this, SLOT(onPageStackBusyChanged())));
}

void KeyboardPanelController::onPageStackBusyChanged()
{
    // Rested (or busy again with another): look once more after the frame.
    for (const QMetaObject::Connection &connection : std::as_const(stackWatches_))
        disconnect(connection);
    stackWatches_.clear();
    afterFrame([this] { uncoverOnceStacksRest(); });
}

void KeyboardPanelController::uncover()
{
    auto navigator = route_ ? route_->navigator() : nullptr;
    // If another page went on top during the wait, the panel stays covered.
    if (!covered_ || !navigator || navigator->top() != route_)
        return;
    covered_ = false;
    emit stateChanged();
    syncPanelVisibility();
}

} // namespace movra::shared

#include "moc_keyboard_panel_controller.cpp"
