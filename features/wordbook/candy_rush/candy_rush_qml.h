#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::candy_rush {

// The candy-rush views and the page of "/wordbook/candy-rush". The page
// works in `container`.
void registerCandyRushQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::candy_rush
