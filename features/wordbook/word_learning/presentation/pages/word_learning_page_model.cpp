/*
 * Connects the word-learning page to its controller: it listens to the asynchronous state, keeps
 * the last value for the page's getters and passes the page's actions on. start does the wiring
 * once, and needs the route parameters and the item to be set by then. Each later result comes in
 * through stateArrived, which also sends the coordinator back to the learn step for another word
 * or revision. Actions reach the controller through controller(), or the word cursor and steps
 * through the coordinator. dispose starts a last save before it closes the subscriptions.
 */
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_model.h"

#include "platform/state/engine_container.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_coordinator.h"
#include "features/wordbook/word_kit/data/word_learning_progress_flushes.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_controller.h"
#include "platform/async/run_and_report.h"

#include "features/wordbook/word_kit/presentation/widgets/word_list/open_word_elaboration.h"

#include "platform/router/app_lifecycle.h"
#include "platform/router/router.h"
#include "platform/state/provider.h"
#include "router/app_router_provider.h"
#include "shared/selection/single_level_selection_controller.h"
#include "shared/widgets/qml_async_value.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace movra::features::wordbook {

WordLearningPageModel::WordLearningPageModel(QObject *parent) : QObject(parent) {}

WordLearningPageModel::~WordLearningPageModel()
{
    // Does nothing when the page was disposed earlier.
    dispose();
}

QVariant WordLearningPageModel::routeParams() const
{
    return QVariant::fromValue(params_);
}

void WordLearningPageModel::setRouteParams(const QVariant &params)
{
    // The parameters choose the provider in start, so they are fixed once it has run. A variant
    // that does not convert is ignored and the present parameters stay.
    if (started_ || !params.canConvert<WordLearningParams>())
        return;
    params_ = params.value<WordLearningParams>();
    emit routeParamsChanged();
}

void WordLearningPageModel::setItem(QQuickItem *item)
{
    if (item_ == item)
        return;
    item_ = item;
    emit itemChanged();
}

void WordLearningPageModel::componentComplete()
{
    complete_ = true;
    // When no container is found for this object, the page stays unstarted and reports loading
    // until start is called with one.
    if (platform::Container *container = platform::EngineContainer::of(this))
        start(*container);
}

void WordLearningPageModel::start(platform::Container &container)
{
    // A second run would double the connections and subscriptions, and a disposed page is not
    // revived.
    if (started_ || disposed_)
        return;
    started_ = true;
    container_ = &container;

    // 1. The application's pause saves progress.
    lifecycleConnection_ = connect(&platform::AppLifecycle::instance(), &platform::AppLifecycle::resumedChanged,
                                   this, [this](bool resumed) {
                                       // Only the change away from resumed saves; coming back does
                                       // nothing here.
                                       if (!resumed)
                                           flushProgress();
                                   });

    // 2. The controller; the pupil's cursor moves stop the page's audio.
    const auto &provider = wordLearningControllerProvider(params_);
    // Listening comes before the controller is read, because the controller lives only as long as
    // it has a listener.
    stateSubscription_ = container.listen(
        provider, [this](const platform::AsyncValue<WordLearningState> &next) { stateArrived(next); });
    WordLearningController &controller = container.read(provider.notifier());
    controller_ = &controller;
    // controller() tests this before it hands out the plain controller_ pointer.
    controllerCursor_ = &controller.wordSelection();
    cursorConnection_ = connect(&controller.wordSelection(), &shared::SingleLevelSelectionController::changed, this,
                                &WordLearningPageModel::cursorMoved);

    // 3. The coordinator under the page's scope.
    const QString scopeId = WordLearningSession::scopeIdOf(this);
    // The item is looked at now to find the parent of the steps' scopes; setting it later does not
    // give the existing scopes a parent.
    coordinator_ = new WordLearningPageCoordinator(item_ ? vanto_audio::AudioScopeHost::maybeRead(item_) : nullptr,
                                                   &controller, scopeId, this);
    coordinator_->attach();
    emit coordinatorChanged();

    // 4. The current step.
    stepConnection_ = connect(coordinator_.data(), &WordLearningPageCoordinator::currentStepChanged, this,
                              &WordLearningPageModel::currentStepChanged);

    settingsSubscription_ = container.listen(wordLearningSettingsProvider,
                                             [this](const WordLearningSettings &next) { applySettings(next); });
    // Applies the present settings at once, without waiting for a first change.
    applySettings(settingsSubscription_.read());

    // 5. The state as it is now, then every change.
    stateArrived(stateSubscription_.read());
}

