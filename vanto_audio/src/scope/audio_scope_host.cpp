#include "vanto_audio/src/scope/audio_scope_host.h"

#include "platform/router/route_page_item.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_route_observer.h"

namespace movra::vanto_audio {

AudioScopeHost::AudioScopeHost(QQuickItem *parent) : PageFill(parent) {}

AudioScopeHost::~AudioScopeHost()
{
    audioRouteObserver()->unsubscribe(*this);
    if (scope_ && ownsScope_)
        scope_->dispose();
}

AudioScopeHost *AudioScopeHost::nearest(const QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (auto *host = qobject_cast<AudioScopeHost *>(const_cast<QQuickItem *>(item)))
            return host;
    return nullptr;
}

AudioPlaybackScope::Ptr AudioScopeHost::maybeRead(const QQuickItem *item)
{
    AudioScopeHost *host = nearest(item);
    return host ? host->scope() : nullptr;
}

std::shared_ptr<AudioRuntime> AudioScopeHost::maybeRuntime(const QQuickItem *item)
{
    AudioScopeHost *host = nearest(item);
    return host ? host->runtime() : nullptr;
}

void AudioScopeHost::setTrackRoute(bool on)
{
    if (on == trackRoute_)
        return;
    trackRoute_ = on;
    emit trackRouteChanged();
    if (!isComponentComplete())
        return;
    if (on) {
        followRoute();
    } else {
        audioRouteObserver()->unsubscribe(*this);
        route_.reset();
        setRouteVisible(true);
    }
}

void AudioScopeHost::setSelection(const QVariant &selection)
{
    if (selection == selection_ && selection.isValid() == selection_.isValid())
        return;
    selection_ = selection;
    emit selectionChanged();
    sync();
}

void AudioScopeHost::setValue(const QVariant &value)
{
    if (value == value_ && value.isValid() == value_.isValid())
        return;
    value_ = value;
    emit valueChanged();
    sync();
}

void AudioScopeHost::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    emit activeChanged();
    sync();
}

bool AudioScopeHost::ownConditions() const
{
    return active_ && (!selection_.isValid() || selection_ == value_);
}

bool AudioScopeHost::scopeActive() const
{
    return routeVisible_ && ownConditions();
}

AudioPlaybackScope::Ptr AudioScopeHost::scope()
{
    if (!scope_) {
        scope_ = AudioPlaybackScope::create(maybeRead(parentItem()), scopeActive());
        ownsScope_ = true;
        lastActive_ = scopeActive();
        scopeMade();
    }
    return scope_;
}

void AudioScopeHost::setScope(AudioPlaybackScope::Ptr scope)
{
    if (scope_ && ownsScope_)
        throw std::logic_error("AudioScopeHost: a scope is given after the host made its own");
    scope_ = std::move(scope);
    ownsScope_ = false;
    if (scope_)
        scope_->setActive(scopeActive());
}

std::shared_ptr<AudioRuntime> AudioScopeHost::runtime() const
{
    if (runtimeGiven_)
        return runtime_;
    return maybeRuntime(parentItem());
}

void AudioScopeHost::setRuntime(std::shared_ptr<AudioRuntime> runtime)
{
    if (runtimeGiven_ && runtime == runtime_)
        return;
    runtime_ = std::move(runtime);
    runtimeGiven_ = runtime_ != nullptr;
    emit runtimeChanged();
}

QObject *AudioScopeHost::runtimeObject() const
{
    return runtime().get();
}

void AudioScopeHost::setRuntimeObject(QObject *runtime)
{
    auto *audio = qobject_cast<AudioRuntime *>(runtime);
    setRuntime(audio ? audio->shared_from_this() : nullptr);
}

void AudioScopeHost::componentComplete()
{
    PageFill::componentComplete();
    if (trackRoute_)
        followRoute();
    scope();
    sync();
}

void AudioScopeHost::followRoute()
{
    const platform::RoutePageItem *page = platform::RoutePageItem::of(this);
    if (!page)
        for (QQuickItem *item = parentItem(); item && !page; item = item->parentItem())
            page = qobject_cast<platform::RoutePageItem *>(item);
    if (!page || page->route() == route_)
        return;
    audioRouteObserver()->unsubscribe(*this);
    route_ = page->route();
    audioRouteObserver()->subscribe(*this, route_);
}

void AudioScopeHost::sync()
{
    const bool active = scopeActive();
    if (scope_)
        scope_->setActive(active);
    if (active != lastActive_) {
        lastActive_ = active;
        emit scopeActiveChanged();
    }
}

void AudioScopeHost::setRouteVisible(bool visible)
{
    if (visible == routeVisible_)
        return;
    routeVisible_ = visible;
    emit routeVisibleChanged();
    sync();
}

void AudioScopeHost::didPushNext()
{
    setRouteVisible(false);
}

void AudioScopeHost::didPopNext()
{
    setRouteVisible(true);
}

} // namespace movra::vanto_audio
