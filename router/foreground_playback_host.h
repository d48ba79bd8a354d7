#pragma once

#include "router/playback_scope_item.h"

namespace movra::router {

// A scope that is active only while the application is resumed.
class ForegroundPlaybackHost : public PlaybackScopeItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ForegroundPlaybackHost(QQuickItem *parent = nullptr);

protected:
    bool ownActive() const override;
};

} // namespace movra::router