void WordLearningPageModel::applySettings(const WordLearningSettings &settings)
{
    // Equal settings emit no signal, so bindings are not evaluated again for nothing.
    if (showVideo_ == settings.showVideo && switchNextWord_ == settings.switchNextWord
        && syllableSplitting_ == settings.syllableSplitting)
        return;
    showVideo_ = settings.showVideo;
    switchNextWord_ = settings.switchNextWord;
    syllableSplitting_ = settings.syllableSplitting;
    emit settingsChanged();
}

void WordLearningPageModel::stateArrived(const platform::AsyncValue<WordLearningState> &next)
{
    if (disposed_)
        return;
    // async_ takes each result, but shown_ below changes only when the result carries a value. The
    // getters therefore keep the last word through a result without one.
    async_ = next;
    // Must be read before shown_ is replaced, since the id is computed from it. It is empty for
    // the first value, so that one does not count as the same session.
    const QString previousSession = sessionId();
    bool newWord = false;
    if (const WordLearningState *value = next.valueOrNull()) {
        const std::optional<WordLearningState> previous = shown_;
        shown_ = *value;
        // Compares the words themselves, not their ids: the same id with changed contents rebuilds
        // the map, though it does not by itself send the page back to the learn step.
        newWord = !previous || previous->selectWordObject != value->selectWordObject;
        if (newWord) {
            wordMap_ = value->selectWordObject ? QVariant(value->selectWordObject->toVariantMap()) : QVariant();
            // Drops the script copy of the old word; wordValue makes the next one when asked.
            wordValue_ = QJSValue();
            wordValueMade_ = false;
        }
        // Only the start of a switch counts: isSwitchingWord going from false to true resets the
        // step, staying true does not. A reload counts too: word 7 going from revision 1 to 2
        // returns to learn although the word is the same.
        const bool backToLearn = !previous || (value->isSwitchingWord && !previous->isSwitchingWord)
                                 || value->selectedWordId() != previous->selectedWordId()
                                 || value->contentRevision != previous->contentRevision;
        if (backToLearn) {
            stopPageAudio();
            if (coordinator_)
                coordinator_->selectStep(WordLearningStep::learn);
        }
        if (coordinator_)
            coordinator_->ensureTabs(*value);
    }
    // The state first: a new session id replaces the card, whose new steps
    // read the new word as they are made, so the card's word is told only
    // under the same session id. The word first would rebuild the old
    // card's steps for the new word just before they go.
    emit stateChanged();
    if (newWord) {
        emit wordChanged();
        // Changed contents of word 7 at the same revision keep the id and are told to the card; a
        // move from word 7 to word 8 changes the id and is not.
        if (sessionId() == previousSession)
            emit cardWordChanged();
    }
    emit cursorChanged();
}

void WordLearningPageModel::cursorMoved()
{
    const WordLearningController *current = controller();
    // A cursor move the controller makes while syncing the selection leaves the audio playing;
    // cursorChanged is still emitted below.
    if (current && !current->isSyncingSelection())
        stopPageAudio();
    emit cursorChanged();
}

void WordLearningPageModel::stopPageAudio()
{
    // Looked up on each call, so the item's present place decides which scope is stopped.
    // Cancelling ends the tasks but leaves the scope itself in use.
    const auto pageScope = item_ ? vanto_audio::AudioScopeHost::maybeRead(item_) : nullptr;
    if (pageScope) {
        pageScope->cancelTasks(vanto_audio::AudioTaskEnd::cancelled);
        return;
    }
    // Without a scope above the page, its steps' scopes are the page's audio.
    if (coordinator_) {
        for (const WordLearningStep step : kWordLearningSteps)
            coordinator_->audioScopeFor(step)->cancelTasks(vanto_audio::AudioTaskEnd::cancelled);
    }
}

// The gate for calls on the controller. It gives null before start, after dispose and once the
// subscription or the cursor is gone, so callers have to test the result each time.
WordLearningController *WordLearningPageModel::controller() const
{
    // The container may be gone before the page (tests tear down so).
    if (disposed_ || !controllerCursor_ || !stateSubscription_.isActive())
        return nullptr;
    return controller_;
}

