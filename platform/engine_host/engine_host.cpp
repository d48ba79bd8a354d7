#include "platform/engine_host/engine_host.h"

namespace movra::platform {

Plugin::~Plugin() = default;
PluginRegistrar::~PluginRegistrar() = default;
PluginRegistry::~PluginRegistry() = default;
EngineHost::~EngineHost() = default;

} // namespace movra::platform
