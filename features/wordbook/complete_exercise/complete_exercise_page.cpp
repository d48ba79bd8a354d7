/*
 * Connects the QML page to the summary provider selected by its route parameters. Once parameters
 * and a container are there, watch() opens a subscription, and each notification runs readState(),
 * which refreshes the word rows and the summary value that QML binds to. Taps go the other way,
 * through controller(), and their effect comes back by the same subscription. Parameters have to
 * be set before the component completes, since later ones are ignored.
 */
#include "features/wordbook/complete_exercise/complete_exercise_page.h"

#include "features/wordbook/complete_exercise/complete_exercise_controller.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "platform/state/engine_container.h"

#include "router/nav_mode.h"

#include "platform/state/container.h"

#include <utility>

namespace movra::features::wordbook::complete_exercise {

namespace {

// "empty" follows the listed words, not num: three stored ids with an unreadable word list give
// num 3 and empty true.
QVariantMap completeExerciseSummaryOf(const CompleteExerciseState &state)
{
    return {{QStringLiteral("num"), QVariant::fromValue(state.num)},
            {QStringLiteral("times"), state.times},
            {QStringLiteral("showKnow"), QVariant::fromValue(state.showKnow)},
            {QStringLiteral("empty"), state.words.empty()}};
}

} // namespace

CompleteExercisePage::CompleteExercisePage(QObject *parent) : QObject(parent) {}

CompleteExercisePage::~CompleteExercisePage()
{
    // The callback captures this. Members are destroyed in reverse order of declaration, so
    // without this line words_, shown_ and state_ would be gone before the subscription that
    // writes to them.
    subscription_ = {};
}

QCoro::Task<void> CompleteExercisePage::push(platform::Router &router, const router::CompleteExerciseParams &params)
{
    auto replacing = router::navigate(router, router::NavMode::replace,
                                      params.toLocation(router::CompleteExerciseParams::path()));
    co_await std::move(replacing);
}

void CompleteExercisePage::setContainer(platform::Container *container)
{
    // Without parameters watch() opens nothing, so a container set early simply waits for
    // componentComplete() to watch again.
    container_ = container;
    watch();
}

QVariant CompleteExercisePage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

void CompleteExercisePage::setRouteParams(const QVariant &params)
{
    // Fixing the parameters once started keeps watch(), controller() and retry() on the same
    // provider key. A variant of another type is dropped without a signal.
    if (started_ || !params.canConvert<router::CompleteExerciseParams>())
        return;
    params_ = params.value<router::CompleteExerciseParams>();
    emit routeParamsChanged();
}

bool CompleteExercisePage::showKnow() const
{
    // Taken from the route and not from the loaded state, so the column is settled while the
    // summary is still loading; false until parameters are set.
    return params_ && params_->showKnow == 1;
}

platform::Container *CompleteExercisePage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

CompleteExerciseController *CompleteExercisePage::controller() const
{
    platform::Container *scope = container();
    // The provider disposes itself when unwatched, so its notifier is read just while this page's
    // subscription holds the instance.
    if (!scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(completeExerciseControllerProvider(*params_).notifier());
}

void CompleteExercisePage::componentComplete()
{
    started_ = true;
    watch();
}

void CompleteExercisePage::watch()
{
    // The old subscription goes first, even when no new one can be opened, so the page never
    // listens in two containers at once.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope || !params_)
        return;
    subscription_ = scope->listen(completeExerciseControllerProvider(*params_),
                                  [this](const platform::AsyncValue<CompleteExerciseState> &) { readState(); });
    // Takes up the current value now instead of waiting for the next change.
    readState();
}

void CompleteExercisePage::readState()
{
    // Guards against a callback arriving while subscription_ is empty, as it still is until
    // listen() has returned and been assigned.
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    const CompleteExerciseState *data = value.valueOrNull();
    // A value without data clears both the kept state and the rows.
    shown_ = data ? std::optional(*data) : std::nullopt;
    words_.setRows(data ? completeExerciseWordRows(data->words) : std::vector<CompleteExerciseWordRow>{});
    const auto next = shared::QmlAsyncValue::from(value, completeExerciseSummaryOf);
    // A toggled mark alters the rows but none of the four summary entries, so it need not signal a
    // state change. The rows are set first, so handlers of stateChanged() already see the matching
    // words.
    if (!(next == state_)) {
        state_ = next;
        emit stateChanged();
    }
}

void CompleteExercisePage::toggleWrong(int index)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    if (CompleteExerciseController *owner = controller())
        owner->toggleWrong(index);
}

void CompleteExercisePage::toggleCollect(int index)
{
    if (CompleteExerciseController *owner = controller())
        owner->toggleCollect(index);
}

void CompleteExercisePage::complete()
{
    // With no controller to ask, the stored selection is cleared directly, so leaving the page
    // does not depend on a working subscription.
    if (CompleteExerciseController *owner = controller())
        owner->handleComplete();
    else
        WordbookStudyStorage::clearStudySelection();
}

void CompleteExercisePage::retry()
{
    if (platform::Container *scope = container(); scope && params_)
        scope->invalidate(completeExerciseControllerProvider(*params_));
}

} // namespace movra::features::wordbook::complete_exercise

#include "moc_complete_exercise_page.cpp"
