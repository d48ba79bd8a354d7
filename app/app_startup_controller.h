#pragma once

// The start-up page's logic: asks for privacy consent when it is not
// stored, runs the start-up services, and reports ready; on failure it
// shows the error view, whose retry runs the whole start again. It releases
// the first frame (and the splash) after the frame that shows the consent
// dialog, the error view, or, when it goes, the root page.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

namespace movra::platform {
class Container;
}
namespace movra::features::common {
class PrivacyDialogHost;
}

namespace movra::app {

class FirstFrameGate;
class FrameScheduler;

class AppStartupController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage CONSTANT)

public:
    struct Dependencies
    {
        platform::Container &container;
        features::common::PrivacyDialogHost &dialogs;
        FrameScheduler &frames;
        // Outlives this controller.
        FirstFrameGate &gate;
        // Called once when start-up succeeded.
        std::function<void()> onReady;
    };

    explicit AppStartupController(Dependencies dependencies, QObject *parent = nullptr);
    // Lets the first frame through.
    ~AppStartupController() override;

    // After the first (undrawn) frame: the consent check, then the start.
    void begin();

    // The start (also the retry of the error view). Does nothing while one
    // runs or once this controller is going.
    Q_INVOKABLE void retry();
    QCoro::Task<void> start();

    bool failed() const { return failed_; }
    bool starting() const { return starting_; }
    QString errorMessage() const { return QStringLiteral("启动失败，请重试"); }

signals:
    void changed();

private:
    QCoro::Task<void> checkAgreement();
    void setStarting(bool starting);

    Dependencies deps_;
    bool starting_ = false;
    bool failed_ = false;
};

} // namespace movra::app
