#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::unit_review {

// Registers the Movra.Features.Wordbook.UnitReview module (with the modules
// it uses) and the page of "/wordbook/unit-review"; the engine's views work
// in `container`.
void registerUnitReviewQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::unit_review
