/*
 * Connects the walkman's QML page to its controller and its audio player. start() subscribes to
 * the controller's state; each new value is pushed into the playback session and republished as
 * maps for QML, and the session's own changes come back through playbackPublished. User actions go
 * the other way: playback commands to the session, settings to the controller, whose new state
 * then returns by the subscription. Both paths close in dispose(), after which the page ignores
 * further calls and callbacks.
 */
#include "features/wordbook/walkman/walkman_page.h"

#include "features/wordbook/word_kit/presentation/widgets/walkman_settings_sheet.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "vanto_audio/src/scope/app_audio_runtime.h"
#include "vanto_audio/src/scope/audio_scope_host.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QPointer>

namespace movra::features::wordbook::walkman {

namespace {

using Mode = WalkmanPlaybackMode;
using Phase = WalkmanPlaybackPhase;

QVariantList syllableParts(const std::vector<BookUnitWordsSyllableSplitDataBean> &syllables)
{
    QVariantList parts;
    for (const auto &piece : syllables)
        parts.push_back(piece.toVariantMap());
    return parts;
}

// One segment per piece: its symbol and the colour text the views read.
QVariantList phoneticSegments(const std::vector<BookUnitWordsSyllableSplitDataBean> &syllables)
{
    QVariantList segments;
    for (const auto &piece : syllables)
        segments.push_back(QVariantMap{{QStringLiteral("text"), piece.letterSymbol.value_or(QString())},
                                       {QStringLiteral("colorText"), piece.wordsSymbolColor.value_or(QString())}});
    return segments;
}

// The shown text falls back from the sentence's text to its name and then to an empty string, so
// each key is present even for a sparse bean.
QVariantMap sentenceMap(const DialogueContentBean &sentence)
{
    QVariantList words;
    for (const auto &word : sentence.textList.value_or(std::vector<SentenceTextWordBean>{}))
        words.push_back(QVariantMap{{QStringLiteral("text"), word.words.value_or(QString())},
                                    {QStringLiteral("colorText"), word.wordsColor.value_or(QString())}});
    return {{QStringLiteral("words"), words},
            {QStringLiteral("text"), sentence.text.value_or(sentence.name.value_or(QString()))},
            {QStringLiteral("chinese"), sentence.textCh.value_or(QString())}};
}

// Only a name and an id per word go to the list view; the details of the current word travel in
// the playback map instead.
QVariantMap walkmanViewOf(const WalkmanState &state)
{
    QVariantList words;
    for (const auto &word : state.playList)
        words.push_back(QVariantMap{{QStringLiteral("name"), word.wordName.value_or(QString())},
                                    {QStringLiteral("id"), word.autoId.value_or(0)}});
    return {{QStringLiteral("count"), static_cast<int>(state.playList.size())},
            {QStringLiteral("eyesShow"), state.eyesShow},
            {QStringLiteral("words"), words}};
}

// Bool is left out deliberately, so a switch value cannot pass as a number; neither can a numeric
// string such as "2".
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QUrl walkmanSettingsContentUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/Walkman/qml/WalkmanSettingsContent.qml"));
}

} // namespace

QVariantMap walkmanOptionMap(const WalkmanOption &option)
{
    return {{QStringLiteral("follow"), option.follow},   {QStringLiteral("syllable"), option.syllable},
            {QStringLiteral("chinese"), option.chinese}, {QStringLiteral("letter"), option.letter},
            {QStringLiteral("img"), option.img},         {QStringLiteral("times"), option.times},
            {QStringLiteral("interval"), option.interval}};
}

// Returns a copy with one setting changed, or nothing when the key is unknown or the value has the
// wrong kind. The caller can thus ignore a bad value without touching the current option.
std::optional<WalkmanOption> walkmanOptionWith(const WalkmanOption &option, const QString &key, const QVariant &value)
{
    WalkmanOption next = option;
    // Flags and keys are paired by position, so both arrays must keep the same order.
    bool *const flags[] = {&next.follow, &next.syllable, &next.chinese, &next.letter, &next.img};
    const char *const flagKeys[] = {"follow", "syllable", "chinese", "letter", "img"};
    for (std::size_t i = 0; i < std::size(flagKeys); ++i) {
        if (key != QLatin1String(flagKeys[i]))
            continue;
        // No conversion is tried: a 1 or "true" for a switch is refused.
        if (value.typeId() != QMetaType::Bool)
            return std::nullopt;
        *flags[i] = value.toBool();
        return next;
    }
    if (!isNumber(value))
        return std::nullopt;
    const double number = value.toDouble();
    // Only whole numbers are taken for times: 2.0 is stored as 2, while 2.5 fails this test,
    // matches no later key and is refused.
    if (key == QLatin1String("times") && number == static_cast<double>(static_cast<qint64>(number))) {
        next.times = static_cast<qint64>(number);
        return next;
    }
    if (key == QLatin1String("interval")) {
        next.interval = number;
        return next;
    }
    return std::nullopt;
}

