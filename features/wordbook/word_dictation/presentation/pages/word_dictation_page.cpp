/*
 * Connects the dictation page to two sources: the business controller, which holds the word list,
 * settings and dialog flag, and a playback session, which holds the current word and phase. Each
 * source is turned into a QVariantMap for QML and announced by its own signal. Controller changes
 * flow into the session through businessStateChanged, while user actions go straight to the
 * session or the controller. start must run before any of these work, and dispose ends them for
 * good. Coroutines check the page through a QPointer after a wait, since it may be gone by then.
 */
#include "features/wordbook/word_dictation/presentation/pages/word_dictation_page.h"

#include "features/wordbook/word_dictation/presentation/widgets/dictation_complete_dialog.h"

#include "features/wordbook/word_dictation/data/dictation_ocr_service.h"

#include "platform/state/engine_container.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"
#include "features/wordbook/word_kit/presentation/widgets/walkman_settings_sheet.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "shared/widgets/loading_overlay.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QScopeGuard>

namespace movra::features::wordbook::word_dictation {

namespace {

QString dictationPhaseName(DictationPlaybackPhase phase)
{
    switch (phase) {
    case DictationPlaybackPhase::idle:
        return QStringLiteral("idle");
    case DictationPlaybackPhase::starting:
        return QStringLiteral("starting");
    case DictationPlaybackPhase::english:
        return QStringLiteral("english");
    case DictationPlaybackPhase::syllable:
        return QStringLiteral("syllable");
    case DictationPlaybackPhase::chinese:
        return QStringLiteral("chinese");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn about a phase that was added but not named.
    return QStringLiteral("idle");
}

// The word's syllables as the study word view takes them.
QVariantList dictationSyllableParts(const UserBookWordsStudyItemBean &word)
{
    QVariantList parts;
    // Split data and its list are both optional; when either is missing the word simply has no
    // parts.
    if (!word.enSyllableSplitData || !word.enSyllableSplitData->letterSplitDataList)
        return parts;
    for (const auto &piece : *word.enSyllableSplitData->letterSplitDataList)
        parts.push_back(piece.toVariantMap());
    return parts;
}

// Passes the size of the word list, not the words: the current word reaches QML through the
// playback map instead.
QVariantMap dictationViewOf(const WordDictationState &state)
{
    QVariantList navItems;
    for (const SpellLeftNavItem &item : state.leftNavList)
        navItems.push_back(QVariantMap{{QStringLiteral("name"), item.name}, {QStringLiteral("id"), item.id}});
    return {
        {QStringLiteral("total"), static_cast<int>(state.list.size())},
        {QStringLiteral("eyesShow"), state.eyesShow},
        {QStringLiteral("automatic"), state.form.automatic},
        {QStringLiteral("loading"), state.loading},
        {QStringLiteral("leftNavList"), navItems},
    };
}

// Without a current word the texts and lists are empty and collected is false, so the keys are
// present in either case and hasWord tells the two apart.
QVariantMap dictationPlaybackViewOf(const WordDictationPlaybackState &state)
{
    const auto &word = state.currentWord;
    return {
        {QStringLiteral("currentIndex"), state.currentIndex},
        {QStringLiteral("sound"), static_cast<int>(state.sound)},
        {QStringLiteral("phase"), dictationPhaseName(state.phase)},
        {QStringLiteral("playing"), state.playing()},
        {QStringLiteral("showSyllable"), state.showSyllable},
        {QStringLiteral("syllableIndex"), state.syllableIndex},
        {QStringLiteral("hasWord"), word.has_value()},
        {QStringLiteral("collected"), word && word->isCollected()},
        {QStringLiteral("wordName"), word ? word->name.value_or(QString()) : QString()},
        {QStringLiteral("letter"), word ? word->letter.value_or(QString()) : QString()},
        {QStringLiteral("chinese"), word ? word->chinese.value_or(QStringList{}) : QStringList{}},
        {QStringLiteral("parts"), word ? dictationSyllableParts(*word) : QVariantList{}},
    };
}

QUrl dictationSettingsContentUrl()
{
    return QUrl(QStringLiteral(
        "qrc:/qt/qml/Movra/Features/Wordbook/WordDictation/presentation/widgets/qml/DictationSettingsContent.qml"));
}

} // namespace

// The keys here are the same ones dictationFormWith accepts, so a key read from this map can be
// sent back with a new value.
QVariantMap dictationFormMap(const DictationForm &form)
{
    return {{QStringLiteral("syllable"), form.syllable},
            {QStringLiteral("automatic"), form.automatic},
            {QStringLiteral("interval"), form.interval},
            {QStringLiteral("times"), form.times}};
}

// Returns a copy of the form with one field changed, or nothing for an unknown key or an unusable
// value. For example, "times" with the string "3" sets times to 3, while "interval" with "abc"
// gives nullopt. Numbers are converted but not checked for range here.
std::optional<DictationForm> dictationFormWith(const DictationForm &form, const QString &key, const QVariant &value)
{
    DictationForm next = form;
    // The two flags demand a real bool, because toBool would quietly turn numbers and strings into
    // one.
    const bool flag = key == QLatin1String("syllable") || key == QLatin1String("automatic");
    if (flag && value.typeId() != QMetaType::Bool)
        return std::nullopt;
    bool isNumber = false;
    const int number = flag ? 0 : value.toInt(&isNumber);
    if (key == QLatin1String("syllable"))
        next.syllable = value.toBool();
    else if (key == QLatin1String("automatic"))
        next.automatic = value.toBool();
    else if (key == QLatin1String("interval") && isNumber)
        next.interval = number;
    else if (key == QLatin1String("times") && isNumber)
        next.times = number;
    else
        return std::nullopt;
    return next;
}

WordDictationPage::WordDictationPage(QObject *parent) : QObject(parent) {}

WordDictationPage::~WordDictationPage() { dispose(); }

QCoro::Task<void> WordDictationPage::push(platform::Router &router, const router::WordDictationParams &params)
{
    co_await params.push(router);
}

QVariant WordDictationPage::routeParams() const { return QVariant::fromValue(params_); }

void WordDictationPage::setRouteParams(const QVariant &params)
{
    // The parameters are fixed once the page has started: they select the controller provider, and
    // later reads must reach the same one that was subscribed to.
    if (started_ || !params.canConvert<router::WordDictationParams>())
        return;
    params_ = params.value<router::WordDictationParams>();
    emit routeParamsChanged();
}

platform::Container *WordDictationPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// Null when the parent is not a QQuickItem, so callers that need some object must bring their own
// fallback, as startPhotoCheck does.
QQuickItem *WordDictationPage::pageItem() const { return qobject_cast<QQuickItem *>(parent()); }

void WordDictationPage::componentComplete() { start(); }

// Builds things in order of need: the audio host, the playback session that uses its audio
// session, then the subscriptions whose callbacks feed that session. Without a container it
// returns before started_ is set, so a later call can still start the page.
void WordDictationPage::start()
{
    platform::Container *scope = container();
    if (started_ || disposed_ || !scope)
        return;
    started_ = true;
    audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());
    QPointer<WordDictationPage> self(this);
    playback_ = std::make_unique<WordDictationPlaybackSession>(
        audioHost_->audioSession(), static_cast<int>(params_.tabSelectIndex),
        [self] {
            // The session calls this back on its own time, so the page is reached through a
            // QPointer and the controller may be null. The dialog is not opened here: the
            // controller is asked, and the resulting state change opens it.
            if (WordDictationController *owner = self ? self->controller() : nullptr)
                owner->showCompleteDialog();
        },
        staticHost_);
    connect(playback_.get(), &WordDictationPlaybackSession::stateChanged, this,
            &WordDictationPage::playbackPublished);
    // Publishes the session's initial state by hand, since the signal was connected after the
    // session was built.
    playbackPublished();

