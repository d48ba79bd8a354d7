#pragma once

class QQmlEngine;

namespace movra::features::wordbook::unit_review {

// Registers the Movra.Features.Wordbook.UnitReview module (with the modules
// it uses) and the page of "/wordbook/unit-review".
void registerUnitReviewQml(QQmlEngine &engine);

} // namespace movra::features::wordbook::unit_review