// Derives the flags the views need from mode and phase. In automatic mode at the sentence phase,
// split and sentenceSounding are true and wordSounding is false, while highlightedPiece carries
// the current syllable index.
QVariantMap walkmanPlaybackMap(const WalkmanPlaybackState &state)
{
    const bool automatic = state.mode == Mode::automatic;
    // The word stays whole until its first sounding is over; from then on, the automatic run shows
    // it in pieces. Playing a single word or sentence by hand never splits it.
    const bool split = automatic && state.phase != Phase::idle && state.phase != Phase::firstWord;
    const bool wordSounding =
        state.mode == Mode::word || (automatic && (state.phase == Phase::firstWord || state.phase == Phase::secondWord));
    const bool sentenceSounding = state.mode == Mode::sentence || (automatic && state.phase == Phase::sentence);
    const auto &word = state.currentWord;
    QVariantMap map{
        {QStringLiteral("currentIndex"), state.currentIndex},
        {QStringLiteral("repeatCount"), state.repeatCount},
        {QStringLiteral("mode"), QString::fromLatin1(toText(state.mode))},
        {QStringLiteral("phase"), QString::fromLatin1(toText(state.phase))},
        {QStringLiteral("automatic"), automatic},
        {QStringLiteral("hasWord"), word.has_value()},
        {QStringLiteral("split"), split},
        {QStringLiteral("highlightedPiece"), split ? state.currentSyllableIndex : -1},
        {QStringLiteral("wordSounding"), wordSounding},
        {QStringLiteral("sentenceSounding"), sentenceSounding},
        {QStringLiteral("parts"), syllableParts(state.syllables)},
        {QStringLiteral("phonetic"), phoneticSegments(state.syllables)},
        {QStringLiteral("hasSentence"), state.sentence.has_value()},
        {QStringLiteral("sentence"), state.sentence ? sentenceMap(*state.sentence) : QVariantMap{}},
    };
    // Without a current word these keys are still set, to empty values, so QML reads the same
    // shape in every state.
    map.insert(QStringLiteral("wordName"), word ? word->wordName.value_or(QString()) : QString());
    map.insert(QStringLiteral("translations"), word ? word->wordCompleteTranslateList.value_or(QStringList{}) : QStringList{});
    map.insert(QStringLiteral("wordImg"), word ? word->wordImg.value_or(QString()) : QString());
    return map;
}

// Both views are filled from blank states here, so QML bindings find complete maps before start()
// has run.
WalkmanPage::WalkmanPage(QObject *parent) : QObject(parent)
{
    state_ = shared::QmlAsyncValue::from(business_, walkmanViewOf);
    playbackView_ = walkmanPlaybackMap(WalkmanPlaybackState{});
}

WalkmanPage::~WalkmanPage() { dispose(); }

// The parameters are fixed once the page has started: they are the key of the controller's
// provider, and changing them would make controller() look up a different instance from the one
// subscribed to.
void WalkmanPage::setRouteParams(const QVariant &params)
{
    if (started_ || !params.canConvert<router::WalkmanParams>())
        return;
    params_ = params.value<router::WalkmanParams>();
    emit routeParamsChanged();
}

// A container set on the page takes precedence over the one belonging to its QML engine.
platform::Container *WalkmanPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

QQuickItem *WalkmanPage::pageItem() const { return qobject_cast<QQuickItem *>(parent()); }

// Starting waits for this point because QML has assigned the initial properties, the route
// parameters among them, by then.
void WalkmanPage::componentComplete() { start(); }

