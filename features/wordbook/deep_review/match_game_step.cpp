/*
 * Connects the match game's controller to the view, the sounds and the page's hooks. Controller
 * values come in through arrived, which stores them and queues the start-up work for a group's
 * first data. Taps go the other way: the controller judges them at once, then react reports the
 * outcome and awaits the feedback, which ends in follow or in a reset of the selection. Coroutines
 * can outlive the step or be overtaken, so feedback checks a weak pointer, disposed_ and its
 * number in feedback_ before it goes on.
 */
#include "features/wordbook/deep_review/match_game_step.h"

#include "features/wordbook/deep_review/feedback_request.h"

#include "core/network/network_error_texts.h"
#include "platform/state/container.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"

#include <QPointer>

#include <utility>

namespace movra::features::wordbook::deep_review {

QVariantList matchBoxViews(const MatchGameState &state, bool english)
{
    const auto &boxes = english ? state.wordsCrushNameList : state.wordsTranslationList;
    const qint64 selected = english ? state.enClickId : state.chClickId;
    QVariantList views;
    for (const WordsCrushResultBean &box : boxes) {
        const qint64 id = box.cardId();
        QString look = QStringLiteral("plain");
        // The id checks matter because an empty selection is 0 as well: without them, a box
        // without an id would look selected whenever its column has no selection. A matched word
        // keeps its look whatever is selected.
        if (id != 0 && state.isMatched(id))
            look = QStringLiteral("matched");
        else if (id != 0 && id == selected)
            look = state.nowClickStatus == WordMatchStatus::correct     ? QStringLiteral("right")
                   : state.nowClickStatus == WordMatchStatus::incorrect ? QStringLiteral("wrong")
                                                                        : QStringLiteral("selected");
        views << QVariantMap{{QStringLiteral("text"), box.value.value_or(QString())}, {QStringLiteral("look"), look}};
    }
    return views;
}

MatchGameStep::MatchGameStep(platform::Container &container, std::shared_ptr<vanto_audio::AudioSession> session,
                             DeepReviewStepHooks hooks, QObject *parent)
    : QObject(parent), container_(container), session_(std::move(session)), hooks_(std::move(hooks))
{}

MatchGameStep::~MatchGameStep() { dispose(); }

void MatchGameStep::setParams(const MatchGameParams &params)
{
    if (disposed_ || params_ == params)
        return;
    params_ = params;
    // Clearing this makes the new group's data count as first data again, even though the previous
    // group had already delivered some.
    hadData_ = false;
    subscription_ = container_.listen(matchGameControllerProvider(params),
                                      [this](const platform::AsyncValue<MatchGameState> &value) { arrived(value); });
    // Takes over the value the controller holds right now, so a group that is already loaded shows
    // without waiting for a change.
    arrived(subscription_.read());
}

std::optional<MatchGameState> MatchGameStep::shown() const
{
    if (!value_.hasValue())
        return std::nullopt;
    return value_.value();
}

QString MatchGameStep::body() const
{
    // Asked first because value_ still holds the empty group, which would otherwise read as
    // "loading" for good.
    if (noWords_)
        return QStringLiteral("empty");
    if (value_.hasValue()) {
        const MatchGameState &group = value_.value();
        return group.wordsCrushNameList.empty() ? QStringLiteral("loading") : QStringLiteral("board");
    }
    return value_.hasError() ? QStringLiteral("error") : QStringLiteral("loading");
}

QString MatchGameStep::errorMessage() const
{
    return value_.hasError() ? core::userFacingErrorMessage(value_.error()) : QString();
}

QVariantList MatchGameStep::englishBoxes() const
{
    const auto now = shown();
    return now ? matchBoxViews(*now, true) : QVariantList{};
}

QVariantList MatchGameStep::chineseBoxes() const
{
    const auto now = shown();
    return now ? matchBoxViews(*now, false) : QVariantList{};
}

// Null before setParams and after dispose, so callers test the result before they use it.
MatchGameController *MatchGameStep::controller() const
{
    if (disposed_ || !params_ || !subscription_.isActive())
        return nullptr;
    return &container_.read(matchGameControllerProvider(*params_).notifier());
}

void MatchGameStep::arrived(const platform::AsyncValue<MatchGameState> &value)
{
    if (disposed_)
        return;
    value_ = value;
    // hadData_ describes the previous arrival. A load followed by data is a first arrival; the
    // data published after a tap is not, so the top line is not started again. Data that follows a
    // state without a value counts as first once more.
    const bool firstData = value.hasValue() && !value.isLoading() && !hadData_;
    hadData_ = value.hasValue();
    emit stateChanged();
    if (!firstData)
        return;
    // After the listeners of this change have run: the hooks change the
    // page's state, which may replace this step.
    QMetaObject::invokeMethod(this, [this] { groupArrived(); }, Qt::QueuedConnection);
}

void MatchGameStep::groupArrived()
{
    // This runs from the event queue, so the step may have been disposed or the value replaced
    // since the call was posted.
    const auto now = shown();
    if (disposed_ || !now)
        return;
    const MatchGameState &group = *now;
    if (group.reviewWordsNum > 0 && hooks_.initTopLine)
        hooks_.initTopLine(group.reviewWordsNum, group.reviewGroup);
    if (!group.hasBoards()) {
        // The first group without boards sets the flag and asks for the next group. If that one
        // has none either, the asking stops here; a group with boards clears the flag.
        if (lastGroupEmpty_) {
            noWords_ = true;
            emit stateChanged();
            return;
        }
        lastGroupEmpty_ = true;
        if (hooks_.changeNextGroup)
            hooks_.changeNextGroup();
        return;
    }
    lastGroupEmpty_ = false;
    noWords_ = false;
    // Without a pair there can be no right match, and that is what normally moves the game to the
    // next board.
    if (group.nowPageWordsNum == 0)
        passEmptyBoard();
}

// Skips one board for each queued call. If boards 0 and 1 have no pairs and board 2 has some, two
// calls run and the second stops at board 2. Qt drops a queued call when the step is destroyed
// before it runs.
void MatchGameStep::passEmptyBoard()
{
    // After the listeners of this change have run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const auto now = shown();
            MatchGameController *owner = controller();
            if (!owner || !now || now->nowPageWordsNum != 0)
                return;
            // The index tells whether the flow opened another board. On the last board it stays
            // the same, and without this comparison the group's end would be queued and reported
            // again and again.
            const int board = now->crushCurrentIndex;
            follow(owner->afterCorrectAudio());
            const auto after = shown();
            if (after && after->crushCurrentIndex != board && after->nowPageWordsNum == 0)
                passEmptyBoard();
        },
        Qt::QueuedConnection);
}

