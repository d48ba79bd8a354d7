/*
 * Wraps a router in a push function that owns a share of it, so the router lives as long as the
 * function is held.
 */
#include "features/wordbook/word_kit/data/wordbook_navigator.h"

#include "router/nav_mode.h"

namespace movra::features::wordbook {

WordbookPush pushOn(std::shared_ptr<platform::Router> router)
{
    return [router = std::move(router)](QString location) {
        return router::navigate(*router, router::NavMode::push, location);
    };
}

} // namespace movra::features::wordbook
