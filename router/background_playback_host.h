#pragma once

#include "router/playback_scope_item.h"

namespace movra::router {

// A background scope: its sound may continue in the background.
class BackgroundPlaybackHost : public PlaybackScopeItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    using PlaybackScopeItem::PlaybackScopeItem;
    bool isBackground() const override { return true; }
};

} // namespace movra::router
