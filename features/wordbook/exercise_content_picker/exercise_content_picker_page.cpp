/*
 * Binds one picker controller to QML. watch() subscribes to the provider keyed by the route
 * params, and readState() copies each value into the unit model and the async state that QML
 * reads. Taps go the other way through controller(), which gives null until a subscription is
 * active. Confirming runs openOrderNow(), then handleResult(), then pushLocation(). Nothing is
 * watched before componentComplete(); after it, a new container or new params subscribe again.
 */
#include "features/wordbook/exercise_content_picker/exercise_content_picker_page.h"

#include "features/wordbook/exercise_content_picker/exercise_content_picker_destination.h"
#include "features/wordbook/exercise_content_picker/exercise_content_picker_order_dialog.h"
#include "features/wordbook/exercise_content_picker/exercise_content_picker_controller.h"

#include "core/logger/log_failure_report.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"

namespace movra::features::wordbook::exercise_content_picker {

namespace {

using State = platform::AsyncValue<ExerciseContentPickerState>;

QVariant pickerValueOf(const ExerciseContentPickerState &state)
{
    return QVariantMap{{QStringLiteral("userCollectNum"), state.userCollectNum},
                       {QStringLiteral("userWrongNum"), state.userWrongNum},
                       {QStringLiteral("selectedCount"), static_cast<int>(state.selectedWordIds().size())}};
}

// The dialog's number as a sequence: 2 is reverse, 3 is shuffled, and 1 or any other number falls
// back to normal.
router::WordListSequence sequenceOfChoice(int choice)
{
    switch (choice) {
    case 2:
        return router::WordListSequence::reverse;
    case 3:
        return router::WordListSequence::shuffled;
    default:
        return router::WordListSequence::normal;
    }
}

platform::FailureReport pickerFailure(const char *step)
{
    return core::logFailureAs(QStringLiteral("ExerciseContentPicker.%1 失败").arg(QLatin1String(step)));
}

} // namespace

ExerciseContentPickerPage::ExerciseContentPickerPage(QObject *parent) : QObject(parent) {}

ExerciseContentPickerPage::~ExerciseContentPickerPage() = default;

void ExerciseContentPickerPage::setContainer(platform::Container *container)
{
    container_ = container;
    // Before completion the container is only stored, as QML may still be setting the other
    // properties; componentComplete() then subscribes once with all of them.
    if (complete_)
        watch();
}

void ExerciseContentPickerPage::setPush(WordbookPush push)
{
    push_ = std::move(push);
}

void ExerciseContentPickerPage::setRouteParams(const QVariant &params)
{
    const auto next = params.value<router::ExerciseContentPickerParams>();
    // Writing equal params again must not drop the subscription and make a new one.
    if (next == params_)
        return;
    params_ = next;
    emit routeParamsChanged();
    if (complete_)
        watch();
}

platform::Container *ExerciseContentPickerPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

ExerciseContentPickerController *ExerciseContentPickerPage::controller() const
{
    platform::Container *scope = container();
    // Without an active subscription there is no controller to act on, so the callers check for
    // null and a tap does nothing.
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(exerciseContentPickerControllerProvider(params_).notifier());
}

WordbookPush ExerciseContentPickerPage::push() const
{
    // A push that was handed in wins over the router. With neither, the result is empty, which
    // pushLocation() checks before calling it.
    if (push_)
        return push_;
    platform::Container *scope = container();
    auto router = scope ? scope->read(router::appRouterProvider) : nullptr;
    return router ? pushOn(std::move(router)) : WordbookPush{};
}

void ExerciseContentPickerPage::componentComplete()
{
    complete_ = true;
    watch();
}

void ExerciseContentPickerPage::watch()
{
    // The old subscription goes first, so that without a container the page is left unsubscribed
    // rather than tied to the former params.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope)
        return;
    subscription_ = scope->listen(exerciseContentPickerControllerProvider(params_), [this](const State &) {
        readState();
    });
    // Shows the value there is now instead of waiting for the next change.
    readState();
}

const ExerciseContentPickerState *ExerciseContentPickerPage::shownData() const
{
    return subscription_.isActive() ? subscription_.read().valueOrNull() : nullptr;
}

void ExerciseContentPickerPage::readState()
{
    if (!subscription_.isActive())
        return;
    const State &value = subscription_.read();
    // Units are replaced only when there is data, so a value without any leaves the last rows in
    // the model. They are set before stateChanged, so its listeners already find the new rows.
    if (const ExerciseContentPickerState *data = value.valueOrNull())
        units_.setUnits(data->courseList);
    state_ = shared::QmlAsyncValue::from(value, pickerValueOf);
    emit stateChanged();
}

void ExerciseContentPickerPage::toggleUnit(int unitIndex)
{
    if (ExerciseContentPickerController *shown = controller())
        platform::runAndReport(shown->toggleUnit(unitIndex), pickerFailure("toggleUnit"));
}

void ExerciseContentPickerPage::toggleWord(int unitIndex, int wordIndex)
{
    if (ExerciseContentPickerController *shown = controller())
        shown->toggleWord(unitIndex, wordIndex);
}

void ExerciseContentPickerPage::toggleExpand(int unitIndex)
{
    if (ExerciseContentPickerController *shown = controller())
        platform::runAndReport(shown->toggleExpand(unitIndex), pickerFailure("toggleExpand"));
}

void ExerciseContentPickerPage::openOrder(int orderType)
{
    platform::runAndReport(openOrderNow(orderType), pickerFailure("openOrder"));
}

QCoro::Task<void> ExerciseContentPickerPage::openOrderNow(int orderType)
{
    ExerciseContentPickerController *shown = controller();
    if (!shown)
        co_return;
    const ExerciseContentPickerActionResult opened = shown->openOrder(orderType);
    if (!opened.isEmpty()) {
        // Candy rush has no word order.
        handleResult(opened);
        co_return;
    }
    const QPointer<ExerciseContentPickerPage> self(this);
    const std::optional<int> chosen = co_await ExerciseContentPickerOrderDialog::show(view_.data());
    // The page may have gone while the dialog was open.
    if (!self)
        co_return;
    // Read again after the wait: the route params may have changed while the dialog was open, and
    // then `shown` is not this page's controller any more.
    ExerciseContentPickerController *now = controller();
    if (!now)
        co_return;
    if (!chosen) {
        now->closeOrder();
        co_return;
    }
    handleResult(now->selectOrder(sequenceOfChoice(*chosen)));
}

void ExerciseContentPickerPage::handleResult(const ExerciseContentPickerActionResult &result)
{
    // A navigation wins over a message, and an empty message shows no toast.
    if (result.navigation) {
        pushLocation(exerciseDestinationLocation(*result.navigation));
        return;
    }
    if (result.message && !result.message->isEmpty())
        core::AppToast::show(*result.message);
}

void ExerciseContentPickerPage::openWordImport()
{
    pushLocation(QString::fromLatin1(kWordImportPath));
}

void ExerciseContentPickerPage::pushLocation(const QString &location)
{
    const WordbookPush open = push();
    if (!open || location.isEmpty())
        return;
    // The picker stays below with its choices; the pushed page is not waited for.
    platform::runAndReport(open(location), pickerFailure("push"));
}

void ExerciseContentPickerPage::retry(const QJSValue &resolve)
{
    platform::runAndReport(runRetry(resolve));
}

// `resolve` is taken by value because the coroutine outlives the call to retry() that handed it
// in.
QCoro::Task<void> ExerciseContentPickerPage::runRetry(QJSValue resolve)
{
    const QPointer<ExerciseContentPickerPage> self(this);
    if (platform::Container *scope = container(); scope && subscription_.isActive()) {
        const auto &provider = exerciseContentPickerControllerProvider(params_);
        static_cast<void>(scope->refresh(provider));
        try {
            co_await scope->readFuture(provider);
        } catch (...) {
            // The error view shows the failure; the button is ready again.
        }
    }
    // Called after success, after failure and also when nothing was subscribed and so nothing
    // loaded; otherwise the button would stay busy. It is skipped only when the page is gone or no
    // function was given.
    if (self && resolve.isCallable())
        resolve.call();
}

} // namespace movra::features::wordbook::exercise_content_picker

#include "moc_exercise_content_picker_page.cpp"