bool WordLearningPageModel::planBackground() const
{
    return params_.type == WordLearningType::plan || params_.type == WordLearningType::planReview;
}

QString WordLearningPageModel::status() const
{
    // A value wins over an error: a result holding both reads as data, while loadError still gives
    // the error.
    if (async_.hasValue())
        return QStringLiteral("data");
    if (async_.hasError())
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

QVariantMap WordLearningPageModel::loadError() const
{
    return async_.hasError() ? shared::asyncFailure(async_.error()) : QVariantMap{};
}

bool WordLearningPageModel::hasErrorMessage() const
{
    return shown_ && shown_->errorMessage.has_value();
}

QString WordLearningPageModel::errorMessage() const
{
    return shown_ && shown_->errorMessage ? *shown_->errorMessage : QString();
}

QVariant WordLearningPageModel::word() const
{
    return wordMap_;
}

QJSValue WordLearningPageModel::wordValue() const
{
    // The conversion is made once per word and kept, so repeated reads return the same script
    // value. Without an engine nothing is stored, and a later call tries again.
    if (!wordValueMade_) {
        QJSEngine *engine = qjsEngine(this);
        if (!engine)
            return QJSValue(QJSValue::UndefinedValue);
        wordValue_ = engine->toScriptValue(wordMap_);
        wordValueMade_ = true;
    }
    return wordValue_;
}

qint64 WordLearningPageModel::wordId() const
{
    return shown_ ? shown_->selectedWordId() : 0;
}

QStringList WordLearningPageModel::tabLabels() const
{
    QStringList labels;
    if (shown_) {
        // A tab without a name still adds an empty label, which keeps label positions equal to tab
        // indexes.
        for (const WordTabBean &tab : shown_->tabsList)
            labels.append(tab.wordName.value_or(QString()));
    }
    return labels;
}

int WordLearningPageModel::tabCount() const
{
    return shown_ ? static_cast<int>(shown_->tabsList.size()) : 0;
}

bool WordLearningPageModel::multiWord() const
{
    return !singleWord() && tabCount() > 1;
}

int WordLearningPageModel::wordIndex() const
{
    WordLearningController *current = controller();
    // Read from the cursor and not from shown_, so it moves with the cursor whatever state was
    // last shown. Without a controller it is 0, and hasPreviousWord is then false.
    return current ? current->wordSelection().index() : 0;
}

bool WordLearningPageModel::hasPreviousWord() const
{
    return wordIndex() > 0;
}

bool WordLearningPageModel::hasNextWord() const
{
    WordLearningController *current = controller();
    return current && current->wordSelection().hasNext();
}

int WordLearningPageModel::audioType() const
{
    return shown_ ? static_cast<int>(shown_->audioType()) : 0;
}

int WordLearningPageModel::studyMode() const
{
    return shown_ ? static_cast<int>(shown_->studyMode) : 0;
}

int WordLearningPageModel::sentencesTypeShow() const
{
    return shown_ ? static_cast<int>(shown_->sentencesTypeShow) : 0;
}

bool WordLearningPageModel::isSentenceMode() const
{
    return shown_ && shown_->isSentenceMode;
}

bool WordLearningPageModel::isMastered() const
{
    return shown_ && shown_->isMastered;
}

bool WordLearningPageModel::isCollected() const
{
    return shown_ && shown_->isCollected;
}

bool WordLearningPageModel::isSwitchingWord() const
{
    return shown_ && shown_->isSwitchingWord;
}

qint64 WordLearningPageModel::contentRevision() const
{
    return shown_ ? shown_->contentRevision : 0;
}

int WordLearningPageModel::learnMode() const
{
    // Before the first value this gives 1, unlike the 0 of the neighbouring getters.
    return shown_ ? static_cast<int>(shown_->learnMode()) : 1;
}

QString WordLearningPageModel::sessionId() const
{
    // Empty until there is both a coordinator and a first value.
    if (!coordinator_ || !shown_)
        return {};
    return coordinator_->sessionFor(*shown_).id();
}

int WordLearningPageModel::currentStep() const
{
    return coordinator_ ? coordinator_->currentStepIndex() : 0;
}

WordLearningPageCoordinator *WordLearningPageModel::coordinator() const
{
    return coordinator_.data();
}

QObject *WordLearningPageModel::coordinatorObject() const
{
    return coordinator_.data();
}

void WordLearningPageModel::retry()
{
    if (auto *current = controller())
        platform::runAndReport(current->retry());
}

void WordLearningPageModel::selectWord(int index)
{
    if (coordinator_)
        coordinator_->selectWord(index);
}

void WordLearningPageModel::previousWord()
{
    // Only the cursor is moved; cursorMoved then stops the audio and tells the page.
    if (auto *current = controller())
        current->wordSelection().previous();
}

void WordLearningPageModel::nextWord()
{
    if (auto *current = controller())
        current->wordSelection().next();
}

void WordLearningPageModel::selectStep(int index)
{
    if (coordinator_)
        coordinator_->selectStepIndex(index);
}

void WordLearningPageModel::onStepPageChanged(int index)
{
    if (coordinator_)
        coordinator_->onStepPageChanged(index);
}

void WordLearningPageModel::toggleCollect()
{
    if (auto *current = controller())
        platform::runAndReport(current->toggleCollect());
}

void WordLearningPageModel::toggleMaster()
{
    if (auto *current = controller())
        platform::runAndReport(current->toggleMaster());
}

void WordLearningPageModel::toggleSentenceMode()
{
    if (auto *current = controller())
        current->toggleSentenceMode();
}

void WordLearningPageModel::selectStudyMode(int mode)
{
    auto *current = controller();
    // The range is checked before the cast, so a number from QML outside it is ignored. phonics
    // serves as the upper bound: a mode added after it would be refused here.
    if (current && mode >= 0 && mode <= static_cast<int>(StudyMode::phonics))
        current->selectStudyMode(static_cast<StudyMode>(mode));
}

void WordLearningPageModel::openDetail()
{
    if (!controller())
        return;
    const qint64 id = wordId();
    // Held weakly because the task may still run after the page is gone. If the router has gone by
    // then, the push is skipped and an empty result returned.
    std::weak_ptr<platform::Router> router = container_->read(router::appRouterProvider);
    platform::runAndReport(openWordElaboration(
        [router](QString location) -> QCoro::Task<QVariant> {
            if (auto shown = router.lock())
                co_return co_await shown->push(location);
            co_return QVariant();
        },
        id));
}

void WordLearningPageModel::reportDetailAnswer(int answerType)
{
    // The revision and word id come from the shown state, which ties the answer to the word on the
    // page. Before a first value there is nothing to report on.
    if (auto *current = controller(); current && shown_)
        current->reportDetailAnswer(shown_->contentRevision, answerType, shown_->selectedWordId());
}

void WordLearningPageModel::addErrorWord()
{
    if (auto *current = controller())
        current->addErrorWord();
}

void WordLearningPageModel::handleOverLeadning()
{
    if (auto *current = controller())
        current->handleOverLeadning();
}

void WordLearningPageModel::writeCompleted()
{
    auto *current = controller();
    // Moves on only when the setting asks for it and a next word exists; on the last word the page
    // stays where it is.
    if (current && switchNextWord_ && current->wordSelection().hasNext())
        current->wordSelection().next();
}

void WordLearningPageModel::flushProgress()
{
    if (auto *current = controller())
        WordLearningProgressFlushes::track(current->saveLearnedAndErrorWords());
}

void WordLearningPageModel::dispose()
{
    if (disposed_)
        return;
    // Fetched before disposed_ is set, since controller() gives null from then on and the last
    // save would be skipped.
    WordLearningController *current = controller();
    // From here stateArrived returns early, so a state sent out by the save below no longer
    // changes the page.
    disposed_ = true;
    disconnect(lifecycleConnection_);
    // The save starts while the page still listens: closing the last
    // listener disposes the controller at once.
    if (current)
        WordLearningProgressFlushes::track(current->saveLearnedAndErrorWords());
    stateSubscription_.close();
    settingsSubscription_.close();
    disconnect(stepConnection_);
    // Ends the steps' audio and the tab strip now; the coordinator object itself is a child of the
    // page and is deleted with it.
    if (coordinator_)
        coordinator_->dispose();
    disconnect(cursorConnection_);
}

} // namespace movra::features::wordbook

#include "moc_word_learning_page_model.cpp"
