#pragma once

#include "platform/engine_host/engine_host.h"

#include <QPointer>
#include <QObject>

namespace movra::platform {

// An EngineHost over parts that someone else owns: the runner's engine view
// controller uses it, and so do tests of the application, with an engine,
// a view and a messenger of their own. The parts must outlive it.
class LocalEngineHost final : public EngineHost
{
public:
    LocalEngineHost(QQmlEngine &engine, QQuickWindow &view, Messenger &messenger, PluginRegistry &plugins,
                    std::vector<std::string> arguments = {});
    ~LocalEngineHost() override;

    QQmlEngine &engine() override { return engine_; }
    QQuickWindow &view() override { return view_; }
    Messenger &messenger() override { return messenger_; }
    PluginRegistry &plugins() override { return plugins_; }
    const std::vector<std::string> &arguments() const override { return arguments_; }

    void whenFirstFrameDrawn(std::function<void()> callback) override;
    bool firstFrameDrawn() const override { return firstFrameDrawn_; }

    // Called by whoever draws the first frame; later calls do nothing.
    void notifyFirstFrameDrawn();

private:
    QQmlEngine &engine_;
    QQuickWindow &view_;
    Messenger &messenger_;
    PluginRegistry &plugins_;
    std::vector<std::string> arguments_;
    bool firstFrameDrawn_ = false;
    std::vector<std::function<void()>> firstFrameCallbacks_;
    // Guards callbacks queued for a later turn against this host going away.
    QObject context_;
};

} // namespace movra::platform