void WalkmanPage::start()
{
    platform::Container *scope = container();
    // Without a container the page is not marked as started, so a later call can still succeed.
    if (started_ || disposed_ || !scope)
        return;
    started_ = true;
    scope->read(walkmanControllerProvider(params_).notifier());

    // The host has to come first, as the player is built on its audio session; dispose() takes
    // them down in the opposite order.
    audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());
    player_ = std::make_unique<WalkmanPlaybackSession>(audioHost_->audioSession());
    connect(player_.get(), &WalkmanPlaybackSession::stateChanged, this, &WalkmanPage::playbackPublished);

    // Registration is optional: if there is no runtime, or it is of another type, the page plays
    // without announcing its playback.
    if (auto app = std::dynamic_pointer_cast<vanto_audio::AppAudioRuntime>(
            vanto_audio::AudioScopeHost::maybeRuntime(pageItem()))) {
        // Kept so that dispose() can unregister from the same runtime. The callback below uses the
        // player through a raw pointer, so it must be unregistered before the player goes.
        intentRuntime_ = app;
        WalkmanPlaybackSession *player = player_.get();
        app->registerPlaybackIntent(player, vanto_audio::AudioScopeHost::maybeRead(pageItem()), player,
                                    &WalkmanPlaybackSession::stateChanged,
                                    [player] { return player->state().mode != WalkmanPlaybackMode::idle; });
    }

    // Delivers what is there now at once, then every change.
    stateSubscription_ = scope->listen(walkmanControllerProvider(params_),
                                       [this](const platform::AsyncValue<WalkmanState> &value) {
                                           businessStateChanged(value);
                                       });
    // Applying the current value here means the player has its playlist, if there is one, before
    // the first playback view is published. A repeat of the same value does not emit optionChanged
    // again.
    businessStateChanged(stateSubscription_.read());
    playbackPublished();
}

// Unlike the controller's shownValue, this keeps returning the earlier data while a reload runs.
// It is null only after a failure or before the first data.
const WalkmanState *WalkmanPage::shownState() const
{
    // A refresh after a failure keeps showing the failure.
    if (business_.hasError())
        return nullptr;
    return business_.valueOrNull();
}

// The subscription is what keeps the controller's instance in use. Without an active one, before
// start() or after dispose(), nothing is returned, so a call cannot bring up an instance that no
// page watches.
WalkmanController *WalkmanPage::controller() const
{
    platform::Container *scope = container();
    if (disposed_ || !scope || !stateSubscription_.isActive())
        return nullptr;
    return &scope->read(walkmanControllerProvider(params_).notifier());
}

// The player and all stored fields are updated before any signal goes out, because handlers may
// read positionText or the option at once and would otherwise see a mix of old and new.
void WalkmanPage::businessStateChanged(const platform::AsyncValue<WalkmanState> &value)
{
    if (disposed_)
        return;
    business_ = value;
    const WalkmanState *shown = shownState();
    if (player_) {
        if (shown)
            player_->configure(shown->audioType, shown->option, shown->playList);
        else
            player_->clearPlaylist();
    }
    state_ = shared::QmlAsyncValue::from(value, walkmanViewOf);
    // With nothing shown the option falls back to the defaults. Comparing with the previous one
    // keeps optionChanged quiet when only the playlist, the accent or the eye switch moved.
    const WalkmanOption option = shown ? shown->option : WalkmanOption{};
    const bool optionMoved = option != option_;
    option_ = option;
    emit stateChanged();
    emit positionChanged();
    if (optionMoved)
        emit optionChanged();
}

// The position text joins the player's index with the playlist's length, so positionChanged is
// emitted here as well as on state changes.
void WalkmanPage::playbackPublished()
{
    if (disposed_ || !player_)
        return;
    playbackView_ = walkmanPlaybackMap(player_->state());
    emit playbackChanged();
    emit positionChanged();
}

QString WalkmanPage::positionText() const
{
    const WalkmanState *shown = shownState();
    if (!shown || !player_)
        return QStringLiteral("--/--");
    // The player's index counts from 0 and the text from 1: index 0 of 12 words reads "1/12".
    return QString::number(player_->state().currentIndex + 1) + QLatin1Char('/') +
           QString::number(shown->playList.size());
}

// The returned task is not awaited. A QCoro task starts when called and goes on after its handle
// is dropped, so the QML caller returns without waiting for the playback.
void WalkmanPage::run(QCoro::Task<void> (WalkmanPlaybackSession::*operation)())
{
    if (player_ && !disposed_)
        (player_.get()->*operation)();
}

void WalkmanPage::play() { run(&WalkmanPlaybackSession::playCurrent); }

