#pragma once

class QQmlEngine;

namespace movra::features::wordbook::candy_rush {

// The candy-rush views and the page of "/wordbook/candy-rush". The page
// works in the engine's wordbook context (registerWordbookHomeQml).
void registerCandyRushQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::candy_rush
