#pragma once

#include "platform/async/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::features::game {

// The steps of the ready countdown on the process clock, from the first
// time it is shown: 300 ms later the ready sound, 900 ms later "go", 2 s
// later the end ("ready" 1.2 s, "go" 2 s). A step finding it hidden runs
// nothing, nor anything after it.
class PkReadyCountdown : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool showGo READ showGo NOTIFY showGoChanged)

public:
    static constexpr platform::Millis kReadySound{300};
    static constexpr platform::Millis kGo{900};
    static constexpr platform::Millis kFinish{2000};

    explicit PkReadyCountdown(QObject *parent = nullptr);
    ~PkReadyCountdown() override;

    bool shown() const { return shown_; }
    void setShown(bool shown);
    bool showGo() const { return showGo_; }

signals:
    void shownChanged();
    void showGoChanged();
    void readySound();
    void finished();

private:
    void after(platform::Millis delay, void (PkReadyCountdown::*step)());
    void soundStep();
    void goStep();
    void finishStep();

    bool shown_ = false;
    bool started_ = false;
    bool showGo_ = false;
    platform::Clock *clock_ = nullptr;
    platform::Clock::TimerId timer_ = 0;
};

} // namespace movra::features::game