// The index comes from the view and is checked against the boxes held now, as the board may have
// changed since it was drawn. The controller has judged the tap before the feedback is awaited.
QCoro::Task<void> MatchGameStep::tapEnglish(int index)
{
    MatchGameController *owner = controller();
    const auto now = shown();
    if (!owner || !now || index < 0 || index >= static_cast<int>(now->wordsCrushNameList.size()))
        co_return;
    auto reacting = react(owner->enItemClick(now->wordsCrushNameList[static_cast<std::size_t>(index)]));
    co_await std::move(reacting);
}

QCoro::Task<void> MatchGameStep::tapChinese(int index)
{
    MatchGameController *owner = controller();
    const auto now = shown();
    if (!owner || !now || index < 0 || index >= static_cast<int>(now->wordsTranslationList.size()))
        co_return;
    auto reacting = react(owner->chItemClick(now->wordsTranslationList[static_cast<std::size_t>(index)]));
    co_await std::move(reacting);
}

// Takes the result by value because it must survive the suspensions. Progress is reported before
// the sound starts, so a failing or stopped clip cannot lose the report.
QCoro::Task<void> MatchGameStep::react(MatchGameTapResult result)
{
    switch (result.action) {
    case MatchGameAction::none:
        co_return;
    case MatchGameAction::replayWord:
        if (!result.sound.isEmpty() && session_) {
            vanto_audio::AudioRequest request;
            request.source = vanto_audio::UrlAudioSource{result.sound};
            request.purpose = vanto_audio::AudioPurpose::word;
            try {
                auto playing = session_->playRequest(std::move(request));
                co_await std::move(playing);
            } catch (const std::exception &) {
                // A word that cannot be played stays silent.
            }
        }
        co_return;
    case MatchGameAction::correct: {
        if (hooks_.progressChange)
            hooks_.progressChange(kRightMatch, result.wordId);
        auto feedback = rightFeedback();
        co_await std::move(feedback);
        co_return;
    }
    case MatchGameAction::wrong: {
        if (hooks_.progressChange)
            hooks_.progressChange(kWrongMatch, result.wordId);
        auto feedback = wrongFeedback();
        co_await std::move(feedback);
        co_return;
    }
    }
}

