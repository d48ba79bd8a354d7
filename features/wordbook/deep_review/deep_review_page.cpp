/*
 * Connects the review's controller to what the page shows. start() listens to the provider,
 * arrived() stores each value, buildStep() keeps one step object that fits the state, and the
 * getters derive the counter, top line and body from the stored value. Steps call back through
 * hooks() into the controller, whose next state comes round through arrived() again. A finished
 * group goes through changeNextGroup(), a timed wait and groupEndElapsed(), to another match game
 * or the result. start() needs the route parameters and a container; after dispose() the page
 * cannot be started again.
 */
#include "features/wordbook/deep_review/deep_review_page.h"

#include "features/wordbook/deep_review/match_game_step.h"
#include "features/wordbook/deep_review/review_fast_learning_step.h"
#include "features/wordbook/deep_review/english_chinese_selection_step.h"
#include "platform/state/engine_container.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/open_word_elaboration.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "router/route_format_error.h"

#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QPointer>
#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <utility>

namespace movra::features::wordbook::deep_review {

namespace {

// Hands an old step over to the event loop: it may be the one whose hook
// is running.
void retire(std::unique_ptr<QObject> &step)
{
    if (!step)
        return;
    // release() empties the caller's pointer before dispose() runs, so nothing reaches the old
    // step through it. The step's work ends now; only its deletion waits.
    QObject *old = step.release();
    // dispose() is not part of QObject, so the concrete type has to be found first. A new kind of
    // step needs its own branch here, or it would be deleted without being disposed.
    if (auto *match = qobject_cast<MatchGameStep *>(old))
        match->dispose();
    else if (auto *relearn = qobject_cast<ReviewFastLearningStep *>(old))
        relearn->dispose();
    else if (auto *choice = qobject_cast<word_choice::EnglishChineseSelectionStep *>(old))
        choice->dispose();
    old->deleteLater();
}

} // namespace

// Clamps before narrowing to int: -5 gives 0 and 130 gives 100.
int topLineFill(qint64 progress) { return static_cast<int>(std::clamp<qint64>(progress, 0, 100)); }

// Places a group mark on the top line: mark 7 of 20 words gives 700 / 20 = 35, and 1 of 3 gives
// 33.3, rounded to 33. A total of 0, as before initTopLine, gives 0 instead of a division by zero.
int topLineMarkPercent(qint64 mark, qint64 allReviewWords)
{
    if (allReviewWords == 0)
        return 0;
    return static_cast<int>(std::round(static_cast<double>(mark * 100) / static_cast<double>(allReviewWords)));
}

DeepReviewPage::DeepReviewPage(QObject *parent) : QObject(parent) {}

DeepReviewPage::~DeepReviewPage() { dispose(); }

QCoro::Task<void> DeepReviewPage::push(platform::Router &router, const router::DeepReviewParams &params)
{
    // Writes the parameters out as a query and parses them back, so that values the route's parser
    // refuses end in a toast here and no navigation starts.
    platform::QueryParameters query;
    for (const auto &[key, value] : params.toQuery())
        query.insert(key, value);
    try {
        (void)router::DeepReviewParams::fromQuery(query);
    } catch (const router::RouteFormatError &) {
        core::AppToast::show(QString::fromUtf8(kInvalidParams));
        co_return;
    }
    auto navigating = params.push(router);
    co_await std::move(navigating);
}

// A container set directly wins over the engine's. The result can be null, which callers check
// before using it.
platform::Container *DeepReviewPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

QVariant DeepReviewPage::routeParams() const { return params_ ? QVariant::fromValue(*params_) : QVariant(); }

void DeepReviewPage::setRouteParams(const QVariant &params)
{
    // The parameters are fixed once started: they select the provider, so a later change would
    // make controller() address another instance than the one subscribed to.
    if (started_ || !params.canConvert<router::DeepReviewParams>())
        return;
    params_ = params.value<router::DeepReviewParams>();
    emit routeParamsChanged();
}

// Can be called repeatedly: it returns without effect until both the container and the parameters
// are there, and after the first successful start.
void DeepReviewPage::start()
{
    platform::Container *scope = container();
    if (started_ || disposed_ || !scope || !params_)
        return;
    started_ = true;
    // A session already given is kept; otherwise the page creates a host of its own. This comes
    // before the subscription because the first value may already build a step that takes the
    // session.
    if (!session_) {
        audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(qobject_cast<QQuickItem *>(parent()));
        session_ = audioHost_->audioSession();
    }
    subscription_ = scope->listen(deepReviewControllerProvider(*params_),
                                  [this](const platform::AsyncValue<DeepReviewState> &value) { arrived(value); });
    // Handles the value the subscription holds right now, so the page need not wait for the next
    // change to show its body or build its step.
    arrived(subscription_.read());
}

DeepReviewController *DeepReviewPage::controller() const
{
    platform::Container *scope = container();
    // The provider disposes itself when unwatched, so reading it without an active subscription
    // could create a fresh controller for a review that is over.
    if (disposed_ || !scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(deepReviewControllerProvider(*params_).notifier());
}

std::optional<DeepReviewState> DeepReviewPage::shownState() const
{
    if (!value_.hasValue())
        return std::nullopt;
    return value_.value();
}

QString DeepReviewPage::body() const
{
    // Data is tested first, so content stays on screen even if the value carries an error as well.
    if (value_.hasValue())
        return QStringLiteral("content");
    if (value_.hasError())
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

QString DeepReviewPage::errorMessage() const
{
    return value_.hasError() ? core::userFacingErrorMessage(value_.error()) : QString();
}

QString DeepReviewPage::counter() const
{
    const auto state = shownState();
    if (!state)
        return {};
    return QStringLiteral("%1/%2").arg(state->reviewedWordsIds.size()).arg(state->allReviewWords);
}

int DeepReviewPage::step() const
{
    const auto state = shownState();
    return state ? state->step : 0;
}

int DeepReviewPage::fill() const
{
    const auto state = shownState();
    return state ? topLineFill(state->progress) : 0;
}

QVariantList DeepReviewPage::marks() const
{
    QVariantList list;
    if (const auto state = shownState()) {
        // Each mark goes out with its word count and its place: mark 10 of 40 words becomes value
        // 10, percent 25.
        for (const qint64 mark : state->reviewGroup)
            list << QVariantMap{{QStringLiteral("value"), mark},
                                {QStringLiteral("percent"), topLineMarkPercent(mark, state->allReviewWords)}};
    }
    return list;
}

bool DeepReviewPage::completedShown() const
{
    const auto state = shownState();
    return state && state->exerciseCompletedShow;
}

void DeepReviewPage::arrived(const platform::AsyncValue<DeepReviewState> &value)
{
    if (disposed_)
        return;
    value_ = value;
    // The step is brought up to date before stateChanged goes out, so whoever reacts to the signal
    // finds the step that fits. A value without data leaves the present step in place.
    if (value.hasValue())
        buildStep(value.value());
    emit stateChanged();
}

DeepReviewStepHooks DeepReviewPage::hooks()
{
    // The hooks hold the page weakly and look the controller up at each call, so a step that calls
    // after the page is disposed or deleted has no effect.
    const QPointer<DeepReviewPage> self(this);
    const auto owner = [self]() -> DeepReviewController * { return self ? self->controller() : nullptr; };
    DeepReviewStepHooks made;
    made.initTopLine = [owner](qint64 total, std::vector<qint64> marks) {
        if (auto *controller = owner())
            controller->initTopLine(total, std::move(marks));
    };
    made.progressChange = [owner](int type, qint64 wordId) {
        if (auto *controller = owner())
            controller->progressChange(type, wordId);
    };
    made.addReviewWord = [owner](qint64 wordId) {
        if (auto *controller = owner())
            controller->addReviewWord(wordId);
    };
    made.changeNextStep = [owner](int step, DeepReviewStepChange change) {
        if (auto *controller = owner())
            controller->changeNextStep(step, std::move(change));
    };
    // Goes to the page, not straight to the controller, because the page runs the wait and decides
    // what follows the group-end picture.
    made.changeNextGroup = [self] {
        if (self)
            self->changeNextGroup();
    };
    return made;
}

void DeepReviewPage::buildStep(const DeepReviewState &state)
{
    platform::Container *scope = container();
    if (!scope)
        return;
    // The key tells whether the present step object still fits. For the match game only the step
    // number counts; the other steps are also bound to their entry type and passed ids, so a
    // change in either makes a new object.
    const auto key = std::make_tuple(state.step, state.step == kMatchGameStep ? 0 : static_cast<int>(state.enterType),
                                     state.step == kMatchGameStep ? QString() : joinedIds(state.passIds()));
    // The controller publishes a state after each answer, and rebuilding every time would restart
    // the exercise. A running match game only gets fresh parameters, among them the reload token.
    if (stepKey_ == key) {
        if (auto *match = qobject_cast<MatchGameStep *>(step_.get()))
            match->setParams({state.selectType, state.bookId, state.reviewDay, state.wordsType,
                              state.matchGameReloadToken});
        return;
    }
    // Set before the old step is retired, so that a state with the same key arriving meanwhile
    // takes the branch above and does not build a second step.
    stepKey_ = key;
    retire(step_);
    if (state.step == kMatchGameStep) {
        auto match = std::make_unique<MatchGameStep>(*scope, session_, hooks());
        match->setParams(
            {state.selectType, state.bookId, state.reviewDay, state.wordsType, state.matchGameReloadToken});
        step_ = std::move(match);
    } else if (state.step == kRelearnStep) {
        step_ = std::make_unique<ReviewFastLearningStep>(
            *scope,
            ReviewFastLearningParams{state.selectType, state.bookId, state.reviewDay, state.wordsType, state.enterType,
                                     joinedIds(state.passIds())},
            hooks());
    } else if (state.step == kWordChoiceStep) {
        step_ = std::make_unique<word_choice::EnglishChineseSelectionStep>(
            *scope,
            word_choice::EnglishChineseSelectionParams{state.bookId, state.enterType, joinedIds(state.passIds()),
                                                       state.reviewDay, state.selectType, state.wordsType},
            session_, hooks());
    }
    // A step number that matches none of the three leaves no step object; the signal still goes
    // out so that the view lets go of the old one.
    emit stepObjectChanged();
}

void DeepReviewPage::changeNextGroup()
{
    DeepReviewController *owner = controller();
    if (!owner)
        return;
    // Kept until the wait ends, when groupEndElapsed chooses between the result and another group.
    allReviewed_ = owner->changeNextGroup();
    // Ends a wait still running, so two group ends in quick succession lead on only once.
    stopWait();
    // The clock is remembered with the timer id, so that stopWait cancels on the clock that issued
    // the id even if instance() has come to give another.
    waitClock_ = &platform::Clock::instance();
    const QPointer<DeepReviewPage> self(this);
    wait_ = waitClock_->startTimer(kGroupEndWait, [self] {
        if (self)
            self->groupEndElapsed();
    });
}

void DeepReviewPage::groupEndElapsed()
{
    // The timer has fired, so its id is forgotten first; otherwise a later stopWait would try to
    // stop it again.
    wait_ = 0;
    waitClock_ = nullptr;
    DeepReviewController *owner = controller();
    if (!owner)
        return;
    owner->hideExerciseCompleted();
    const auto state = shownState();
    if (!state)
        return;
    if (allReviewed_) {
        openResult(*state);
        return;
    }
    // When the match game is already shown, changeNextStep would return at once because the step
    // number is the same, so the token is raised instead. From the other steps the number really
    // changes.
    if (state->step == kMatchGameStep)
        owner->reloadMatchGame();
    else
        owner->changeNextStep(kMatchGameStep, {.enterType = DeepReviewEntryType::matchGame});
}

void DeepReviewPage::openResult(const DeepReviewState &state)
{
    router::ReviewResultParams result;
    result.selectType = state.selectType;
    result.bookId = state.bookId;
    result.reviewDay = state.reviewDay;
    result.wordsType = state.wordsType;
    result.allIdList = joinedIds(state.reviewedWordsIds);
    // A handler set in openResult_ takes the place of the navigation and receives the same
    // parameters.
    if (openResult_) {
        openResult_(result);
        return;
    }
    platform::Container *scope = container();
    const auto shown = scope ? scope->read(router::appRouterProvider) : nullptr;
    // Replaces the current route, so that going back from the result does not lead into the
    // finished review.
    if (shown)
        router::navigate(*shown, router::NavMode::replace, result.toLocation(router::ReviewResultParams::path()));
}

void DeepReviewPage::retry()
{
    // With data present, invalidating would throw away the review's progress, so only a page
    // without data is loaded again.
    if (value_.hasValue() || !params_)
        return;
    if (platform::Container *scope = container())
        scope->invalidate(deepReviewControllerProvider(*params_));
}

QObject *DeepReviewPage::audioSessionObject() const { return session_.get(); }

void DeepReviewPage::openElaboration(qint64 wordId)
{
    platform::Container *scope = container();
    if (!scope || disposed_)
        return;
    // Held weakly so that the pending task does not keep the router alive. If the router is gone
    // when the location is ready, the lambda returns an empty QVariant and opens nothing.
    std::weak_ptr<platform::Router> router = scope->read(router::appRouterProvider);
    platform::runAndReport(openWordElaboration(
        [router](QString location) -> QCoro::Task<QVariant> {
            if (auto shown = router.lock())
                co_return co_await shown->push(location);
            co_return QVariant();
        },
        wordId));
}

void DeepReviewPage::stopWait()
{
    // An id of 0 stands for no running wait, so this can be called at any time, also twice.
    if (wait_ != 0)
        platform::Clock::stopTimerOn(waitClock_, wait_);
    wait_ = 0;
    waitClock_ = nullptr;
}

void DeepReviewPage::dispose()
{
    if (disposed_)
        return;
    // Set first, so that values arriving and controller lookups during the teardown are refused.
    // The wait is stopped and the step retired before the audio host closes, because steps may
    // hold its session. A session given from outside has no host here and is left open.
    disposed_ = true;
    stopWait();
    retire(step_);
    subscription_ = {};
    if (audioHost_)
        audioHost_->dispose();
}

} // namespace movra::features::wordbook::deep_review
