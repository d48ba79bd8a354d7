#pragma once

class QQmlEngine;

namespace movra::features::plan::study_plan {

// Registers the module Movra.Features.Plan.StudyPlan: the plan setting
// dialog's views and the plan report's views and painted items.
void registerStudyPlanQml(QQmlEngine &engine);

} // namespace movra::features::plan::study_plan
