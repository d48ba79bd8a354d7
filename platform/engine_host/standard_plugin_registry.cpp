#include "platform/engine_host/standard_plugin_registry.h"

#include <algorithm>

namespace movra::platform {

class StandardPluginRegistry::Registrar final : public PluginRegistrar
{
public:
    Registrar(std::string name, StandardPluginRegistry &registry) : name_(std::move(name)), registry_(registry) {}
    ~Registrar() override
    {
        while (!plugins_.empty())
            plugins_.pop_back();
    }

    const std::string &pluginName() const override { return name_; }
    Messenger &messenger() override { return registry_.messenger_; }
    QQmlEngine &engine() override { return registry_.engine_; }
    QQuickWindow &view() override { return registry_.view_; }
    void addPlugin(std::unique_ptr<Plugin> plugin) override
    {
        if (plugin)
            plugins_.push_back(std::move(plugin));
    }

private:
    std::string name_;
    StandardPluginRegistry &registry_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
};

StandardPluginRegistry::StandardPluginRegistry(Messenger &messenger, QQmlEngine &engine, QQuickWindow &view)
    : messenger_(messenger), engine_(engine), view_(view)
{
}

StandardPluginRegistry::~StandardPluginRegistry()
{
    while (!registrars_.empty())
        registrars_.pop_back();
}

PluginRegistrar &StandardPluginRegistry::registrarFor(const std::string &pluginName)
{
    auto it = std::find_if(registrars_.begin(), registrars_.end(),
                           [&](const auto &r) { return r->pluginName() == pluginName; });
    if (it != registrars_.end())
        return **it;
    registrars_.push_back(std::make_unique<Registrar>(pluginName, *this));
    return *registrars_.back();
}

bool StandardPluginRegistry::hasPlugin(const std::string &pluginName) const
{
    return std::any_of(registrars_.begin(), registrars_.end(),
                       [&](const auto &r) { return r->pluginName() == pluginName; });
}

std::vector<std::string> StandardPluginRegistry::pluginNames() const
{
    std::vector<std::string> names;
    for (const auto &r : registrars_)
        names.push_back(r->pluginName());
    return names;
}

} // namespace movra::platform
