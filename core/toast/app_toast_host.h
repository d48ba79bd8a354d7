#pragma once

// Shows the toasts of AppToast one at a time: a request becomes the current
// toast at once (replacing a visible one) and is hidden 2 seconds later on
// the process clock. QML's ToastLayer binds to the properties below.
// UI thread only.

#include "core/toast/toast_request.h"

#include <QObject>
#include <QString>

#include <optional>

namespace movra::platform {
class Clock;
}

namespace movra::core {

class AppToastHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    Q_PROPERTY(Gravity gravity READ gravity NOTIFY changed)

public:
    static constexpr int kDurationMs = 2000;

    enum Gravity { Top, Center, Bottom };
    Q_ENUM(Gravity)

    explicit AppToastHost(QObject *parent = nullptr);
    ~AppToastHost() override;

    // Subscribes to AppToast and shows the requests kept until now, in
    // order (so the last one stays on screen). Further calls do nothing.
    void start();
    bool isStarted() const { return started_; }

    bool isVisible() const { return current_.has_value(); }
    QString message() const;
    bool isError() const;
    Gravity gravity() const;

signals:
    void changed();

private:
    friend class AppToast;

    void showRequest(const ToastRequest &request);
    void hide();
    void stopTimer();

    bool started_ = false;
    std::optional<ToastRequest> current_;
    platform::Clock *timerClock_ = nullptr;
    quint64 timer_ = 0;
};

} // namespace movra::core
