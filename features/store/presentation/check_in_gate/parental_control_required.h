#pragma once

// Whether the growth center is locked by a parent: asked of the server only
// while the local copy says parental control applies. Logged out, locked
// (parental status 3) or unknown (any failure) all answer true; an unlocked
// account switches the local copy off. Never an error. Gone when nobody
// listens, so each visit asks again.

#include "platform/state/future_provider.h"

namespace movra::features::store {

extern const platform::FutureProvider<bool> parentalControlRequiredProvider;

} // namespace movra::features::store