void WalkmanPage::stop() { run(&WalkmanPlaybackSession::stop); }

void WalkmanPage::previous() { run(&WalkmanPlaybackSession::previous); }

void WalkmanPage::next() { run(&WalkmanPlaybackSession::next); }

void WalkmanPage::playWord() { run(&WalkmanPlaybackSession::playWord); }

void WalkmanPage::playSentence() { run(&WalkmanPlaybackSession::playSentence); }

void WalkmanPage::selectIndex(int index)
{
    if (player_ && !disposed_)
        player_->selectIndex(index);
}

void WalkmanPage::setRepeatCount(int choice)
{
    if (player_ && !disposed_)
        player_->setRepeatCount(choice);
}

void WalkmanPage::setEyesShow(bool shown)
{
    if (WalkmanController *owner = controller())
        owner->setEyesShow(shown);
}

void WalkmanPage::showWordMeaning(const QString &word) { showWordMeaningNow(word); }

// The word is taken by value because the coroutine outlives the call from QML that supplied it.
QCoro::Task<void> WalkmanPage::showWordMeaningNow(QString word)
{
    if (!player_ || disposed_)
        co_return;
    // The page may be destroyed while the player stops. The guarded pointer has to be tested
    // before any member is touched again, and disposed_ covers a page that was closed but not yet
    // deleted.
    QPointer<WalkmanPage> self(this);
    co_await player_->stop();
    if (!self || self->disposed_)
        co_return;
    // Looked up only after the wait, since the page's surroundings may have changed meanwhile.
    platform::Container *scope = container();
    if (!scope)
        co_return;
    // A local copy, so the handler lasts until its own task is done.
    const shared::WordTapHandler handler = scope->read(shared::wordTapHandlerProvider);
    QObject *context = pageItem() ? static_cast<QObject *>(pageItem()) : this;
    try {
        co_await handler(context, std::move(word));
    } catch (...) {
        // A failure ends here with a log entry naming only the error's type; the word itself is
        // not logged.
        core::AppLog::warning(QStringLiteral("随身听单词释义无法打开：") + core::errorTypeName(std::current_exception()));
    }
}

void WalkmanPage::showSettings() { showSettingsNow(); }

QCoro::Task<void> WalkmanPage::showSettingsNow()
{
    if (!player_ || disposed_)
        co_return;
    QPointer<WalkmanPage> self(this);
    // Playback is stopped before the sheet opens, with the same check afterwards as in
    // showWordMeaningNow, because the sheet is handed this page as its model.
    co_await player_->stop();
    if (!self || self->disposed_)
        co_return;
    QVariantMap content{{QStringLiteral("pageModel"), QVariant::fromValue<QObject *>(this)}};
    try {
        co_await WalkmanSettingsSheet::show(pageItem(), walkmanSettingsContentUrl(), std::move(content));
    } catch (...) {
        core::AppLog::warning(QStringLiteral("随身听设置无法打开：") + core::errorTypeName(std::current_exception()));
    }
}

// Nothing is changed locally: the controller stores and publishes the new option, and
// businessStateChanged then hands it to the player. During a reload the earlier option is still
// found here, but the controller ignores the change.
void WalkmanPage::setOptionValue(const QString &key, const QVariant &value)
{
    WalkmanController *owner = controller();
    const WalkmanState *shown = shownState();
    if (!owner || !shown)
        return;
    if (const auto next = walkmanOptionWith(shown->option, key, value))
        owner->setOption(*next);
}

void WalkmanPage::retry()
{
    // Can be left unawaited: refresh() swallows the exception itself, and the failure arrives
    // through the subscription as state.
    if (WalkmanController *owner = controller())
        owner->refresh();
}

// Can run more than once, as the destructor calls it too. The flag is set first so that callbacks
// fired during the teardown return early. The player unregisters before it is disposed, and the
// audio host goes last because the player works on its session. Both objects stay allocated, which
// is why other methods test disposed_ as well as player_.
void WalkmanPage::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    stateSubscription_ = {};
    if (intentRuntime_ && player_)
        intentRuntime_->unregisterPlaybackIntent(player_.get());
    intentRuntime_.reset();
    if (player_)
        player_->dispose();
    if (audioHost_)
        audioHost_->dispose();
}

} // namespace movra::features::wordbook::walkman

#include "moc_walkman_page.cpp"
