#pragma once

// Puts a playback scope into the item tree and hands the audio runtime
// down. The scope is active while the host's own `active` flag is set, its
// `selection` (when bound) equals `value`, and, with `trackRoute`, its page
// is not covered by another page. Without a `runtime` the one of the host
// above is handed on; without a scope given from C++ the host makes its
// own, under the scope of the host above, and disposes it with itself.
//
//   AudioScopeHost {                      // a tab that plays only when shown
//       selection: tabs.currentIndex
//       value: 2
//       WordTab {}
//   }
//
// Lookups from any item (the item itself included) find the nearest host:
//   AudioPlaybackScope::Ptr scope = AudioScopeHost::maybeRead(item);
//   AudioRuntime::Ptr runtime = AudioScopeHost::maybeRuntime(item);

#include "platform/router/page_fill.h"
#include "platform/router/route_observer.h"
#include "vanto_audio/src/audio/audio_playback_scope.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::vanto_audio {

class AudioRuntime;

class AudioScopeHost : public platform::PageFill, public platform::RouteAware
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool trackRoute READ trackRoute WRITE setTrackRoute NOTIFY trackRouteChanged)
    Q_PROPERTY(QVariant selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // An AudioRuntime.
    Q_PROPERTY(QObject *runtime READ runtimeObject WRITE setRuntimeObject NOTIFY runtimeChanged)
    // Whether the host's own conditions hold (its parents aside).
    Q_PROPERTY(bool scopeActive READ scopeActive NOTIFY scopeActiveChanged)
    Q_PROPERTY(bool routeVisible READ routeVisible NOTIFY routeVisibleChanged)
    // Keeps every child at the host's size (pages); off for a host around
    // views that place themselves (dialogs).
    Q_PROPERTY(bool fillsChildren READ fillsChildren WRITE setFillsChildren NOTIFY fillsChildrenChanged)

public:
    explicit AudioScopeHost(QQuickItem *parent = nullptr);
    ~AudioScopeHost() override;

    // The scope of the nearest host at or above `item`; none without one.
    static AudioPlaybackScope::Ptr maybeRead(const QQuickItem *item);
    // The runtime of the nearest host at or above `item`; none without one.
    static std::shared_ptr<AudioRuntime> maybeRuntime(const QQuickItem *item);
    static AudioScopeHost *nearest(const QQuickItem *item);
    // The host of the part of `item` that is shown: its first host, then
    // down into the only host below whose own conditions hold (the tab
    // shown), as long as there is exactly one. Views that open over `item`
    // outside its tree (dialogs) take their scope and runtime from it.
    static AudioScopeHost *shownHostIn(QQuickItem *item);

    bool trackRoute() const { return trackRoute_; }
    void setTrackRoute(bool on);
    QVariant selection() const { return selection_; }
    void setSelection(const QVariant &selection);
    QVariant value() const { return value_; }
    void setValue(const QVariant &value);
    bool active() const { return active_; }
    void setActive(bool active);
    bool scopeActive() const;
    bool routeVisible() const { return routeVisible_; }
    bool fillsChildren() const { return fillsChildren_; }
    void setFillsChildren(bool fills);

    // The host's scope, made on first need.
    AudioPlaybackScope::Ptr scope();
    // A scope made elsewhere, switched by this host but never disposed by
    // it. Only before the host made its own.
    void setScope(AudioPlaybackScope::Ptr scope);
    // The parent of the scope the host makes, for a host that stands
    // outside the tree of the view it belongs to (a dialog of a page).
    // Only before the host made its scope.
    void setParentScope(AudioPlaybackScope::Ptr parent);
    std::shared_ptr<AudioRuntime> runtime() const;
    void setRuntime(std::shared_ptr<AudioRuntime> runtime);
    QObject *runtimeObject() const;
    void setRuntimeObject(QObject *runtime);

signals:
    void trackRouteChanged();
    void selectionChanged();
    void valueChanged();
    void activeChanged();
    void runtimeChanged();
    void scopeActiveChanged();
    void routeVisibleChanged();
    void fillsChildrenChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    // The active flag the scope is made with and set to.
    virtual bool ownConditions() const;
    // Switches the scope to the current conditions.
    void sync();
    // Right after the host made its own scope.
    virtual void scopeMade() {}

private:
    void didPushNext() override;
    void didPopNext() override;
    void followRoute();
    void setRouteVisible(bool visible);

    AudioPlaybackScope::Ptr scope_;
    bool ownsScope_ = false;
    AudioPlaybackScope::Ptr parentScope_;
    bool parentScopeGiven_ = false;
    std::shared_ptr<AudioRuntime> runtime_;
    bool runtimeGiven_ = false;
    platform::RoutePtr route_;
    bool trackRoute_ = false;
    bool routeVisible_ = true;
    bool active_ = true;
    QVariant selection_;
    QVariant value_;
    bool lastActive_ = true;
    bool fillsChildren_ = true;
};

} // namespace movra::vanto_audio
