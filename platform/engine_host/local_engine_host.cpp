#include "platform/engine_host/local_engine_host.h"

#include <QMetaObject>

namespace movra::platform {

LocalEngineHost::LocalEngineHost(QQmlEngine &engine, QQuickWindow &view, Messenger &messenger,
                                 PluginRegistry &plugins, std::vector<std::string> arguments)
    : engine_(engine), view_(view), messenger_(messenger), plugins_(plugins), arguments_(std::move(arguments))
{
}

LocalEngineHost::~LocalEngineHost() = default;

void LocalEngineHost::whenFirstFrameDrawn(std::function<void()> callback)
{
    if (!callback)
        return;
    if (!firstFrameDrawn_) {
        firstFrameCallbacks_.push_back(std::move(callback));
        return;
    }
    QMetaObject::invokeMethod(&context_, std::move(callback), Qt::QueuedConnection);
}

void LocalEngineHost::notifyFirstFrameDrawn()
{
    if (firstFrameDrawn_)
        return;
    firstFrameDrawn_ = true;
    auto callbacks = std::move(firstFrameCallbacks_);
    firstFrameCallbacks_.clear();
    for (auto &callback : callbacks)
        callback();
}

} // namespace movra::platform
