/*
 * Connects the spelling exercise's controller to the QML page: state comes in through one
 * subscription and goes out as a variant map, while taps and keys are passed on to the controller.
 * start() creates the keyboard session, the audio host and the subscription once; until then, and
 * after dispose(), the actions do nothing. Each arriving state is compared with the remembered
 * input, wrong words and word identity, and the differences drive keyboard syncing, toasts and the
 * spoken intro. Actions that return a cue have it played by handleAudioCue.
 */
#include "features/wordbook/spell_exercise/spell_exercise_page.h"

#include "features/wordbook/spell_exercise/spell_exercise_audio_session.h"
#include "features/wordbook/spell_exercise/spell_exercise_settings_sheet.h"

#include "platform/state/engine_container.h"

#include "core/keyboard/keyboard_input_session.h"
#include "core/keyboard/keyboard_mode_provider.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "router/nav_mode.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <algorithm>

namespace movra::features::wordbook::spell_exercise {

namespace {

// Boxes show what the pupil has put into them (selectValue), not the letters that belong there, so
// an unfilled box does not give the answer away.
QVariantList spellTileTexts(const std::vector<SpellLetterTile> &tiles, bool boxes)
{
    QVariantList texts;
    for (const SpellLetterTile &tile : tiles)
        texts.push_back(boxes ? tile.selectValue : tile.wordsLetter);
    return texts;
}

QVariantList spellOptionItems(const std::vector<SpellLetterTile> &options)
{
    QVariantList items;
    for (const SpellLetterTile &tile : options)
        items.push_back(QVariantMap{{QStringLiteral("text"), tile.wordsLetter},
                                    {QStringLiteral("colorText"), tile.wordsSymbolColor}});
    return items;
}

// Parallel to spellOptionItems: entry n is the selectIndex of option n, so both lists must be
// built from the same vector.
QVariantList spellOptionSlots(const std::vector<SpellLetterTile> &options)
{
    QVariantList boxes;
    for (const SpellLetterTile &tile : options)
        boxes.push_back(tile.selectIndex);
    return boxes;
}

QVariantMap spellFormMap(const SpellExerciseForm &form)
{
    return {{QStringLiteral("phonetic"), form.phonetic},   {QStringLiteral("hint"), form.hint},
            {QStringLiteral("paraphrase"), form.paraphrase}, {QStringLiteral("wrong"), form.wrong},
            {QStringLiteral("next"), form.next},           {QStringLiteral("name"), form.name}};
}

QVariantMap spellViewOf(const SpellExerciseState &state)
{
    // The word is optional, so each field read from it has a fallback; QML gets an empty string, 0
    // or an empty list instead of an undefined value.
    const auto &word = state.currentObj;
    QVariantList navItems;
    for (const SpellLeftNavItem &item : state.leftNavList)
        navItems.push_back(QVariantMap{{QStringLiteral("name"), item.name}, {QStringLiteral("id"), item.id}});
    return {
        {QStringLiteral("hasWord"), word.has_value()},
        {QStringLiteral("loading"), state.loading},
        {QStringLiteral("errorMessage"), state.errorMessage.value_or(QString())},
        {QStringLiteral("typeId"), state.showCurrentTypeId},
        {QStringLiteral("tabIndex"), state.showCurrentTypeIndex},
        {QStringLiteral("currentIndex"), state.currentIndex},
        {QStringLiteral("total"), static_cast<int>(state.list.size())},
        {QStringLiteral("collected"), word && word->collectStatus.value_or(0) == 1},
        {QStringLiteral("wordName"), word ? word->name.value_or(QString()) : QString()},
        {QStringLiteral("wordId"), word ? word->autoId.value_or(0) : 0},
        {QStringLiteral("letterEn"), word ? word->letterEn.value_or(QString()) : QString()},
        {QStringLiteral("chinese"), word ? word->chinese.value_or(QStringList{}) : QStringList{}},
        {QStringLiteral("boxTexts"), spellTileTexts(state.selectedList, true)},
        {QStringLiteral("cursorIndex"), state.selectCursorIndex},
        {QStringLiteral("spellCorrectly"), state.spellCorrectly},
        {QStringLiteral("options"), spellOptionItems(state.selectOptions)},
        {QStringLiteral("optionSlots"), spellOptionSlots(state.selectOptions)},
        {QStringLiteral("hasOptions"), state.selectOptions.size() > 1},
        {QStringLiteral("phoneticSegments"), spellContentPhoneticSegments(state.selectedList)},
        {QStringLiteral("showWord"), state.showWord},
        {QStringLiteral("inputValue"), state.inputValue},
        {QStringLiteral("inputCorrectly"), state.inputCorrectly},
        {QStringLiteral("letters"), state.wordLetterList},
        {QStringLiteral("leftNavList"), navItems},
        {QStringLiteral("form"), spellFormMap(state.form)},
    };
}

} // namespace

// Prefers the display form of the symbol and falls back to the plain one when that is empty, as it
// can be for syllable tiles. The segments follow the order of the tiles passed in.
QVariantList spellContentPhoneticSegments(const std::vector<SpellLetterTile> &tiles)
{
    QVariantList segments;
    for (const SpellLetterTile &tile : tiles)
        segments.push_back(QVariantMap{
            {QStringLiteral("text"), tile.letterSymbolShow.isEmpty() ? tile.letterSymbol : tile.letterSymbolShow},
            {QStringLiteral("colorText"), tile.wordsSymbolColor}});
    return segments;
}

SpellExercisePage::SpellExercisePage(QObject *parent) : QObject(parent) {}

SpellExercisePage::~SpellExercisePage() { dispose(); }

QCoro::Task<void> SpellExercisePage::push(platform::Router &router, const router::SpellExerciseParams &params)
{
    co_await params.push(router);
}

QVariant SpellExercisePage::routeParams() const { return QVariant::fromValue(params_); }

void SpellExercisePage::setRouteParams(const QVariant &params)
{
    // The parameters are the key of the controller's provider, so they are frozen once start() has
    // subscribed; a later change would make controller() look up a different instance from the one
    // being listened to. Values of another type are ignored.
    if (started_ || !params.canConvert<router::SpellExerciseParams>())
        return;
    params_ = params.value<router::SpellExerciseParams>();
    emit routeParamsChanged();
}

platform::Container *SpellExercisePage::container() const
{
    // A container set on the page wins over the one belonging to its QML engine.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

QQuickItem *SpellExercisePage::pageItem() const { return qobject_cast<QQuickItem *>(parent()); }

void SpellExercisePage::componentComplete() { start(); }

// Without a container this returns before started_ is set, so a later call can still succeed.
// After a successful start, further calls do nothing.
void SpellExercisePage::start()
{
    platform::Container *scope = container();
    if (started_ || disposed_ || !scope)
        return;
    started_ = true;
    mode_ = scope->read(core::keyboardModeProvider);
    // The mode controller and the keyboard session are created before the subscription, since
    // stateArrived and the keyboard getters use them.
    keyboard_ = std::make_unique<core::KeyboardInputSession>(mode_.get());
    connect(mode_.get(), &core::KeyboardModeController::changed, this, &SpellExercisePage::keyboardChanged);
    audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());

    subscription_ = scope->listen(spellExerciseControllerProvider(params_),
                                  [this](const platform::AsyncValue<SpellExerciseState> &value) { stateArrived(value); });
    // The listeners hear changes only: what is there now is their start.
    state_ = subscription_.read();
    // These values are the baseline for stateArrived. Wrong words already in the state are
    // therefore not toasted, and a word already loaded is not spoken until its identity changes.
    const auto now = shownState();
    inputValue_ = now ? now->inputValue : QString();
    wrongWords_ = wrongWordsOf(now);
    identity_ = identityOf(now);
    view_ = now ? spellViewOf(*now) : QVariantMap{};
    emit stateChanged();
    emit keyboardChanged();
}

// Gives a copy, so callers can keep using it while an action replaces state_. Empty while no data
// has arrived, which callers must check.
std::optional<SpellExerciseState> SpellExercisePage::shownState() const
{
    if (!state_.hasValue())
        return std::nullopt;
    return state_.value();
}

SpellExerciseController *SpellExercisePage::controller() const
{
    platform::Container *scope = container();
    // The page's own subscription keeps the auto-disposed controller alive, so none is handed out
    // once that subscription has ended. The pointer is meant for the current call and must not be
    // stored.
    if (disposed_ || !scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(spellExerciseControllerProvider(params_).notifier());
}

// Index, mode and word id together decide whether the intro is played again. Moving from tab 0 to
// tab 1 on the same word changes the identity, while typing or placing a tile does not.
std::optional<SpellExercisePage::Identity> SpellExercisePage::identityOf(const std::optional<SpellExerciseState> &state)
{
    if (!state || !state->currentObj)
        return std::nullopt;
    return Identity{state->currentIndex, state->showCurrentTypeId, state->currentObj->autoId.value_or(0)};
}

std::optional<SpellExercisePage::WrongWords>
SpellExercisePage::wrongWordsOf(const std::optional<SpellExerciseState> &state)
{
    if (!state)
        return std::nullopt;
    // The setting travels with the list, so the comparison in stateArrived also notices when it is
    // switched.
    return WrongWords{state->form.wrong, state->wordsErrorList};
}

void SpellExercisePage::stateArrived(const platform::AsyncValue<SpellExerciseState> &value)
{
    if (disposed_)
        return;
    // Stored before anything else, because the signals and playIntro below read the page through
    // shownState().
    state_ = value;
    const auto now = shownState();
    view_ = now ? spellViewOf(*now) : QVariantMap{};
    emit stateChanged();
    emit keyboardChanged();

    const QString input = now ? now->inputValue : QString();
    // Only a changed text is pushed to the keyboard session, so unrelated state changes leave the
    // text field alone.
    if (input != inputValue_) {
        inputValue_ = input;
        if (keyboard_)
            keyboard_->syncInputValue(input);
    }

    const auto wrong = wrongWordsOf(now);
    if (wrong != wrongWords_) {
        const std::vector<qint64> before = wrongWords_ ? wrongWords_->second : std::vector<qint64>{};
        // The baseline moves even when the setting is off, so switching it on later does not
        // announce old words. With the setting on, {5} to {5, 9} shows the toast, while {5, 9} to
        // {5} does not.
        wrongWords_ = wrong;
        if (wrong && wrong->first) {
            const bool added = std::any_of(wrong->second.begin(), wrong->second.end(), [&](qint64 id) {
                return std::find(before.begin(), before.end(), id) == before.end();
            });
            if (added)
                core::AppToast::show(QString::fromUtf8(kWrongWordAdded));
        }
    }

    // When the word goes away the identity becomes empty and nothing plays; if the same word comes
    // back, it counts as new and is spoken again.
    const auto identity = identityOf(now);
    if (identity != identity_) {
        identity_ = identity;
        if (identity)
            playIntro();
    }
}

QString SpellExercisePage::body() const
{
    // An error counts here only when there is no data at all. With words in the list the page
    // stays on "content", even during a reload or after a failed one; "loading", "error" and
    // "empty" are for an empty list.
    if (state_.hasError() && !state_.hasValue())
        return QStringLiteral("error");
    const auto now = shownState();
    if (!now || (now->loading && now->list.empty()))
        return QStringLiteral("loading");
    if (now->list.empty())
        return now->errorMessage ? QStringLiteral("error") : QStringLiteral("empty");
    return QStringLiteral("content");
}

QString SpellExercisePage::errorMessage() const
{
    // The loader's message inside the state comes first; the error of the async value is used only
    // when the state has none.
    if (const auto now = shownState(); now && now->errorMessage)
        return *now->errorMessage;
    if (state_.hasError())
        return core::userFacingErrorMessage(state_.error());
    return {};
}

QVariantMap SpellExercisePage::form() const
{
    const auto now = shownState();
    return spellFormMap(now ? now->form : SpellExerciseForm{});
}

SpellExerciseAudioSession *SpellExercisePage::sounds() { return ensureSounds(); }

SpellExerciseAudioSession *SpellExercisePage::ensureSounds()
{
    // Created at first use, and only between start() and dispose(). Callers must check for null,
    // since outside that span there is no audio host to take a session from.
    if (!sounds_ && audioHost_ && !disposed_) {
        sounds_ = std::make_unique<SpellExerciseAudioSession>(audioHost_->audioSession());
        connect(sounds_.get(), &SpellExerciseAudioSession::playingWordChanged, this,
                &SpellExercisePage::playingWordChanged);
    }
    return sounds_.get();
}

bool SpellExercisePage::playingWord() const { return sounds_ && sounds_->playingWord(); }

QString SpellExercisePage::focusKey() const
{
    const auto now = shownState();
    // Empty unless a word is being typed on the system keyboard. Otherwise it joins index and word
    // id, for example "3:812", so the key changes with each word even if the same id occurs twice
    // in the list.
    if (!now || now->showCurrentTypeId != kTypedLetters || !now->currentObj || !mode_ || mode_->useCustomKeyboard())
        return {};
    return QString::number(now->currentIndex) + QLatin1Char(':') + QString::number(now->currentObj->autoId.value_or(0));
}

bool SpellExercisePage::systemKeyboard() const { return keyboard_ && !keyboard_->useCustomKeyboard(); }

bool SpellExercisePage::customKeyboardShow() const
{
    const auto now = shownState();
    // The state's flag alone is not enough: the mode must be typed letters and the in-app keyboard
    // must be the chosen one.
    return now && now->showCurrentTypeId == kTypedLetters && mode_ && mode_->useCustomKeyboard() &&
           now->customKeyboardShow;
}

void SpellExercisePage::setDrawerOpen(bool open)
{
    if (drawerOpen_ == open)
        return;
    drawerOpen_ = open;
    emit drawerOpenChanged();
}

WordAudioType SpellExercisePage::audioType() const
{
    platform::Container *scope = container();
    return scope ? scope->read(wordAudioTypeControllerProvider) : WordAudioType::en;
}

// The cue is computed by the controller call in the argument, so the action has already run when
// the state is read here. In the answer calls the first flag tells whether the answer was right,
// the second whether it was typed.
void SpellExercisePage::handleAudioCue(SpellExerciseController::Cue cue)
{
    const auto now = shownState();
    SpellExerciseAudioSession *sounds = ensureSounds();
    if (!cue || !now || !sounds)
        return;
    const WordAudioType type = audioType();
    switch (*cue) {
    case SpellExerciseAudioCue::keyPress:
        sounds->playKeyPress();
        break;
    case SpellExerciseAudioCue::letterSuccessThenSplit:
        sounds->playLetterFeedback(*now, type, true);
        break;
    case SpellExerciseAudioCue::letterFailureThenSplit:
        sounds->playLetterFeedback(*now, type, false);
        break;
    case SpellExerciseAudioCue::spellingSuccessThenWord:
        sounds->playAnswerFeedback(*now, type, true, false);
        break;
    case SpellExerciseAudioCue::spellingFailure:
        sounds->playAnswerFeedback(*now, type, false, false);
        break;
    case SpellExerciseAudioCue::inputSuccessThenWord:
        // A right typed answer ends the input for this word, so the field gives up focus before
        // the feedback plays.
        if (keyboard_)
            keyboard_->unfocus();
        sounds->playAnswerFeedback(*now, type, true, true);
        break;
    case SpellExerciseAudioCue::inputFailure:
        sounds->playAnswerFeedback(*now, type, false, true);
        break;
    }
}

void SpellExercisePage::playIntro()
{
    const auto now = shownState();
    if (!now || disposed_ || !ensureSounds())
        return;
    // Counted so that selectWord can tell whether a state change has already started the intro.
    ++intros_;
    sounds_->playWord(*now, audioType(), true);
}

void SpellExercisePage::tapOption(int index)
{
    if (SpellExerciseController *owner = controller())
        handleAudioCue(owner->selectOptionsChange(index));
}

void SpellExercisePage::tapBox(int index)
{
    SpellExerciseController *owner = controller();
    // An index outside the boxes is refused by the controller, so playCurrentSplit never gets one.
    if (!owner || !owner->selectCursorIndexChange(index))
        return;
    if (const auto now = shownState(); now && ensureSounds())
        sounds_->playCurrentSplit(*now, audioType(), index);
}

void SpellExercisePage::systemInput(const QString &text)
{
    if (SpellExerciseController *owner = controller())
        handleAudioCue(owner->changeValue(text));
}

void SpellExercisePage::customInput(const QString &key)
{
    SpellExerciseController *owner = controller();
    const auto now = shownState();
    if (!owner || !now || !keyboard_)
        return;
    // The key is applied to the text held in the state, not to a copy kept by the page, so the
    // state remains the one source of the input. The in-app keys go through setInputText and play
    // no cue here.
    owner->setInputText(keyboard_->applyKeyInput(key, now->inputValue));
}

void SpellExercisePage::confirmInput()
{
    if (SpellExerciseController *owner = controller())
        handleAudioCue(owner->testInput());
}

void SpellExercisePage::focusLetterInput()
{
    SpellExerciseController *owner = controller();
    const auto now = shownState();
    if (!owner || !now || now->showCurrentTypeId != kTypedLetters || !keyboard_)
        return;
    // With the system keyboard it is enough to ask for it. The in-app one is first marked as shown
    // in the state; then the field takes focus again and the system keyboard is hidden.
    if (!keyboard_->useCustomKeyboard()) {
        keyboard_->requestKeyboard();
        return;
    }
    owner->showCustomKeyboard(true);
    keyboard_->refocusThenHideSystemKeyboard();
}

void SpellExercisePage::switchKeyboard()
{
    SpellExerciseController *owner = controller();
    if (!owner || !keyboard_)
        return;
    // The in-app keyboard may have been hidden in the state earlier, so switching to it also sets
    // the flag that customKeyboardShow() requires.
    if (keyboard_->toggle() && keyboard_->useCustomKeyboard())
        owner->showCustomKeyboard(true);
    emit keyboardChanged();
}

void SpellExercisePage::playCurrentWord()
{
    if (const auto now = shownState(); now && controller() && ensureSounds())
        sounds_->playWord(*now, audioType(), false);
}

void SpellExercisePage::changeSubsection(int index)
{
    SpellExerciseController *owner = controller();
    if (!owner)
        return;
    // Stopped before the change, because the new mode brings a new identity and with it an intro
    // that a later stop could cut off. selectWord keeps the same order.
    if (sounds_)
        sounds_->stop();
    owner->subsectionChange(index);
}

void SpellExercisePage::selectWord(int index)
{
    SpellExerciseController *owner = controller();
    const auto now = shownState();
    if (!owner || !now)
        return;
    const int shown = now->currentIndex;
    const int intros = intros_;
    if (sounds_)
        sounds_->stop();
    owner->toCurrentWord(index);
    // The same word may keep the state's identity, so that no listener
    // plays it.
    if (index == shown && intros_ == intros)
        playIntro();
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs to its end without
// being awaited.
void SpellExercisePage::collect() { collectNow(); }

QCoro::Task<void> SpellExercisePage::collectNow()
{
    SpellExerciseController *owner = controller();
    if (!owner)
        co_return;
    // The page can be destroyed during the await. The pointer is tested before any member is
    // touched, and the toast is skipped when the page is gone or disposed.
    QPointer<SpellExercisePage> self(this);
    // The controller stays while its request runs, even if the page goes.
    auto keep = container()->listen(spellExerciseControllerProvider(params_),
                                    [](const platform::AsyncValue<SpellExerciseState> &) {});
    const int result = co_await owner->collectWordChange();
    if (!self || self->disposed_ || result == -1)
        co_return;
    core::AppToast::show(QString::fromUtf8(result == 1 ? kCollected : kUncollected));
}

void SpellExercisePage::showSettings()
{
    if (controller())
        SpellExerciseSettingsSheet::open(pageItem(), this);
}

void SpellExercisePage::setFormValue(const QString &key, const QVariant &value)
{
    SpellExerciseController *owner = controller();
    const auto now = shownState();
    if (!owner || !now)
        return;
    // Changes one field in a copy of the current settings and hands over the whole form, so the
    // other five keep their values. An unknown key returns before anything is set.
    SpellExerciseForm next = now->form;
    if (key == QLatin1String("phonetic"))
        next.phonetic = value.toBool();
    else if (key == QLatin1String("hint"))
        next.hint = value.toBool();
    else if (key == QLatin1String("paraphrase"))
        next.paraphrase = value.toBool();
    else if (key == QLatin1String("wrong"))
        next.wrong = value.toBool();
    else if (key == QLatin1String("next"))
        next.next = value.toBool();
    else if (key == QLatin1String("name"))
        next.name = value.toString();
    else
        return;
    owner->setForm(next);
}

void SpellExercisePage::next()
{
    if (SpellExerciseController *owner = controller())
        owner->next();
}

void SpellExercisePage::retry()
{
    if (SpellExerciseController *owner = controller())
        owner->refresh();
}

QObject *SpellExercisePage::keyboardSessionObject() const { return keyboard_.get(); }

QObject *SpellExercisePage::modeControllerObject() const { return mode_.get(); }

void SpellExercisePage::dispose()
{
    // Runs from the destructor as well as from outside, so a second call must do nothing.
    if (disposed_)
        return;
    // Set first, so that whatever the teardown triggers finds the page closed: stateArrived
    // returns and ensureSounds creates nothing new.
    disposed_ = true;
    // The sounds play on the host's session, so they end before the host does.
    if (sounds_)
        sounds_->dispose();
    if (keyboard_)
        keyboard_->dispose();
    if (audioHost_)
        audioHost_->dispose();
    // Dropping the subscription lets the controller be disposed once nothing else listens, such as
    // a collect request still holding its own subscription.
    subscription_ = {};
}

} // namespace movra::features::wordbook::spell_exercise

#include "moc_spell_exercise_page.cpp"
