/*
 * Connects the QML page of a fast-learning session with its controller. Starting the page
 * subscribes to the controller of the route parameters; each value that arrives is flattened into
 * one variant map, which QML reads after stateChanged. User actions go the other way: they look
 * the controller up anew and do nothing when there is none. Actions that wait hold the page
 * through a QPointer and test it after the wait, since the page may close meanwhile. Pending
 * progress is sent whenever the session may be left, and disposal sends it before the
 * subscriptions are dropped.
 */
#include "features/wordbook/fast_learning/fast_learning_page.h"

#include "features/wordbook/fast_learning/fast_learning_setting_sheet.h"

#include "platform/state/engine_container.h"
#include "features/wordbook/word_kit/data/word_learning_progress_flushes.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/open_word_elaboration.h"

#include "core/logger/log_failure_report.h"
#include "shared/widgets/qml_async_value.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/router/app_lifecycle.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

namespace movra::features::wordbook::fast_learning {

namespace {

// Keeps the order of the items, so a position in this list is the card index that selectWord
// takes.
QVariantList navItemsOf(const std::vector<FastLeftNavItem> &items)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const auto &item : items)
        list.append(QVariantMap{{QStringLiteral("name"), item.navWordName}, {QStringLiteral("id"), item.navWordId}});
    return list;
}

} // namespace

// Names the content shown, so the key changes with the word or its revision. Book 12 with a detail
// word of autoId 34 and revision 1 gives "fast-learning:12:word:34:revision:1"; without a detail
// it ends in "word:-1:revision:0".
QString fastLearningSessionKey(qint64 bookId, const std::optional<WordLearningState> &detail)
{
    const qint64 autoId = detail && detail->selectWordObject ? detail->selectWordObject->autoId.value_or(-1) : -1;
    const qint64 revision = detail ? detail->contentRevision : 0;
    return QStringLiteral("fast-learning:") + QString::number(bookId) + QStringLiteral(":word:")
           + QString::number(autoId) + QStringLiteral(":revision:") + QString::number(revision);
}

FastLearningPage::FastLearningPage(QObject *parent) : QObject(parent) {}

FastLearningPage::~FastLearningPage() { dispose(); }

QCoro::Task<void> FastLearningPage::push(platform::Router &router, const router::FastLearningParams &params)
{
    co_await params.push(router);
}

QVariant FastLearningPage::routeParams() const { return QVariant::fromValue(params_); }

void FastLearningPage::setRouteParams(const QVariant &params)
{
    // The parameters are fixed once the page has started, because they are the key of the
    // subscribed controller. A later change would make controller() look for another instance than
    // the one being listened to. A value of another type is ignored without a signal.
    if (started_ || !params.canConvert<router::FastLearningParams>())
        return;
    params_ = params.value<router::FastLearningParams>();
    emit routeParamsChanged();
}

// A container set on the page itself goes before the one of the QML engine.
platform::Container *FastLearningPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

QQuickItem *FastLearningPage::pageItem() const { return qobject_cast<QQuickItem *>(parent()); }

// QML calls this after the initial properties are set, so the route parameters are in place before
// they select the controller.
void FastLearningPage::componentComplete() { start(); }

void FastLearningPage::start()
{
    platform::Container *scope = container();
    // Without a container started_ stays false, so a later call can still start the page.
    if (started_ || disposed_ || !scope)
        return;
    // Set before subscribing, since controller() returns nothing on a page that has not started.
    started_ = true;
    audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());
    // Only leaving the foreground sends progress; coming back does nothing here.
    lifecycleConnection_ = connect(&platform::AppLifecycle::instance(), &platform::AppLifecycle::resumedChanged, this,
                                   [this](bool resumed) {
                                       if (!resumed)
                                           flushProgress();
                                   });
    // The listener covers later changes of the accent, and the read after it supplies the current
    // one. audioType_ is 1 for US and 0 for anything else.
    audioTypeSubscription_ = scope->listen(wordAudioTypeControllerProvider, [this](const WordAudioType &type) {
        audioType_ = type == WordAudioType::us ? 1 : 0;
        emit audioTypeChanged();
    });
    audioType_ = audioTypeSubscription_.read() == WordAudioType::us ? 1 : 0;
    subscription_ = scope->listen(fastLearningControllerProvider(params_),
                                  [this](const platform::AsyncValue<FastLearningState> &value) { stateArrived(value); });
    // Passes the value already at hand through the same path as later ones, so the view map is
    // filled before QML is told about the audio session.
    stateArrived(subscription_.read());
    emit audioSessionChanged();
    emit audioTypeChanged();
}

