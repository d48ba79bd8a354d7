/*
 * Connects the exercise screen to its controller. Once a container is reachable, start()
 * subscribes to the provider, and each state that arrives is turned into a property map for the
 * view and compared with the one before to open the word popup, leave for the summary or sound the
 * loaded word. User actions run the other way: they stop the sound, call the controller and play
 * the current word when it asks for that. Flows that wait can outlive the page, so they check a
 * QPointer and alive() before using it again. After dispose() controller() gives null, which turns
 * later actions into no-ops.
 */
#include "features/wordbook/english_chinese_selection/english_chinese_selection_page.h"

#include "features/wordbook/english_chinese_selection/english_chinese_selection_audio_session.h"
#include "features/wordbook/english_chinese_selection/selection_settings_sheet.h"

#include "platform/state/engine_container.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QPointer>

#include <algorithm>

namespace movra::features::wordbook::english_chinese_selection {

namespace {

using Kind = EnglishChineseSelectionAnswerKind;
using vanto_audio::PlayResult;

QString joinedChinese(const std::optional<QStringList> &chinese)
{
    return chinese.value_or(QStringList{}).join(QLatin1Char(' '));
}

// Builds the whole map anew for each state, so the view holds nothing of the previous word.
// Without a current word the keys are still there, with empty texts and lists for the word's own
// fields.
QVariantMap selectionViewOf(const EnglishChineseSelectionState &state)
{
    const auto word = state.currentObj();
    const qint64 wordId = state.currentWordId();
    QVariantList navItems;
    for (const SpellLeftNavItem &item : state.leftNavList)
        navItems.push_back(QVariantMap{{QStringLiteral("name"), item.name}, {QStringLiteral("id"), item.id}});
    // The test on word keeps this false when there is no current word, whatever id currentWordId()
    // gives then.
    const bool inErrorList = word && std::find(state.errorList.begin(), state.errorList.end(), wordId) != state.errorList.end();
    return {
        {QStringLiteral("hasWord"), word.has_value()},
        {QStringLiteral("typeId"), state.typeId},
        {QStringLiteral("typeIndex"), state.typeIndex},
        {QStringLiteral("currentIndex"), state.currentIndex},
        {QStringLiteral("total"), static_cast<int>(state.list.size())},
        {QStringLiteral("timeText"), state.showTimeText()},
        {QStringLiteral("successCount"), static_cast<int>(state.successList.size())},
        {QStringLiteral("errorCount"), static_cast<int>(state.errorList.size())},
        {QStringLiteral("wordName"), word ? word->name.value_or(QString()) : QString()},
        {QStringLiteral("wordId"), wordId},
        {QStringLiteral("letter"), word ? word->letter.value_or(QString()) : QString()},
        {QStringLiteral("chinese"), word ? word->chinese.value_or(QStringList{}) : QStringList{}},
        {QStringLiteral("collected"), state.isCollected()},
        {QStringLiteral("wrongBookOn"), state.option.wrong},
        {QStringLiteral("inErrorList"), inErrorList},
        {QStringLiteral("options"), selectionOptionViews(state)},
        {QStringLiteral("leftNavList"), navItems},
    };
}

// Holds the controller while a flow that the page started still runs.
template<typename Provider>
auto keepWatching(platform::Container &scope, const Provider &provider)
{
    // The callback is empty because only the returned subscription matters: the provider disposes
    // itself when unwatched, so the caller must hold the result until its flow has ended.
    return scope.listen(provider, [](const platform::AsyncValue<EnglishChineseSelectionState> &) {});
}

} // namespace

// With selfBook and selfBookId 7 the summary's bookId is 7; with selfBookId 0, or with another
// select type, it is params.bookId. selfBookId itself is copied unchanged either way.
router::CompleteExerciseParams completeExerciseParamsOf(const router::EnglishChineseSelectionParams &params,
                                                        const QString &times)
{
    router::CompleteExerciseParams summary;
    summary.selectType = static_cast<qint64>(params.selectType);
    // The words came from the own book when one was named, else from bookId.
    summary.bookId = params.selectType == router::FastSelectType::selfBook && params.selfBookId != 0
                         ? params.selfBookId
                         : params.bookId;
    summary.bookType = params.bookType;
    summary.courseId = params.courseId;
    summary.unitId = params.unitId;
    summary.wordsType = params.wordsType;
    summary.reviewDay = params.reviewDay;
    summary.frequencyNumType = params.frequencyNumType;
    summary.frequencyType = params.frequencyType;
    summary.selfBookId = params.selfBookId;
    summary.navType = params.navType;
    summary.showKnow = 2;
    summary.times = times;
    return summary;
}

// Gives one text and one mark per option of the current word, in option order, so the index the
// view sends back to selectOption fits optionsList. No word or no options gives an empty list.
QVariantList selectionOptionViews(const EnglishChineseSelectionState &state)
{
    QVariantList views;
    const auto word = state.currentObj();
    if (!word || !word->optionsList)
        return views;
    const qint64 wordId = word->autoId.value_or(0);
    // The key joins word id and typeId, so one word has a separate solved mark in each subsection.
    // A question without an entry counts as unsolved, as an option without one counts as status 0.
    const auto solvedAt = state.solvedMap.find(kSolvedKey(wordId, state.typeId));
    const bool solved = solvedAt != state.solvedMap.end() && solvedAt->second;
    const auto &options = *word->optionsList;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto &option = options[i];
        const auto statusAt = state.optionStatus.find(kOptionKey(wordId, state.typeId, static_cast<int>(i)));
        const int status = statusAt != state.optionStatus.end() ? statusAt->second : 0;
        const bool rightRevealed = solved && option.rightFlg.value_or(false);
        // Status 2 wins over the reveal. On a solved question with statuses 2, 0, 0 whose last
        // option is the right one, the marks are 2, 0, 1.
        const int mark = status == 2 ? 2 : (status == 1 || rightRevealed) ? 1 : 0;
        // Outside the meaning question the name would give the answer away, so it joins the
        // Chinese text only once the option has a status or is revealed as right: "苹果" becomes
        // "apple 苹果".
        const bool reveal = state.typeId == kMeaningQuestion || status != 0 || rightRevealed;
        const QString name = option.name.value_or(QString());
        QString text;
        if (state.typeId == kMeaningQuestion) {
            text = name;
        } else {
            text = joinedChinese(option.chinese);
            if (reveal && !name.isEmpty())
                text = name + u' ' + text;
        }
        views.push_back(QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("mark"), mark}});
    }
    return views;
}

