/*
 * Gives the items below a host one playback scope and keeps it active only while the route is
 * visible, the host is active and its value matches the selection. Setters for these inputs end in
 * sync, which passes the combined result to the scope and signals changes. Scopes are made on
 * demand and hang under the scope of the nearest host above, while the runtime is looked up the
 * same way on each call. A parent scope has to be given before the scope exists.
 */
#include "vanto_audio/src/scope/audio_scope_host.h"

#include "platform/router/route_page_item.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_route_observer.h"

namespace movra::vanto_audio {

AudioScopeHost::AudioScopeHost(QQuickItem *parent) : PageFill(parent) {}

// The observer holds a raw pointer to this host, so it must be told first. A scope given from
// outside is not disposed, since its giver may still use it.
AudioScopeHost::~AudioScopeHost()
{
    audioRouteObserver()->unsubscribe(*this);
    if (scope_ && ownsScope_)
        scope_->dispose();
}

// The search starts at the item itself, so a host finds itself; to look above, callers pass the
// parent item.
AudioScopeHost *AudioScopeHost::nearest(const QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (auto *host = qobject_cast<AudioScopeHost *>(const_cast<QQuickItem *>(item)))
            return host;
    return nullptr;
}

namespace {

// The hosts right below `item`: the first ones on every path down.
void collectScopeHostsBelow(QQuickItem *item, QList<AudioScopeHost *> &into)
{
    for (QQuickItem *child : item->childItems()) {
        if (auto *host = qobject_cast<AudioScopeHost *>(child))
            into.append(host);
        else
            collectScopeHostsBelow(child, into);
    }
}

} // namespace

// Goes down from host to host as long as exactly one of the hosts right below meets its own
// conditions. With selection 1 and tabs of value 0 and 1, it enters the second tab and repeats the
// search there; with none or several active, it stays at the current host. If the item is no host,
// the first one found below it is the start, whatever its conditions.
AudioScopeHost *AudioScopeHost::shownHostIn(QQuickItem *item)
{
    if (!item)
        return nullptr;
    AudioScopeHost *shown = qobject_cast<AudioScopeHost *>(item);
    QList<AudioScopeHost *> below;
    collectScopeHostsBelow(shown ? shown : item, below);
    if (!shown) {
        if (below.isEmpty())
            return nullptr;
        shown = below.first();
        below.clear();
        collectScopeHostsBelow(shown, below);
    }
    for (;;) {
        QList<AudioScopeHost *> active;
        // Route visibility is left out, so the answer stays the same while the page is covered.
        for (AudioScopeHost *host : below)
            if (host->ownConditions())
                active.append(host);
        if (active.size() != 1)
            return shown;
        shown = active.first();
        below.clear();
        collectScopeHostsBelow(shown, below);
    }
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
    // Before completion only the flag is kept; componentComplete starts the following.
    if (!isComponentComplete())
        return;
    if (on) {
        followRoute();
    } else {
        audioRouteObserver()->unsubscribe(*this);
        // Cleared so that followRoute subscribes again when tracking is turned back on for the
        // same route. Without tracking, the host counts as visible.
        route_.reset();
        setRouteVisible(true);
    }
}

void AudioScopeHost::setSelection(const QVariant &selection)
{
    // Validity is compared as well, because an invalid selection means that no selection condition
    // applies.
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

// An unset selection matches any value; with selection 2 and value 1 the host is inactive.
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
        // maybeRead calls scope() on the host above, so missing scopes are made from the outside
        // in. The parent is fixed here, and moving the item later does not change it.
        scope_ = AudioPlaybackScope::create(parentScopeGiven_ ? parentScope_ : maybeRead(parentItem()), scopeActive());
        ownsScope_ = true;
        lastActive_ = scopeActive();
        // Runs once scope_ is set, so a call to scope() from there returns this scope and makes no
        // second one.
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

void AudioScopeHost::setParentScope(AudioPlaybackScope::Ptr parent)
{
    if (scope_)
        throw std::logic_error("AudioScopeHost: a parent scope is given after the scope was made");
    parentScope_ = std::move(parent);
    // A null parent also counts as given and makes a scope without a parent, whatever hosts lie
    // above.
    parentScopeGiven_ = true;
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
    // Setting null withdraws the given runtime, and runtime() goes back to asking the hosts above.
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
    // An object that is no AudioRuntime ends up as null. A real one must already be owned by a
    // shared pointer, or shared_from_this throws.
    setRuntime(audio ? audio->shared_from_this() : nullptr);
}

void AudioScopeHost::setFillsChildren(bool fills)
{
    if (fills == fillsChildren_)
        return;
    fillsChildren_ = fills;
    emit fillsChildrenChanged();
}

void AudioScopeHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // Calling QQuickItem directly skips what PageFill does here, which is how filling is turned
    // off.
    if (fillsChildren_)
        PageFill::geometryChange(newGeometry, oldGeometry);
    else
        QQuickItem::geometryChange(newGeometry, oldGeometry);
}

void AudioScopeHost::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (fillsChildren_)
        PageFill::itemChange(change, data);
    else
        QQuickItem::itemChange(change, data);
}

void AudioScopeHost::componentComplete()
{
    PageFill::componentComplete();
    // Comes before scope(), because subscribing reports visibility at once and a scope made
    // afterwards starts with the right state. The closing sync covers a scope that a child asked
    // for earlier.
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
    // Without a page nothing is subscribed, and an unchanged route keeps its subscription.
    if (!page || page->route() == route_)
        return;
    // Leaves the old route first, or the host would be listed under two routes and hear about
    // both.
    audioRouteObserver()->unsubscribe(*this);
    route_ = page->route();
    audioRouteObserver()->subscribe(*this, route_);
}

void AudioScopeHost::sync()
{
    const bool active = scopeActive();
    // The scope is updated before the signal goes out, so handlers already see its new state.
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

#include "moc_audio_scope_host.cpp"
