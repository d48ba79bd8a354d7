#pragma once

#include "platform/async/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// The one-second flicker of the study word: `restart()` runs `opacity` from
// 1 to 0 and back (studyFlickerOpacityAt), ticking on the process clock so
// that tests drive it with a FakeClock. 1 at rest.
class StudyFlicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal opacity READ opacity NOTIFY opacityChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    // About one frame.
    static constexpr int kTickMs = 16;

    using QObject::QObject;
    ~StudyFlicker() override;

    qreal opacity() const { return opacity_; }
    bool running() const { return timer_ != 0; }

    Q_INVOKABLE void restart();
    Q_INVOKABLE void stop();

signals:
    void opacityChanged();
    void runningChanged();

private:
    void tick();
    void setOpacity(qreal opacity);

    qint64 startedMs_ = 0;
    platform::Clock::TimerId timer_ = 0;
    qreal opacity_ = 1;
};

} // namespace movra::features::wordbook