    // Both deliver what is there now at once, then every change.
    stateSubscription_ =
        scope->listen(wordDictationControllerProvider(params_),
                      [this](const platform::AsyncValue<WordDictationState> &value) { businessStateChanged(value); });
    audioTypeSubscription_ = scope->listen(wordAudioTypeControllerProvider, [this](const WordAudioType &type) {
        if (playback_)
            playback_->setAudioType(type);
    });
    // The values held now are applied explicitly, the audio type first and then the business
    // state, which configures the session.
    playback_->setAudioType(audioTypeSubscription_.read());
    businessStateChanged(stateSubscription_.read());
}

std::optional<WordDictationState> WordDictationPage::shownState() const
{
    if (!state_.hasValue())
        return std::nullopt;
    return state_.value();
}

// Null before start, after dispose and without a container. Callers check it each time, and again
// after a wait, instead of keeping the pointer.
WordDictationController *WordDictationPage::controller() const
{
    platform::Container *scope = container();
    if (disposed_ || !scope || !stateSubscription_.isActive())
        return nullptr;
    return &scope->read(wordDictationControllerProvider(params_).notifier());
}

// Takes in one controller state in a fixed order: store it, rebuild the QML map, configure
// playback, emit the signal, and last decide on the dialog. Bindings that run on the signal thus
// see the map and the session already up to date.
void WordDictationPage::businessStateChanged(const platform::AsyncValue<WordDictationState> &value)
{
    if (disposed_)
        return;
    state_ = value;
    const auto now = shownState();
    view_ = now ? dictationViewOf(*now) : QVariantMap{};
    if (playback_) {
        // A new list stops the session and moves it to the start word; a
        // changed mark or setting keeps it where it is.
        if (now)
            playback_->configure(now->form, now->initialIndex, now->list);
        else
            playback_->clearItems();
    }
    emit stateChanged();

    // Opens the dialog only when the flag goes from false to true. For the states false, true,
    // true, false, true it opens at the second and the fifth. A state without a value counts as
    // false, and dialogShown_ is updated before the dialog opens.
    const bool wanted = now && now->showCompleteDialog;
    const bool rising = wanted && !dialogShown_;
    dialogShown_ = wanted;
    if (rising)
        showCompleteDialog();
}

void WordDictationPage::playbackPublished()
{
    if (disposed_ || !playback_)
        return;
    playbackView_ = dictationPlaybackViewOf(*playback_->state());
    emit playbackChanged();
}

// Picks the one view to show, and the order of the checks matters. An async error that still
// carries a value does not hide it. An empty list is an error when the state has a message, is
// "empty" once loading has ended, and is "content" while loading runs.
QString WordDictationPage::body() const
{
    if (state_.hasError() && !state_.hasValue())
        return QStringLiteral("error");
    const auto now = shownState();
    if (!now)
        return QStringLiteral("loading");
    if (now->list.empty() && now->errorMessage)
        return QStringLiteral("error");
    if (now->list.empty() && !now->loading)
        return QStringLiteral("empty");
    return QStringLiteral("content");
}

QString WordDictationPage::errorMessage() const
{
    // The message inside the state wins over the async error, matching body, where either of them
    // can lead to "error".
    if (const auto now = shownState(); now && now->errorMessage)
        return *now->errorMessage;
    if (state_.hasError())
        return core::userFacingErrorMessage(state_.error());
    return {};
}

QVariantMap WordDictationPage::form() const
{
    const auto now = shownState();
    // Before data arrives, QML gets the defaults of DictationForm, so the keys are present from
    // the start.
    return dictationFormMap(now ? now->form : DictationForm{});
}

// Starts a session operation and drops its task. A QCoro task begins running when called and goes
// on without its handle, so the caller does not wait for it to finish.
void WordDictationPage::run(QCoro::Task<void> (WordDictationPlaybackSession::*operation)())
{
    if (playback_ && !disposed_)
        (playback_.get()->*operation)();
}

void WordDictationPage::play() { run(&WordDictationPlaybackSession::start); }

void WordDictationPage::stop() { run(&WordDictationPlaybackSession::stop); }

void WordDictationPage::previous() { run(&WordDictationPlaybackSession::previous); }

void WordDictationPage::next() { run(&WordDictationPlaybackSession::next); }

void WordDictationPage::replay() { run(&WordDictationPlaybackSession::replay); }

void WordDictationPage::selectWord(int index)
{
    if (playback_ && !disposed_)
        playback_->selectIndex(index);
}

void WordDictationPage::changeSound(int index)
{
    if (playback_ && !disposed_)
        playback_->changeSound(index);
}

void WordDictationPage::showWord()
{
    if (WordDictationController *owner = controller())
        owner->eyesShowHandle();
}

void WordDictationPage::hideWord()
{
    if (WordDictationController *owner = controller())
        owner->eyesHideHandle();
}

void WordDictationPage::collect() { collectNow(); }

QCoro::Task<void> WordDictationPage::collectNow()
{
    WordDictationController *owner = controller();
    if (!owner || !playback_)
        co_return;
    QPointer<WordDictationPage> self(this);
    // The controller stays while its request runs, even if the page goes.
    auto keep = container()->listen(wordDictationControllerProvider(params_),
                                    [](const platform::AsyncValue<WordDictationState> &) {});
    // The index is taken before the wait, so the mark goes to the word that was current at the
    // tap, even if playback moves on during the request.
    const int result = co_await owner->collectWordChange(playback_->state()->currentIndex);
    // A result of -1 ends without a toast; 1 reads as collected and any other value as
    // uncollected.
    if (!self || self->disposed_ || result == -1)
        co_return;
    core::AppToast::show(QString::fromUtf8(result == 1 ? kCollected : kUncollected));
}

void WordDictationPage::showSettings() { showSettingsNow(); }

QCoro::Task<void> WordDictationPage::showSettingsNow()
{
    if (!controller() || !playback_)
        co_return;
    QPointer<WordDictationPage> self(this);
    // Playback is stopped, and the stop awaited, before the sheet opens. The page is checked again
    // afterwards because it may have been disposed in the meantime.
    co_await playback_->stop();
    if (!self || self->disposed_)
        co_return;
    QVariantMap content;
    content.insert(QStringLiteral("pageModel"), QVariant::fromValue<QObject *>(this));
    try {
        co_await WalkmanSettingsSheet::show(pageItem(), dictationSettingsContentUrl(), std::move(content));
    } catch (...) {
        core::AppLog::warning(QStringLiteral("听写设置无法打开：") + core::errorTypeName(std::current_exception()));
    }
}

void WordDictationPage::setFormValue(const QString &key, const QVariant &value)
{
    WordDictationController *owner = controller();
    // The change is built on the latest shown form, so the other settings keep their values.
    // Before data arrives there is no form to change and the call does nothing.
    const auto now = shownState();
    if (!owner || !now)
        return;
    if (const auto next = dictationFormWith(now->form, key, value))
        owner->setForm(*next);
}

void WordDictationPage::retry()
{
    if (WordDictationController *owner = controller())
        owner->refresh();
}

// Shows the dialog and gives it actions that hold the page weakly, since a button may be pressed
// after the page is gone. Closing goes through the controller, which owns the flag.
QCoro::Task<void> WordDictationPage::showCompleteDialog()
{
    QPointer<WordDictationPage> self(this);
    const auto closeDialog = [self] {
        if (WordDictationController *owner = self ? self->controller() : nullptr)
            owner->closeCompleteDialog();
    };
    DictationCompleteDialogActions actions;
    actions.close = closeDialog;
    actions.replay = [self, closeDialog] {
        // The close is reported before playback restarts, so the controller hears of it ahead of
        // the new run.
        closeDialog();
        if (self)
            self->replay();
    };
    actions.photoCheck = [self](std::function<void()> removeDialog) {
        if (self)
            self->startPhotoCheck(std::move(removeDialog));
    };
    try {
        co_await DictationCompleteDialog::show(pageItem(), std::move(actions));
    } catch (...) {
        core::AppLog::warning(QStringLiteral("听写完成对话框无法打开：") +
                              core::errorTypeName(std::current_exception()));
        // A dialog that could not open is reported as closed too. While the flag stayed true,
        // businessStateChanged would see no new rise and would not open the dialog again.
        closeDialog();
    }
}

// Runs the photo check from picking to result. A recognized result replaces the page with the
// result page; any other outcome leaves the page and its dialog in place and shows a toast.
QCoro::Task<void> WordDictationPage::startPhotoCheck(std::function<void()> removeDialog)
{
    WordDictationController *owner = controller();
    platform::Container *scope = container();
    if (!owner || !scope || disposed_ || photoChecking_)
        co_return;
    // Asked before the picker opens, so nobody takes a photo when there are no words to check it
    // against.
    if (!owner->hasPhotoCheckWords()) {
        core::AppToast::show(QString::fromUtf8(kNoCheckWords));
        co_return;
    }
    QPointer<WordDictationPage> self(this);
    // One check at a time: a second tap while the photo is picked or read.
    photoChecking_ = true;
    const auto done = qScopeGuard([self] {
        if (self)
            self->photoChecking_ = false;
    });
    const SelectTextbookPageHooks hooks = scope->read(selectTextbookPageHooksProvider);
    std::optional<QString> path;
    if (hooks.pickPhoto) {
        QQuickItem *item = pageItem();
        auto picking = hooks.pickPhoto(item ? QPointer<QObject>(item) : QPointer<QObject>(this));
        path = co_await std::move(picking);
    }
    if (!path || !self || self->disposed_)
        co_return;
    // The picker may have been open for long, so the controller is looked up anew instead of
    // trusting the pointer from before the wait.
    owner = self->controller();
    if (!owner)
        co_return;
    // The controller stays while the check runs, even if the page goes.
    auto keep = scope->listen(wordDictationControllerProvider(params_),
                              [](const platform::AsyncValue<WordDictationState> &) {});
    shared::LoadingOverlay &overlay = shared::LoadingOverlay::instance();
    overlay.show(QString::fromUtf8(kRecognizing));
    // After the try block either result is set or failure holds the text to show: the OCR
    // exception's own message, or a general one for other errors, which are also logged.
    std::optional<DictationOcrResult> result;
    QString failure;
    try {
        auto checking = owner->startPhotoCheck(*path);
        result = co_await std::move(checking);
    } catch (const DictationOcrException &error) {
        failure = error.message();
    } catch (...) {
        core::AppLog::warning(QStringLiteral("听写拍照检查失败：") + core::errorTypeName(std::current_exception()));
        failure = QString::fromUtf8(kCheckFailed);
    }
    // The overlay is a shared instance and does not go away with the page, so each path after show
    // must dismiss it, this one included.
    if (!self || self->disposed_) {
        overlay.dismiss();
        co_return;
    }
    // The dialog is removed, the controller told and the overlay dismissed before navigation, so
    // none of them is left over the result page.
    if (result && result->clientRecognized) {
        if (removeDialog)
            removeDialog();
        if (WordDictationController *still = self->controller())
            still->closeCompleteDialog();
        overlay.dismiss();
        const auto shown = scope->read(router::appRouterProvider);
        router::navigate(*shown, router::NavMode::replace, QString::fromUtf8(kCheckResultPath));
        co_return;
    }
    overlay.dismiss();
    if (result)
        core::AppToast::show(result->text);
    else
        core::AppToast::show(failure);
}

// Safe to call twice, as when the page is disposed by hand and then destroyed. The flag is set
// first so that callbacks arriving during the teardown return early. Subscriptions end before the
// session they feed, and the session before the host that supplied its audio session.
void WordDictationPage::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    audioTypeSubscription_ = {};
    stateSubscription_ = {};
    if (playback_)
        playback_->dispose();
    if (audioHost_)
        audioHost_->dispose();
}

} // namespace movra::features::wordbook::word_dictation

#include "moc_word_dictation_page.cpp"
