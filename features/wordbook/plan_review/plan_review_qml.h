#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::plan_review {

// Registers the plan review's QML module and the page of "/wordbook/plan-review".
void registerPlanReviewQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::plan_review
