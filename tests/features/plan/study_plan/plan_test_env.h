/*
 * Builds the surroundings a study plan test runs in and takes them down again. PlanEnv installs
 * the fake clock and the storage as global instances, seeds the fake repository with a book that
 * has a plan, and overrides the repository provider in its container. A test normally calls
 * settled() first, which subscribes to the controller and waits for its state, and then works
 * through controller(), value() and shown(). The path constants serve as keys into the
 * repository's calls, answers and data.
 */
#pragma once

// A study plan scope: a fake clock, preferences in a temporary folder, the
// fake plan repository and a container that reads it.

#include "features/plan/study_plan/study_plan_controller.h"

#include "tests/features/plan/study_plan/fake_plan_repository.h"
#include "tests/support/await_task.h"

#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace movra::features::plan::study_plan::test {

using fake::FakePlanRepository;
using platform::Json;

// These have to match the path literals in FakePlanRepository exactly. With a differing key the
// queued answer is never found and the call falls back to its default.
inline const std::string kCatalogue = "userBookPlanUnit/bookPlanStageDataList";
inline const std::string kCounts = "userBookPlanUnit/getHomeBookInfo";
inline const std::string kToday = "userBookPlan/homeTodayBookInfo";
inline const std::string kTodayReview = "userBookPlanReview/getTodayBookPlanReview";
inline const std::string kReport = "userBookPlanUnit/bookPlanStudyIndex";
inline const std::string kSave = "userBookPlan/operateBookPlanInfo";
inline const std::string kReset = "userBookPlan/resetBookPlanInfo";
inline const std::string kPlanned = "userBookPlan/userBookPlanListByPage";
inline const std::string kReviewDays = "userBookPlanReview/getToPlanReviewDateInfo";
inline const std::string kStudyTime = "userBookPlanUnit/addBookPlanStudyTime";

// The catalogue's answer with this plan book.
inline Json catalogueWith(Json book)
{
    return Json{{"textbookEnglish", std::move(book)}};
}

inline Json planBook(Json autoId = 101, Json stageType = 1, const char *name = "人教版-三年级上册-英语")
{
    Json book = Json::object();
    // A null argument leaves the key out entirely, so a test can describe a book without an id or
    // a stage type.
    if (!autoId.is_null())
        book["autoId"] = autoId;
    if (!stageType.is_null())
        book["stageType"] = stageType;
    book["bookName"] = name;
    return book;
}

struct PlanEnv
{
    PlanEnv()
    {
        platform::Clock::setInstance(&clock);
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        // One entry per path is enough, since the repository repeats the last one on every reload.
        repository->data[kCatalogue] = {catalogueWith(planBook())};
        repository->data[kToday] = {Json{{"havePlan", 1}, {"resetPlan", 0}, {"todayAllNum", 10}, {"todayStudyNum", 2}}};
    }
    ~PlanEnv()
    {
        // The order matters: ending the subscriptions and the container can flush the study timer,
        // which needs the clock, so the global instances are removed last.
        subscriptions.clear();
        container.reset();
        core::AppStorage::resetForTests();
        platform::Clock::setInstance(nullptr);
    }

    void watch()
    {
        // The callback does nothing; the stored subscription is what keeps the provider alive
        // between reads.
        subscriptions.push_back(container->listen(studyPlanControllerProvider,
                                                  [](const platform::AsyncValue<StudyPlanState> &) {}));
    }
    // Watches the controller and waits for its first state (rethrows its error).
    StudyPlanState settled()
    {
        watch();
        return movra::test::await(container->readFuture(studyPlanControllerProvider));
    }
    StudyPlanController &controller() { return container->read(studyPlanControllerProvider.notifier()); }
    platform::AsyncValue<StudyPlanState> value() { return container->read(studyPlanControllerProvider); }
    StudyPlanState shown() { return value().value(); }

    platform::FakeClock clock;
    QTemporaryDir dir;
    // Declared before the container, whose initialiser puts this pointer into the provider
    // override.
    std::shared_ptr<FakePlanRepository> repository = std::make_shared<FakePlanRepository>();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {planRepositoryProvider.overrideWithValue(repository)}});
    std::vector<platform::ProviderSubscription> subscriptions;
};

// The text of a failure.
inline std::string failureOf(const std::function<void()> &run)
{
    // Returns an empty string when nothing is thrown. Exceptions not derived from std::exception
    // pass through to the test.
    try {
        run();
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

} // namespace movra::features::plan::study_plan::test
