#pragma once

#include "platform/async/clock.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <vector>

namespace movra::core {

// How far a page lifts its content so that its watched answer fields stay
// above the keyboard panel and the system keyboard. The page moves its
// content up by `lift`; the panel reports its height and visibility.
class KeyboardAvoidanceController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal lift READ lift NOTIFY liftChanged)

public:
    static constexpr qreal kGap = 10;
    static constexpr platform::Millis kViewDebounce{80};
    static constexpr platform::Millis kRecheckDelay{280};

    using QObject::QObject;
    ~KeyboardAvoidanceController() override;

    qreal lift() const { return lift_; }
    qreal panelHeight() const { return panelHeight_; }

    Q_INVOKABLE void watch(QQuickItem *field);
    Q_INVOKABLE void reportViewport(qreal viewHeight, qreal bottomInset);
    Q_INVOKABLE void reportOverlayHeight(qreal panelHeight);
    Q_INVOKABLE void reportPanelVisible(bool visible);
    Q_INVOKABLE void reset();
    Q_INVOKABLE void dispose();

signals:
    void liftChanged();

private:
    void apply();
    bool setOffset(qreal value);
    void scheduleApply();
    void cancelTimers();

    std::vector<QPointer<QQuickItem>> fields_;
    qreal lift_ = 0;
    qreal panelHeight_ = 0;
    qreal viewHeight_ = 0;
    qreal bottomInset_ = 0;
    bool panelVisible_ = false;
    platform::Clock::TimerId debounceTimer_ = 0;
    platform::Clock::TimerId recheckTimer_ = 0;
    bool disposed_ = false;
};

} // namespace movra::core
