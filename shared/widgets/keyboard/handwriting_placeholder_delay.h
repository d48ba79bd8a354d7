#pragma once

#include "platform/async/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::shared {

// The handwriting pad's checking placeholder stays empty for its first
// 500 ms: `elapsed` turns true once `running` has stayed on that long.
// Turning `running` off (or the placeholder going away) stops the wait and
// clears `elapsed`. Timed on the process clock.
class HandwritingPlaceholderDelay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool elapsed READ elapsed NOTIFY elapsedChanged)

public:
    static constexpr platform::Millis kDelay{500};

    explicit HandwritingPlaceholderDelay(QObject *parent = nullptr);
    ~HandwritingPlaceholderDelay() override;

    bool running() const { return running_; }
    void setRunning(bool running);
    bool elapsed() const { return elapsed_; }

signals:
    void runningChanged();
    void elapsedChanged();

private:
    void setElapsed(bool elapsed);
    void stopWait();

    bool running_ = false;
    bool elapsed_ = false;
    platform::Clock::TimerId timer_ = 0;
};

} // namespace movra::shared
