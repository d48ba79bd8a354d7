/*
 * Works out how far a page must rise for its lowest watched field to clear the panel and the
 * bottom inset. The report methods store new geometry and lead to apply(), which measures the
 * fields; setOffset() then publishes the lift. Viewport changes are debounced, while panel reports
 * act at once. After dispose() the reports change nothing.
 */
#include "core/keyboard/keyboard_avoidance_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace movra::core {

KeyboardAvoidanceController::~KeyboardAvoidanceController()
{
    // The timer callbacks capture this, so they must not outlive the object.
    cancelTimers();
}

void KeyboardAvoidanceController::watch(QQuickItem *field)
{
    if (!field)
        return;
    // Each field is held once. A destroyed field stays as a null entry, which apply() skips, until
    // reset() clears the list.
    const bool known = std::any_of(fields_.begin(), fields_.end(), [field](const auto &f) { return f == field; });
    if (!known)
        fields_.emplace_back(field);
}

void KeyboardAvoidanceController::reportViewport(qreal viewHeight, qreal bottomInset)
{
    if (disposed_)
        return;
    const bool changed = std::abs(viewHeight - viewHeight_) > 0.5 || std::abs(bottomInset - bottomInset_) > 0.5;
    viewHeight_ = viewHeight;
    bottomInset_ = bottomInset;
    if (changed)
        scheduleApply();
}

void KeyboardAvoidanceController::reportOverlayHeight(qreal panelHeight)
{
    if (disposed_ || std::abs(panelHeight - panelHeight_) < 0.5)
        return;
    panelHeight_ = panelHeight;
    apply();
}

void KeyboardAvoidanceController::reportPanelVisible(bool visible)
{
    if (disposed_ || visible == panelVisible_)
        return;
    panelVisible_ = visible;
    if (visible) {
        apply();
        return;
    }
    // The next panel starts from zero height until it reports its own.
    panelHeight_ = 0;
    cancelTimers();
    setOffset(0);
}

void KeyboardAvoidanceController::reset()
{
    if (disposed_)
        return;
    fields_.clear();
    panelVisible_ = false;
    panelHeight_ = 0;
    cancelTimers();
    setOffset(0);
}

void KeyboardAvoidanceController::dispose()
{
    disposed_ = true;
    cancelTimers();
}

void KeyboardAvoidanceController::apply()
{
    if (disposed_ || !panelVisible_ || viewHeight_ <= 0)
        return;
    qreal top = std::numeric_limits<qreal>::max();
    qreal bottom = std::numeric_limits<qreal>::lowest();
    bool laidOut = false;
    for (const auto &field : fields_) {
        if (!field || field->width() <= 0 || field->height() <= 0)
            continue;
        const qreal fieldTop = field->mapToScene(QPointF(0, 0)).y();
        top = std::min(top, fieldTop);
        bottom = std::max(bottom, fieldTop + field->height());
        laidOut = true;
    }
    // With nothing measurable the present lift stays.
    if (!laidOut)
        return;
    // Measured positions include the current lift.
    const qreal visibleBottom = viewHeight_ - bottomInset_ - panelHeight_;
    // Adding lift_ back gives the unlifted bottom, so the result is a total and not a step. With a
    // visible bottom of 500, a field bottom at 560 and no lift, this is 70; once lifted the field
    // measures 490 and the result is 70 again.
    const qreal needed = bottom + lift_ + kGap - visibleBottom;
    // The unlifted top is the ceiling, so the highest field is not pushed above the scene's top
    // edge. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const qreal next = std::clamp(needed, qreal(0), std::max(qreal(0), top + lift_));
    if (!setOffset(next))
        return;
    platform::Clock &clock = platform::Clock::instance();
    clock.stopTimer(recheckTimer_);
    // Measures again after the move; the chain ends once setOffset() sees a change of at most 0.5.
    recheckTimer_ = clock.startTimer(kRecheckDelay, [this] {
        recheckTimer_ = 0;
        apply();
    });
}

bool KeyboardAvoidanceController::setOffset(qreal value)
{
    if (std::abs(value - lift_) <= 0.5)
        return false;
    lift_ = value;
    emit liftChanged();
    return true;
}

void KeyboardAvoidanceController::scheduleApply()
{
    platform::Clock &clock = platform::Clock::instance();
    clock.stopTimer(debounceTimer_);
    debounceTimer_ = clock.startTimer(kViewDebounce, [this] {
        debounceTimer_ = 0;
        apply();
    });
}

void KeyboardAvoidanceController::cancelTimers()
{
    platform::Clock &clock = platform::Clock::instance();
    clock.stopTimer(debounceTimer_);
    clock.stopTimer(recheckTimer_);
    debounceTimer_ = 0;
    recheckTimer_ = 0;
}

} // namespace movra::core

#include "moc_keyboard_avoidance_controller.cpp"
