#pragma once

class QQmlEngine;

namespace movra::features::wordbook::deep_review {

// The deep review's views and the page of "/wordbook/new-review". The page
// reads the engine's wordbook context's container and router
// (registerWordbookHomeQml).
void registerDeepReviewQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::deep_review