QCoro::Task<void> MatchGameStep::rightFeedback()
{
    // Numbers this feedback so that a later one can overtake it. If two right matches take numbers
    // 1 and 2, the first finds 2 on resuming and leaves, and the flow is followed once.
    const quint64 mine = ++feedback_;
    const QPointer<MatchGameStep> self(this);
    // Ends the swing that an earlier wrong pair may have left running.
    setShaking(false);
    if (session_) {
        auto running = session_->runSequence([](vanto_audio::AudioTask task) -> QCoro::Task<void> {
            auto playing = task.play(feedbackRequest(kRightSound));
            co_await std::move(playing);
        });
        co_await std::move(running);
    }
    // The step may be gone after the wait, so self is tested before any member is touched. Without
    // a session there is no wait and the flow follows at once.
    if (!self || self->disposed_ || self->feedback_ != mine)
        co_return;
    if (MatchGameController *owner = self->controller())
        self->follow(owner->afterCorrectAudio());
}

QCoro::Task<void> MatchGameStep::wrongFeedback()
{
    const quint64 mine = ++feedback_;
    const QPointer<MatchGameStep> self(this);
    setShaking(true);
    if (session_) {
        auto running = session_->runSequence([self](vanto_audio::AudioTask task) -> QCoro::Task<void> {
            try {
                auto starting = task.start(feedbackRequest(kWrongSound));
                co_await std::move(starting);
            } catch (const std::runtime_error &) {
                // A clip that fails does not hold the reset.
            }
            // The wrong pair stays visible for this delay, 400 ms counted from the end of the
            // start call, before the swing stops and the selection is cleared.
            auto waiting = task.delay(kWrongWait);
            co_await std::move(waiting);
            if (!self || self->disposed_)
                co_return;
            self->setShaking(false);
            if (MatchGameController *owner = self->controller())
                owner->resetSelection();
        });
        co_await std::move(running);
    }
    // Covers a sequence that ended before its own reset. If a newer wrong pair has started
    // meanwhile, the numbers differ and its swing is left running.
    if (self && !self->disposed_ && self->feedback_ == mine)
        self->setShaking(false);
}

// Hands over the ids of the group shown now, which is why it needs a value. A flow of none, or a
// hook that is not set, does nothing.
void MatchGameStep::follow(MatchGameFlow flow)
{
    const auto now = shown();
    if (!now)
        return;
    if (flow == MatchGameFlow::nextStep && hooks_.changeNextStep) {
        hooks_.changeNextStep(kRelearnStep, {.enterType = DeepReviewEntryType::matchGame,
                                             .allIdList = now->allIdList,
                                             .reviewGroup = now->reviewGroup,
                                             .reviewWordsIds = now->reviewWordsList});
    } else if (flow == MatchGameFlow::nextGroup && hooks_.changeNextGroup) {
        hooks_.changeNextGroup();
    }
}

void MatchGameStep::retry()
{
    // The controller depends on the subscription and not on a loaded value, so a retry also works
    // from the error view.
    if (MatchGameController *owner = controller())
        owner->refresh();
}

void MatchGameStep::setShaking(bool shaking)
{
    if (shaking_ == shaking)
        return;
    shaking_ = shaking;
    emit shakingChanged();
}

void MatchGameStep::dispose()
{
    if (disposed_)
        return;
    // Set before the session is stopped, so that feedback resumed by the stop finds the step
    // disposed and follows no flow. The destructor calls dispose again, and the check above makes
    // that second call harmless.
    disposed_ = true;
    ++feedback_;
    subscription_ = {};
    if (session_)
        session_->stopPlayback();
}

} // namespace movra::features::wordbook::deep_review
