#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::plan::study_plan {

// Registers the module Movra.Features.Plan.StudyPlan: the plan setting
// dialog's views and the plan report's views and painted items.
void registerStudyPlanQml(QQmlEngine &engine);
// The same, with the page of "/plan" reading `container`.
void registerStudyPlanQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::plan::study_plan