// Rebuilds the whole map for each value. Without a value the map is emptied, so nothing of an
// earlier card remains in it.
void FastLearningPage::stateArrived(const platform::AsyncValue<FastLearningState> &value)
{
    if (disposed_)
        return;
    state_ = value;
    const auto now = shownState();
    view_ = now ? viewOf(*now) : QVariantMap{};
    emit stateChanged();
}

// Returns a copy, so a coroutine can go on using it across a wait while newer states arrive.
std::optional<FastLearningState> FastLearningPage::shownState() const
{
    if (const FastLearningState *value = state_.valueOrNull())
        return *value;
    return std::nullopt;
}

// Flags are reduced to booleans for QML: a status counts as set only when it is 1, and a missing
// status counts as 0. Absent texts become empty strings, which is why hasError is passed beside
// errorMessage.
QVariantMap FastLearningPage::viewOf(const FastLearningState &state)
{
    const auto &card = state.selectWordObject;
    QVariantMap view{
        {QStringLiteral("progressText"), state.progressText()},
        {QStringLiteral("cursorIndex"), state.cursor.index},
        {QStringLiteral("detail"), state.learningType == FastLearningType::detail},
        {QStringLiteral("isKnow"), state.isKnow},
        {QStringLiteral("isLast"), state.isLast()},
        {QStringLiteral("collected"), card && card->collectStatus.value_or(0) == 1},
        {QStringLiteral("mastered"), card && card->masterStatus.value_or(0) == 1},
        {QStringLiteral("hasWord"), card.has_value()},
        {QStringLiteral("word"), card ? QVariant(card->toVariantMap()) : QVariant()},
        {QStringLiteral("wordName"), card ? card->wordName.value_or(QString()) : QString()},
        {QStringLiteral("leftNavList"), navItemsOf(state.leftNavList)},
        {QStringLiteral("showImage"), state.showImage},
        {QStringLiteral("showVideo"), state.showVideo == 1},
        {QStringLiteral("loadingDetail"), state.loadingDetail},
        {QStringLiteral("errorMessage"), state.errorMessage.value_or(QString())},
        {QStringLiteral("hasError"), state.errorMessage.has_value()},
        {QStringLiteral("bookId"), state.bookId},
        {QStringLiteral("selectType"), state.selectType},
        {QStringLiteral("drawerOpen"), state.leftPopupShow},
    };
    const auto &detail = state.detailState;
    const bool hasDetail = detail && detail->selectWordObject;
    view.insert(QStringLiteral("hasDetail"), hasDetail);
    view.insert(QStringLiteral("detailWord"), hasDetail ? QVariant(detail->selectWordObject->toVariantMap()) : QVariant());
    // Enums reach QML as plain ints, so reordering their values changes what the page shows.
    // selectStudyMode takes the same numbers back.
    view.insert(QStringLiteral("studyMode"), detail ? static_cast<int>(detail->studyMode) : 0);
    view.insert(QStringLiteral("sentencesTypeShow"), detail ? static_cast<int>(detail->sentencesTypeShow) : 1);
    view.insert(QStringLiteral("isSentenceMode"), detail ? detail->isSentenceMode : true);
    view.insert(QStringLiteral("sessionKey"), fastLearningSessionKey(state.bookId, detail));
    return view;
}

