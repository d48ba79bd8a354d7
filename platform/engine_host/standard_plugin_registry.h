#pragma once

#include "platform/engine_host/engine_host.h"

#include <map>
#include <memory>

namespace movra::platform {

// The plug-in registry of one engine. Plug-ins are destroyed in reverse
// order of registration when the registry goes, before the engine, the view
// and the messenger it was given (which must outlive it).
class StandardPluginRegistry final : public PluginRegistry
{
public:
    StandardPluginRegistry(Messenger &messenger, QQmlEngine &engine, QQuickWindow &view);
    ~StandardPluginRegistry() override;

    PluginRegistrar &registrarFor(const std::string &pluginName) override;
    bool hasPlugin(const std::string &pluginName) const override;
    std::vector<std::string> pluginNames() const override;

private:
    class Registrar;

    Messenger &messenger_;
    QQmlEngine &engine_;
    QQuickWindow &view_;
    std::vector<std::unique_ptr<Registrar>> registrars_;
};

} // namespace movra::platform
