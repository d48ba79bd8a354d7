/*
 * Counts seconds of study for one book by a chain of clock timers and posts the total when the
 * stretch ends. start begins or continues a stretch, flush ends and sends it, and cancel ends it
 * unsent; the book ids and seconds_ together describe the current stretch.
 */
#include "features/plan/study_plan/plan_study_timer.h"

#include "core/logger/log_failure_report.h"
#include "platform/async/run_and_report.h"
#include "platform/state/provider.h"

namespace movra::features::plan::study_plan {

namespace {

constexpr platform::Millis kTick{1000};

} // namespace

std::shared_ptr<PlanStudyTimer> PlanStudyTimer::create(const platform::Ref &ref, std::shared_ptr<PlanRepository> repository)
{
    auto timer = std::make_shared<PlanStudyTimer>(std::move(repository));
    // Held by the callback: the build's end may come after its notifier went.
    ref.onDispose([timer] { timer->flush(); });
    return timer;
}

PlanStudyTimer::PlanStudyTimer(std::shared_ptr<PlanRepository> repository) : repository_(std::move(repository)) {}

PlanStudyTimer::~PlanStudyTimer()
{
    cancel();
}

void PlanStudyTimer::start(const StudyPlanState &state)
{
    const bool wanted = state.planData && state.planData->havePlan.value_or(0) != 0;
    const auto &book = state.selectBook;
    // The same book goes on in one stretch, so a reload of the state neither splits the count nor
    // loses the second in progress.
    if (wanted && isCounting() && book && book->autoId == bookId_ && book->stageType == bookType_)
        return;
    // Must come before the ids change, or the old book's seconds would be posted under the new
    // book.
    flush();
    if (!wanted || !book || book->autoId.value_or(0) <= 0 || book->stageType.value_or(0) <= 0)
        return;
    bookId_ = *book->autoId;
    bookType_ = *book->stageType;
    // Remembered so that cancel stops the timer on the clock that started it.
    clock_ = &platform::Clock::instance();
    arm();
}

void PlanStudyTimer::arm()
{
    tickId_ = clock_->startTimer(kTick, [this] {
        // This timer has fired, so its id is cleared before arm stores the next one.
        tickId_ = 0;
        ++seconds_;
        arm();
    });
}

void PlanStudyTimer::flush()
{
    // Copied first because cancel sets seconds_ to 0.
    const qint64 taken = seconds_;
    cancel();
    if (taken == 0 || bookId_ == 0 || !repository_)
        return;
    platform::runAndReport(
        repository_->addBookPlanStudyTime({.bookId = bookId_, .bookType = bookType_, .studyTime = taken}),
        core::logFailureAs(QStringLiteral("学习时长上报失败")));
}

void PlanStudyTimer::cancel()
{
    // The tick's callback holds a bare this, so a pending timer must not outlive the object; the
    // destructor relies on this too.
    if (tickId_ != 0)
        platform::Clock::stopTimerOn(clock_, tickId_);
    tickId_ = 0;
    seconds_ = 0;
}

} // namespace movra::features::plan::study_plan