EnglishChineseSelectionPage::EnglishChineseSelectionPage(QObject *parent) : QObject(parent) {}

// dispose() may already have run by then; its disposed_ check makes the second call harmless.
EnglishChineseSelectionPage::~EnglishChineseSelectionPage() { dispose(); }

QCoro::Task<void> EnglishChineseSelectionPage::push(platform::Router &router,
                                                    const router::EnglishChineseSelectionParams &params)
{
    co_await params.push(router);
}

QVariant EnglishChineseSelectionPage::routeParams() const { return QVariant::fromValue(params_); }

void EnglishChineseSelectionPage::setRouteParams(const QVariant &params)
{
    // The parameters are the key of the provider. A change after start() would make controller()
    // look up another instance than the one subscribed to, so it is refused.
    if (started_ || !params.canConvert<router::EnglishChineseSelectionParams>())
        return;
    params_ = params.value<router::EnglishChineseSelectionParams>();
    emit routeParamsChanged();
}

platform::Container *EnglishChineseSelectionPage::container() const
{
    // A container set on the page itself goes before the one of its QML engine.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

QQuickItem *EnglishChineseSelectionPage::pageItem() const { return qobject_cast<QQuickItem *>(parent()); }

// QML calls this after the initial properties are set, so a routeParams given at creation is in
// params_ before start() fixes it.
void EnglishChineseSelectionPage::componentComplete() { start(); }

void EnglishChineseSelectionPage::start()
{
    platform::Container *scope = container();
    // Without a container started_ stays false, so a later call can still start the page.
    if (started_ || disposed_ || !scope)
        return;
    started_ = true;
    audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());
    subscription_ = scope->listen(
        englishChineseSelectionControllerProvider(params_),
        [this](const platform::AsyncValue<EnglishChineseSelectionState> &value) { stateArrived(value); });
    // The listeners hear changes only: what is there now is their start.
    state_ = subscription_.read();
    // The first value only fills the view. The steps of stateArrived do not run for it, so a
    // controller that had already loaded causes no popup, sound or navigation here.
    const auto now = shownState();
    view_ = now ? selectionViewOf(*now) : QVariantMap{};
    emit stateChanged();
}

