#pragma once

// Counts, in whole seconds on Clock::instance(), how long the pupil stays in
// the study plan area while the plan book has a plan, and posts each
// finished stretch with "userBookPlanUnit/addBookPlanStudyTime" without
// waiting (a failure is dropped). It counts while the controller's provider
// lives, that is while the plan page is on the stack, whether or not the
// window is minimised; the provider's disposal or rebuild flushes.

#include "features/plan/study_plan/study_plan_state.h"

#include "features/plan/data/repositories/plan_repository.h"

#include "platform/async/clock.h"

#include <memory>

namespace movra::platform {
class Ref;
}

namespace movra::features::plan::study_plan {

class PlanStudyTimer
{
public:
    // A timer whose flush runs at the disposal (or rebuild) of `ref`'s provider.
    static std::shared_ptr<PlanStudyTimer> create(const platform::Ref &ref, std::shared_ptr<PlanRepository> repository);
    explicit PlanStudyTimer(std::shared_ptr<PlanRepository> repository);
    ~PlanStudyTimer();
    PlanStudyTimer(const PlanStudyTimer &) = delete;
    PlanStudyTimer &operator=(const PlanStudyTimer &) = delete;

    // Goes on counting for the same book with a plan; otherwise sends what
    // was counted and counts for the state's book when it has a plan and
    // valid ids.
    void start(const StudyPlanState &state);
    // Stops counting and sends the count (nothing for 0 seconds or no book).
    void flush();
    // Stops counting and forgets the count; sends nothing.
    void cancel();

    bool isCounting() const { return tickId_ != 0; }
    qint64 seconds() const { return seconds_; }

private:
    void arm();

    std::shared_ptr<PlanRepository> repository_;
    platform::Clock *clock_ = nullptr;
    platform::Clock::TimerId tickId_ = 0;
    qint64 seconds_ = 0;
    qint64 bookId_ = 0;
    qint64 bookType_ = 0;
};

} // namespace movra::features::plan::study_plan