// A value goes before an error, so a page that has cards keeps showing them when a reload fails.
// Within a value, an empty list with a message gives "message", an empty list that is done loading
// gives "empty", and everything else, including an empty list still loading, gives "content".
QString FastLearningPage::body() const
{
    if (state_.hasValue()) {
        const FastLearningState &value = *state_.valueOrNull();
        if (value.list.empty() && value.errorMessage)
            return QStringLiteral("message");
        if (value.list.empty() && !value.loading)
            return QStringLiteral("empty");
        return QStringLiteral("content");
    }
    if (state_.hasError())
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

bool FastLearningPage::hasData() const { return state_.hasValue(); }

QString FastLearningPage::errorMessage() const
{
    const auto now = shownState();
    return now ? now->errorMessage.value_or(QString()) : QString();
}

QVariant FastLearningPage::loadError() const
{
    // Offered only when there is no value to show, matching the "error" case of body().
    return state_.hasError() && !state_.hasValue() ? QVariant(shared::asyncFailure(state_.error())) : QVariant();
}

bool FastLearningPage::planBackground() const { return params_.planSource(); }

// Looks the controller up for each use instead of storing it, because the container owns it and
// may dispose it. The exists test comes before the read, so an action on a closed session finds
// nothing instead of asking the provider for a controller.
FastLearningController *FastLearningPage::controller() const
{
    platform::Container *scope = container();
    if (!started_ || disposed_ || !scope || !scope->exists(fastLearningControllerProvider(params_)))
        return nullptr;
    return &scope->read(fastLearningControllerProvider(params_).notifier());
}

std::shared_ptr<vanto_audio::AudioSession> FastLearningPage::audioSession() const
{
    // Null before the start and after the host's disposal, so callers must test the result.
    return audioHost_ && !audioHost_->isDisposed() ? audioHost_->audioSession() : nullptr;
}

QObject *FastLearningPage::audioSessionObject() const { return audioSession().get(); }

QCoro::Task<void> FastLearningPage::stopAudio()
{
    // The shared pointer stays in the coroutine frame until the stop is done, even if the page
    // drops its audio host meanwhile.
    if (const auto session = audioSession())
        co_await session->stop();
}

void FastLearningPage::know() { platform::runAndReport(answer(2), core::logFailureAs(QStringLiteral("快速刷词"))); }

void FastLearningPage::dontKnow() { platform::runAndReport(answer(1), core::logFailureAs(QStringLiteral("快速刷词"))); }

// Takes the controller's codes, 1 for don't know and 2 for know. A true result comes only from
// "know" on the last card and leads straight into the completion.
QCoro::Task<void> FastLearningPage::answer(qint64 isKnow)
{
    const QPointer<FastLearningPage> self(this);
    FastLearningController *owner = controller();
    if (!owner)
        co_return;
    // Held to the end of the coroutine, because the page may close while the controller is still
    // working on the answer.
    const auto keep = owner->retain();
    auto answering = owner->handleLearning(isKnow);
    const bool ends = co_await std::move(answering);
    if (ends && self && !self->disposed_)
        co_await self->completeNow();
}

// On the last card there is no next one to move to, so the session is completed instead.
void FastLearningPage::misremember()
{
    FastLearningController *owner = controller();
    if (!owner)
        return;
    core::AppToast::show(QStringLiteral("记错了！"));
    if (owner->handleMisremember())
        complete();
}

void FastLearningPage::next()
{
    if (FastLearningController *owner = controller())
        owner->handleNext();
}

void FastLearningPage::selectWord(int index)
{
    if (FastLearningController *owner = controller())
        owner->toCurrentWord(index);
}

void FastLearningPage::setDrawerOpen(bool open)
{
    if (FastLearningController *owner = controller())
        owner->setLeftPopupShow(open);
}

void FastLearningPage::collect()
{
    if (FastLearningController *owner = controller())
        platform::runAndReport(owner->toggleCollect());
}

void FastLearningPage::master()
{
    if (FastLearningController *owner = controller())
        platform::runAndReport(owner->toggleMaster());
}

void FastLearningPage::openElaboration()
{
    platform::Container *scope = container();
    const auto now = shownState();
    if (!scope || disposed_)
        return;
    // Without a card the id is 0, and the open call is made all the same.
    const qint64 id = now && now->selectWordObject ? now->selectWordObject->wordBasicId.value_or(0) : 0;
    // Held weakly, so a waiting open request does not keep the router alive. If the router is gone
    // by the time of the push, an invalid QVariant is returned.
    std::weak_ptr<platform::Router> router = scope->read(router::appRouterProvider);
    platform::runAndReport(openWordElaboration(
        [router](QString location) -> QCoro::Task<QVariant> {
            if (auto shown = router.lock())
                co_return co_await shown->push(location);
            co_return QVariant();
        },
        id));
}

void FastLearningPage::spell() { platform::runAndReport(spellNow(), core::logFailureAs(QStringLiteral("快速刷词"))); }

// Opens the spelling exercise for the card shown at the tap. All parameters are copied before the
// wait, so a card change while the audio stops does not alter them.
QCoro::Task<void> FastLearningPage::spellNow()
{
    const QPointer<FastLearningPage> self(this);
    const auto now = shownState();
    const auto source = now ? router::fastSelectTypeFromValue(now->selectType) : std::nullopt;
    platform::Container *scope = container();
    if (!now || !now->selectWordObject || !source || !scope)
        co_return;
    router::SpellExerciseParams params;
    params.selectType = *source;
    params.bookId = now->bookId;
    params.bookType = now->bookType;
    params.wordsType = now->wordsType;
    params.courseId = now->courseId;
    params.selfBookId = now->selfBookId;
    params.unitId = now->unitId;
    params.reviewDay = now->reviewDay;
    params.frequencyNumType = now->frequencyNumType;
    params.frequencyType = now->frequencyType;
    params.wordsBasicId = now->selectWordObject->wordBasicId.value_or(0);
    params.navType = router::WordbookEntrySource::modal;
    params.sequenceType = router::WordListSequence::normal;
    params.tabSelectIndex = 0;
    // Fetched before the wait, since the container may no longer be reachable through the page
    // afterwards.
    const auto router = scope->read(router::appRouterProvider);
    co_await stopAudio();
    if (!self || self->disposed_)
        co_return;
    auto pushing = params.push(*router);
    co_await std::move(pushing);
}

void FastLearningPage::complete()
{
    platform::runAndReport(completeNow(), core::logFailureAs(QStringLiteral("快速刷词完成")));
}

// Stops the audio, stores the session, starts sending the progress and then replaces the page with
// the summary. The order matters: the summary reads what was stored, so navigation waits for the
// write.
QCoro::Task<void> FastLearningPage::completeNow()
{
    // Nothing suspends between this test and setting completing_ below, so a second tap on the
    // same thread cannot start another completion.
    if (completing_ || disposed_)
        co_return;
    FastLearningController *owner = controller();
    platform::Container *scope = container();
    if (!owner || !scope)
        co_return;
    // Built before the first wait, so the summary's parameters match the session as it was when it
    // ended. Without cards there is no summary, and a toast is all that happens.
    const auto summary = owner->buildCompleteRoute();
    if (!summary) {
        core::AppToast::show(QStringLiteral("练习完成"));
        co_return;
    }
    const QPointer<FastLearningPage> self(this);
    const auto keep = owner->retain();
    const auto router = scope->read(router::appRouterProvider);
    completing_ = true;
    emit completingChanged();
    // Makes the page usable again after any ending. It captures the QPointer and not this, so it
    // does nothing once the page is closed.
    const auto release = [self] {
        if (self && !self->disposed_) {
            self->completing_ = false;
            emit self->completingChanged();
        }
    };
    try {
        co_await stopAudio();
        if (!self || self->disposed_)
            co_return;
        // The controller can be disposed while the audio stops; storing through it is then
        // skipped.
        if (!owner->mounted()) {
            release();
            co_return;
        }
        auto storing = owner->complete();
        const bool stored = co_await std::move(storing);
        if (!self || self->disposed_)
            co_return;
        // The summary reads the hand-over: without it, it would show another run's words.
        if (!stored) {
            core::AppToast::show(QStringLiteral("练习结果保存失败，请重试"));
            release();
            co_return;
        }
        // Started before the navigation, while the page still watches the controller.
        self->flushProgress();
        const QString location = summary->toLocation(router::CompleteExerciseParams::path());
        // Replacing takes the finished session out of the history, so going back from the summary
        // does not return to it.
        auto replacing = router::navigate(*router, router::NavMode::replace, location);
        co_await std::move(replacing);
    } catch (...) {
        // Frees the page for another try, then rethrows so that the runner in complete() can
        // report the failure.
        release();
        throw;
    }
    release();
}

void FastLearningPage::retry()
{
    if (FastLearningController *owner = controller())
        platform::runAndReport(owner->refresh());
}

void FastLearningPage::retryDetail()
{
    if (FastLearningController *owner = controller())
        platform::runAndReport(owner->retryDetail());
}

void FastLearningPage::selectStudyMode(int mode)
{
    FastLearningController *owner = controller();
    // The number comes from QML and is checked before the cast. phonics serves as the upper bound,
    // so a mode added after it would be refused here.
    if (owner && mode >= 0 && mode <= static_cast<int>(StudyMode::phonics))
        owner->selectDetailStudyMode(static_cast<StudyMode>(mode));
}

void FastLearningPage::toggleSentenceMode()
{
    if (FastLearningController *owner = controller())
        owner->toggleDetailSentenceMode();
}

void FastLearningPage::showSettings()
{
    const auto now = shownState();
    if (!now || disposed_)
        return;
    // The sheet gets the two settings as they are now, together with this page.
    FastLearningSettingSheet::open(pageItem(), this, now->showImage, now->showVideo);
}

void FastLearningPage::setShowImage(bool show)
{
    if (FastLearningController *owner = controller())
        owner->setShowImage(show);
}

void FastLearningPage::setShowVideo(bool show)
{
    // The controller stores numbers: 1 shows the video and 2 hides it. viewOf turns them back into
    // a boolean.
    if (FastLearningController *owner = controller())
        owner->setShowVideo(show ? 1 : 2);
}

void FastLearningPage::back()
{
    // Sent before the pop, which can close the page and with it the controller.
    flushProgress();
    platform::Container *scope = container();
    if (!scope)
        return;
    const auto router = scope->read(router::appRouterProvider);
    router->pop();
}

void FastLearningPage::flushProgress()
{
    // The task is handed to the tracker and not awaited, so leaving the page does not wait for the
    // network. Without a controller there is nothing to send.
    if (FastLearningController *owner = controller())
        WordLearningProgressFlushes::track(owner->flushPendingReport());
}

// Runs once, whether called directly or by the destructor, and also copes with a page that never
// started.
void FastLearningPage::dispose()
{
    if (disposed_)
        return;
    // The send starts while the page still listens: closing the last
    // listener disposes the controller at once.
    flushProgress();
    // Must follow flushProgress: controller() returns nothing on a disposed page, so the send
    // would be skipped.
    disposed_ = true;
    disconnect(lifecycleConnection_);
    // Comes before the host's disposal, after which audioSession() returns null and the playback
    // could not be stopped from here.
    if (const auto session = audioSession())
        session->stopPlayback();
    if (audioHost_)
        audioHost_->dispose();
    // Dropped last, because this may end the controller.
    subscription_ = {};
    audioTypeSubscription_ = {};
}

} // namespace movra::features::wordbook::fast_learning

#include "moc_fast_learning_page.cpp"