// Returns a copy, which lets callers keep using it while a newer state replaces state_. Loading or
// failed provider values without data give nullopt.
std::optional<EnglishChineseSelectionState> EnglishChineseSelectionPage::shownState() const
{
    if (!state_.hasValue())
        return std::nullopt;
    return state_.value();
}

// Null before start(), after dispose() or without an active subscription, so the provider is not
// read while the page is not watching it. Flows ask again after a wait instead of keeping the
// pointer.
EnglishChineseSelectionController *EnglishChineseSelectionPage::controller() const
{
    platform::Container *scope = container();
    if (disposed_ || !scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(englishChineseSelectionControllerProvider(params_).notifier());
}

void EnglishChineseSelectionPage::stateArrived(const platform::AsyncValue<EnglishChineseSelectionState> &value)
{
    if (disposed_)
        return;
    const QPointer<EnglishChineseSelectionPage> self(this);
    // Has to be read before state_ is overwritten, since the steps below react to the difference
    // between the two states.
    const auto before = shownState();
    state_ = value;
    const auto now = shownState();
    view_ = now ? selectionViewOf(*now) : QVariantMap{};
    emit stateChanged();

    const QString modalBefore = before ? before->wordModalWord : QString();
    const QString modalNow = now ? now->wordModalWord : QString();
    // Opens on a change to a non-empty word, so other updates, such as the ticking time, do not
    // open it again. The same word can open a second time only after clearWordModal().
    if (!modalNow.isEmpty() && modalNow != modalBefore)
        showWordModal(modalNow);

    // Reacts to the step from false to true only. The navigation may destroy the page inside
    // onComplete(), so self is tested before any member is used.
    if (now && now->showComplete && !(before && before->showComplete)) {
        onComplete();
        if (!self || disposed_)
            return;
    }

    // A missing state counts as loading, so a first state that arrives already loaded sounds its
    // word, and so does a reload going from loading true to false. A provider error without data
    // stays silent.
    const bool loadingBefore = before ? before->loading : true;
    const bool loadingNow = now ? now->loading : true;
    if (loadingBefore && !loadingNow)
        playCurrentWordFlow();
}

// The order of the tests decides. An errorMessage with an empty list is an error even while
// loading, whereas with words in the list the message is passed over and the content stays.
QString EnglishChineseSelectionPage::body() const
{
    if (!state_.hasValue())
        return state_.hasError() ? QStringLiteral("error") : QStringLiteral("loading");
    const auto now = shownState();
    if (!now->loading && !now->errorMessage && now->list.empty())
        return QStringLiteral("empty");
    if (now->errorMessage && now->list.empty())
        return QStringLiteral("error");
    if (now->loading)
        return QStringLiteral("loading");
    return QStringLiteral("content");
}

// Any state with data shows the bar, also one that carries an errorMessage; only a provider error
// without data removes it.
QString EnglishChineseSelectionPage::bottomBar() const
{
    if (state_.hasValue())
        return QStringLiteral("bar");
    return state_.hasError() ? QStringLiteral("none") : QStringLiteral("skeleton");
}

// The loader's message inside the state goes first. The provider's own error is turned into user
// text only when the state has none.
QString EnglishChineseSelectionPage::errorMessage() const
{
    if (const auto now = shownState(); now && now->errorMessage)
        return *now->errorMessage;
    if (state_.hasError())
        return core::userFacingErrorMessage(state_.error());
    return {};
}

bool EnglishChineseSelectionPage::optionWrong() const
{
    const auto now = shownState();
    return now ? now->option.wrong : ChineseSelectionOption{}.wrong;
}

EnglishChineseSelectionAudioSession *EnglishChineseSelectionPage::sounds() { return ensureSounds(); }

// Creates the session on first use and passes its playback signal on to the page. Gives null
// before start(), when there is no audio host yet, or when first asked for after dispose().
EnglishChineseSelectionAudioSession *EnglishChineseSelectionPage::ensureSounds()
{
    if (!sounds_ && audioHost_ && !disposed_) {
        sounds_ = std::make_unique<EnglishChineseSelectionAudioSession>(audioHost_->audioSession());
        connect(sounds_.get(), &EnglishChineseSelectionAudioSession::playbackChanged, this,
                &EnglishChineseSelectionPage::playbackChanged);
    }
    return sounds_.get();
}

bool EnglishChineseSelectionPage::playingWord() const
{
    return sounds_ && sounds_->playback() == EnglishChineseSelectionPlayback::word;
}

WordAudioType EnglishChineseSelectionPage::audioType() const
{
    platform::Container *scope = container();
    return scope ? scope->read(wordAudioTypeControllerProvider) : WordAudioType::en;
}

void EnglishChineseSelectionPage::stopSounds()
{
    if (sounds_)
        sounds_->stop();
}

QCoro::Task<void> EnglishChineseSelectionPage::playCurrentWordFlow()
{
    const auto now = shownState();
    const auto word = now ? now->currentObj() : std::nullopt;
    // With no current word the session is not even created, and the flow ends silently.
    EnglishChineseSelectionAudioSession *sounds = word ? ensureSounds() : nullptr;
    if (!sounds)
        co_return;
    co_await sounds->playWord(EnglishChineseSelectionAudioSession::wordVoice(*word, audioType()));
}

// Judges the answer, then lets sound set the pace. A right answer plays its sound and moves on; a
// wrong one plays the chosen option's voice, marks the question solved, which reveals the right
// option, and then sounds the current word.
QCoro::Task<void> EnglishChineseSelectionPage::selectOptionFlow(int index)
{
    EnglishChineseSelectionController *owner = controller();
    if (!owner)
        co_return;
    stopSounds();
    const EnglishChineseSelectionAnswerResult result = owner->selectOption(index);
    EnglishChineseSelectionAudioSession *sounds = ensureSounds();
    if (!sounds)
        co_return;
    const QPointer<EnglishChineseSelectionPage> self(this);
    if (result.kind == Kind::correct) {
        const PlayResult played = co_await sounds->playCorrect();
        // Moves on only when the sound played to its end. If another action cut it short, that
        // action has already decided where the exercise goes.
        if (self && self->alive() && played == PlayResult::completed)
            co_await self->nextFlow();
        co_return;
    }
    if (result.kind != Kind::wrong || !result.option || result.solvedKey.isEmpty())
        co_return;
    const PlayResult played =
        co_await sounds->playWrongOption(EnglishChineseSelectionAudioSession::optionVoice(*result.option, audioType()));
    if (!self || !self->alive() || played != PlayResult::completed)
        co_return;
    // The key was taken when the answer was judged, so the mark goes to the question that was
    // answered, not to whichever is current after the wait.
    if (EnglishChineseSelectionController *still = self->controller())
        still->markSolved(result.solvedKey);
    co_await self->playCurrentWordFlow();
}

// The task is dropped on purpose of the signature: a QCoro coroutine starts at once and runs on
// without its task object, so the view's call returns at the first wait.
void EnglishChineseSelectionPage::selectOption(int index) { selectOptionFlow(index); }

void EnglishChineseSelectionPage::soundAfterMove(bool sound)
{
    if (sound)
        playCurrentWordFlow();
}

// Shared by the button and the flow after a right answer. When next() returns false nothing is
// played.
QCoro::Task<void> EnglishChineseSelectionPage::nextFlow()
{
    EnglishChineseSelectionController *owner = controller();
    if (!owner)
        co_return;
    stopSounds();
    if (owner->next())
        co_await playCurrentWordFlow();
}

void EnglishChineseSelectionPage::next() { nextFlow(); }

void EnglishChineseSelectionPage::previous()
{
    EnglishChineseSelectionController *owner = controller();
    if (!owner)
        return;
    stopSounds();
    // The call to the controller comes after stopSounds(), so the old word's voice does not run
    // into the new one.
    soundAfterMove(owner->previous());
}

void EnglishChineseSelectionPage::changeType(int index)
{
    EnglishChineseSelectionController *owner = controller();
    if (!owner)
        return;
    stopSounds();
    soundAfterMove(owner->subsectionChange(index));
}

// The index counts positions in list, which are the same as those in leftNavList.
void EnglishChineseSelectionPage::toCurrentWord(int index)
{
    EnglishChineseSelectionController *owner = controller();
    if (!owner)
        return;
    stopSounds();
    soundAfterMove(owner->toCurrentWord(index));
}

void EnglishChineseSelectionPage::playCurrentWord() { playCurrentWordFlow(); }

QCoro::Task<void> EnglishChineseSelectionPage::collectFlow()
{
    EnglishChineseSelectionController *owner = controller();
    if (!owner)
        co_return;
    const QPointer<EnglishChineseSelectionPage> self(this);
    // The controller stays while its request runs, even if the page goes.
    auto keep = keepWatching(*container(), englishChineseSelectionControllerProvider(params_));
    const int result = co_await owner->collectWordChange();
    // At -1 either nothing happened or the controller has shown its own toast, so a second message
    // here would be wrong or doubled.
    if (!self || !self->alive() || result == -1)
        co_return;
    core::AppToast::show(QString::fromUtf8(result == 1 ? kCollected : kUncollected));
}

void EnglishChineseSelectionPage::collect() { collectFlow(); }

void EnglishChineseSelectionPage::showSettings()
{
    if (!controller())
        return;
    stopSounds();
    // The sheet gets the page itself, so it reads and changes the setting through it.
    SelectionSettingsSheet::open(pageItem(), this);
}

void EnglishChineseSelectionPage::setWrongOption(bool wrong)
{
    EnglishChineseSelectionController *owner = controller();
    const auto now = shownState();
    if (!owner || !now)
        return;
    // Starts from the shown option and replaces only its wrong flag; before the first state there
    // is nothing to copy, so the call does nothing.
    owner->setOption(now->option.copyWith(wrong));
}

// The word is taken by value so that it lives in the coroutine frame. The caller's string is gone
// once stateArrived returns, while the handler may still be waiting.
QCoro::Task<void> EnglishChineseSelectionPage::showWordModal(QString word)
{
    platform::Container *scope = container();
    if (!scope)
        co_return;
    const shared::WordTapHandler handler = scope->read(shared::wordTapHandlerProvider);
    const QPointer<EnglishChineseSelectionPage> self(this);
    QObject *context = pageItem() ? static_cast<QObject *>(pageItem()) : static_cast<QObject *>(this);
    co_await handler(context, std::move(word));
    if (!self || !self->alive())
        co_return;
    // Empties wordModalWord after the handler ends, so a later request for the same word counts as
    // a change again.
    if (EnglishChineseSelectionController *owner = self->controller())
        owner->clearWordModal();
}

void EnglishChineseSelectionPage::onComplete()
{
    const auto now = shownState();
    platform::Container *scope = container();
    if (!now || !controller() || !scope)
        return;
    // Built before navigating, because replacing the route may destroy the page and its state.
    const router::CompleteExerciseParams summary = completeExerciseParamsOf(now->params, now->showTimeText());
    stopSounds();
    const QPointer<EnglishChineseSelectionPage> self(this);
    const auto shown = scope->read(router::appRouterProvider);
    router::navigate(*shown, router::NavMode::replace, summary.toLocation(router::CompleteExerciseParams::path()));
    if (!self || !self->alive())
        return;
    // If the page survives the navigation, showComplete is reset so that the next completion is
    // again a step from false to true.
    if (EnglishChineseSelectionController *still = self->controller())
        still->clearComplete();
}

void EnglishChineseSelectionPage::retry()
{
    // The task is dropped here too; the outcome comes back through stateArrived, which also sounds
    // the word once loading ends.
    if (EnglishChineseSelectionController *owner = controller())
        owner->refresh();
}

void EnglishChineseSelectionPage::dispose()
{
    if (disposed_)
        return;
    // Set first, so that state changes or calls set off by the teardown below find the page
    // closed.
    disposed_ = true;
    // The session was made from the host's audio session, so it is closed before the host.
    if (sounds_)
        sounds_->dispose();
    if (audioHost_)
        audioHost_->dispose();
    // Letting go of the subscription allows the autoDispose controller to end, unless a running
    // collect flow still holds it.
    subscription_ = {};
}

} // namespace movra::features::wordbook::english_chinese_selection

#include "moc_english_chinese_selection_page.cpp"
