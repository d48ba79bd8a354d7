/*
 * Connects a QML text page to the text controller of its route and to an audio player. A
 * subscription to the controller's provider drives readState, which rebuilds the maps QML binds
 * to, fits the tabs to the page count and hands the content to the player. The player's selection
 * is the one cursor: tab taps and swipes go to the player, and its change signal comes back
 * through onCursor to move the tab. Cover mode, word size and reveals go to the controller instead
 * and return as a new state. Nothing is watched before componentComplete, and after dispose the
 * accessors return null and the handlers do nothing to the player.
 */
#include "features/sentence/presentation/lecture_text_details_page.h"

#include "shared/widgets/confirm_popup_dialog.h"
#include "shared/widgets/sentences/sentence_word_rows.h"
#include "shared/widgets/sentences/word_tap_handler.h"

#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include "core/logger/app_log.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "vanto_audio/src/scope/audio_session_host.h"

namespace movra::features::sentence {

namespace {

// Cover mode 1 hides the Chinese, 2 the English, 3 both and 0 neither, so mode 3 sets both flags
// below. A sentence without an id gets an invalid QVariant, which QML can tell apart from id 0.
QVariantMap sentenceRow(const LectureTextDetailsState &state, const shared::UnitSentenceInfoBean &sentence)
{
    const int cover = lectureSentenceCoverMode(state, sentence);
    return QVariantMap{
        {QStringLiteral("english"), sentence.nameEn.value_or(QString())},
        {QStringLiteral("chinese"), sentence.nameCn.value_or(QString())},
        {QStringLiteral("words"), shared::sentenceWordRows(sentence.textList.value_or(std::vector<shared::SentenceTextWordBean>{}))},
        {QStringLiteral("sentenceId"), sentence.sentenceId ? QVariant(*sentence.sentenceId) : QVariant()},
        {QStringLiteral("coverEnglish"), cover == 2 || cover == 3},
        {QStringLiteral("coverChinese"), cover == 1 || cover == 3},
    };
}

// `index` must be valid in both pageList and sentencePages, as neither lookup is checked. The
// value is asked for before the error, so a slot that has sentences is shown as "data", and one
// with neither stays "loading".
QVariantMap pageRow(const LectureTextDetailsState &state, int index)
{
    const UnitPageInfoBean &page = state.pageList[index];
    const SentencePage &slot = state.sentencePages[index];
    QVariantList sentences;
    QString status = QStringLiteral("loading");
    QVariantMap error;
    if (const SentenceList *list = slot.valueOrNull()) {
        status = QStringLiteral("data");
        for (const auto &sentence : *list)
            sentences.append(sentenceRow(state, sentence));
    } else if (slot.hasError()) {
        status = QStringLiteral("error");
        error = shared::asyncFailure(slot.error());
    }
    // The key falls back to the position when the page has no id: the third page then gets "#2".
    return QVariantMap{
        {QStringLiteral("key"), page.pageId ? QString::number(*page.pageId) : QStringLiteral("#%1").arg(index)},
        {QStringLiteral("name"), page.pageName.value_or(QString())},
        {QStringLiteral("status"), status},
        {QStringLiteral("error"), error},
        {QStringLiteral("sentences"), sentences},
    };
}

QVariantMap stateVariant(const LectureTextDetailsState &state)
{
    return QVariantMap{
        {QStringLiteral("unitName"), state.unitName.value_or(QString())},
        {QStringLiteral("coverIndex"), state.coverIndex},
        {QStringLiteral("wordSize"), state.wordSize},
        {QStringLiteral("pageCount"), int(state.pageList.size())},
        {QStringLiteral("isEmpty"), state.pageList.empty()},
    };
}

} // namespace

LectureTextDetailsPage::LectureTextDetailsPage(QObject *parent) : QObject(parent) {}

// dispose() returns at once on a second call, so it may already have been called from QML. Here it
// runs while the members still exist.
LectureTextDetailsPage::~LectureTextDetailsPage()
{
    dispose();
}

// Before componentComplete the pointer is only stored; afterwards the provider is watched anew in
// the new container. The pointer is not owned.
void LectureTextDetailsPage::setContainer(platform::Container *container)
{
    container_ = container;
    if (complete_)
        watch();
}

// The audioSession hook is read while the component completes, so it has to be set before that.
// The other hooks are looked up each time they are needed.
void LectureTextDetailsPage::setHooks(LectureTextDetailsPageHooks hooks)
{
    hooks_ = std::move(hooks);
}

// Equal parameters return early, so a binding that is evaluated again does not drop the running
// subscription. A real change watches another controller but leaves autoPlayed_ as it is, so it
// brings no second automatic play.
void LectureTextDetailsPage::setParams(const router::LectureTextDetailsParams &params)
{
    if (params == params_)
        return;
    params_ = params;
    emit routeParamsChanged();
    if (complete_)
        watch();
}

// A variant that cannot be converted to the parameter type yields default-constructed parameters.
void LectureTextDetailsPage::setRouteParams(const QVariant &params)
{
    setParams(params.value<router::LectureTextDetailsParams>());
}

// A container set by hand wins over the one belonging to the QML engine.
platform::Container *LectureTextDetailsPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// Null after dispose, without a container or without a live subscription. The provider disposes
// itself when unwatched, so it is read only while this page's subscription holds it. Callers have
// to handle null.
LectureTextDetailsController *LectureTextDetailsPage::controller() const
{
    platform::Container *scope = container();
    if (disposed_ || !scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(lectureTextDetailsControllerProvider(params_).notifier());
}

// The pointer leads into the subscription's current value. Fetch it again after an await or after
// anything that may publish a new state, instead of keeping it.
const LectureTextDetailsState *LectureTextDetailsPage::shown() const
{
    if (disposed_ || !subscription_.isActive())
        return nullptr;
    return subscription_.read().valueOrNull();
}

// The unit id is taken from the controller because advanceUnit can move past the unit named in the
// route; the route's id serves only while there is no controller.
LectureTextRouteBasis LectureTextDetailsPage::routeBasis() const
{
    const LectureTextDetailsController *owner = controller();
    return LectureTextRouteBasis::of(params_, owner ? owner->currentUnitId() : params_.unitId, shown());
}

// A unit name that is present wins even when it is an empty string; the book name is used only
// when there is no state or no name.
QString LectureTextDetailsPage::title() const
{
    const LectureTextDetailsState *data = shown();
    return data && data->unitName ? *data->unitName : params_.bookName;
}

int LectureTextDetailsPage::cursorPage() const
{
    return player_ ? player_->selection().page() : 0;
}

// -1 stands for no sentence, here and in cursorWord, while the page falls back to 0 as long as
// there is no player.
int LectureTextDetailsPage::cursorSentence() const
{
    return player_ ? player_->selection().sentence() : -1;
}

int LectureTextDetailsPage::cursorWord() const
{
    return player_ ? player_->selection().word() : -1;
}

// Without a controller to ask, the menu counts as shown.
bool LectureTextDetailsPage::savedMenuShow() const
{
    const LectureTextDetailsController *owner = controller();
    return owner ? owner->savedMenuShow() : true;
}

// QML calls this once the initial bindings are set, so the route parameters are in place. The
// player has to be made before watch(), because watch() reads the state at once and readState
// configures the player with it.
void LectureTextDetailsPage::componentComplete()
{
    complete_ = true;
    if (!hooks_.audioSession)
        audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());
    makePlayer();
    watch();
}

void LectureTextDetailsPage::makePlayer()
{
    std::shared_ptr<vanto_audio::AudioSession> session =
        hooks_.audioSession ? hooks_.audioSession() : audioHost_->audioSession();
    // The callbacks below outlive a single call and can resume after an await, when the page may
    // be gone; the QPointer is then null where a plain `this` would dangle.
    QPointer<LectureTextDetailsPage> self(this);
    auto loadPage = [self](int index) -> QCoro::Task<std::optional<LectureTextPlaybackContent>> {
        LectureTextDetailsController *owner = self ? self->controller() : nullptr;
        if (!owner)
            co_return std::nullopt;
        // Holds the controller through the await, since its provider would otherwise dispose it
        // once the page stops watching.
        const auto keep = owner->retain();
        co_await owner->ensurePageLoaded(index);
        // Read after the load has ended, so the player gets the pages as they are now. No page or
        // no shown state gives nullopt.
        co_return self ? self->currentContent() : std::nullopt;
    };
    auto advanceUnit = [self]() -> QCoro::Task<std::optional<LectureTextPlaybackContent>> {
        LectureTextDetailsController *owner = self ? self->controller() : nullptr;
        if (!owner)
            co_return std::nullopt;
        const auto keep = owner->retain();
        co_await owner->advanceUnit();
        co_return self ? self->currentContent() : std::nullopt;
    };
    // The task is started and not awaited; QCoro tasks run eagerly, so the report goes out without
    // holding up the player.
    auto completeReadTask = [self] {
        if (LectureTextDetailsController *owner = self ? self->controller() : nullptr)
            owner->completeReadTask();
    };
    player_ = std::make_unique<LectureTextPlaybackSession>(std::move(session), loadPage, advanceUnit,
                                                           completeReadTask);
    connect(player_.get(), &LectureTextPlaybackSession::loadFailed, this, [](const QString &message) {
        if (!message.isEmpty())
            core::AppToast::show(message);
    });
    // The connection is kept so that dispose can cut it before the player is torn down.
    cursorWatch_ = connect(&player_->selection(), &shared::SentenceWordSelectionController::changed, this,
                           &LectureTextDetailsPage::onCursor);
    emit playerChanged();
}

std::optional<LectureTextPlaybackContent> LectureTextDetailsPage::currentContent() const
{
    if (const LectureTextDetailsState *data = shown())
        return LectureTextPlaybackContent::of(*data);
    return std::nullopt;
}

// Drops the old subscription first, so there is never more than one. Without a container the page
// stays unsubscribed and shown() returns null.
void LectureTextDetailsPage::watch()
{
    subscription_ = {};
    if (disposed_)
        return;
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(lectureTextDetailsControllerProvider(params_),
                                      [this](const platform::AsyncValue<LectureTextDetailsState> &) { readState(); });
        // Reads the current value by hand, so the page does not have to wait for the next change
        // to show it.
        readState();
    }
}

// Turns the provider's value into what QML sees. While there is no value the page maps are empty,
// but the tabs and the player keep what they had.
void LectureTextDetailsPage::readState()
{
    if (disposed_ || !subscription_.isActive())
        return;
    state_ = shared::QmlAsyncValue::from(subscription_.read(), stateVariant);
    pages_.clear();
    if (const LectureTextDetailsState *data = shown()) {
        for (int index = 0; index < int(data->pageList.size()); ++index)
            pages_.append(pageRow(*data, index));
        // Comes before configure(), so a cursor change set off there finds tabs of the new length.
        syncTabs(int(data->pageList.size()));
        if (player_) {
            player_->configure(LectureTextPlaybackContent::of(*data));
            if (!autoPlayed_ && player_->hasContent()) {
                // Set before playing, so a state arriving during the start cannot start it twice.
                // A state without playable content leaves the flag unset, and a later one can
                // still trigger the first play.
                autoPlayed_ = true;
                player_->playFirstSentence();
            }
        }
    }
    emit stateChanged();
}

// Keeps the controller while the length matches: going from 3 pages to 3 changes nothing, from 3
// to 4 replaces it.
void LectureTextDetailsPage::syncTabs(int pageCount)
{
    if (tabs_ && tabs_->length() == pageCount)
        return;
    if (pageCount == 0) {
        // Deleted later, not at once, because QML bindings still point at it until tabsChanged has
        // been handled.
        if (tabs_)
            tabs_->deleteLater();
        tabs_ = nullptr;
    } else {
        tabs_ = shared::replaceTabController(pageCount, tabs_, this);
    }
    emit tabsChanged();
}

// Follows the player's cursor with the tab. The tab is selected only when it differs and lies in
// range, but cursorChanged is emitted regardless, since the sentence or word may have moved within
// the same page.
void LectureTextDetailsPage::onCursor()
{
    if (disposed_)
        return;
    const int page = cursorPage();
    if (tabs_ && page >= 0 && page < tabs_->length() && page != tabs_->index())
        tabs_->select(page);
    emit cursorChanged();
}

// The hook replaces the router completely. With neither a hook nor a router the call does nothing.
void LectureTextDetailsPage::push(const QString &location)
{
    if (hooks_.push) {
        hooks_.push(location);
        return;
    }
    platform::Container *scope = container();
    const std::shared_ptr<platform::Router> router = scope ? scope->read(router::appRouterProvider) : nullptr;
    if (router)
        router::navigate(*router, router::NavMode::push, location);
}

// A failure the network layer has already reported to the user is not shown a second time.
void LectureTextDetailsPage::toastFailure(const std::exception_ptr &failure)
{
    if (!core::wasNetworkErrorNotified(failure))
        core::AppToast::show(core::userFacingErrorMessage(failure));
}

void LectureTextDetailsPage::retry(const QJSValue &done)
{
    // The lambda captures nothing and takes its data as parameters: a coroutine copies its
    // parameters into its frame, while captures would be gone with the temporary closure after the
    // first suspension.
    [](QPointer<LectureTextDetailsPage> self, QJSValue answer) -> QCoro::Task<void> {
        bool ok = false;
        if (LectureTextDetailsController *owner = self ? self->controller() : nullptr) {
            const auto keep = owner->retain();
            try {
                co_await owner->retry();
                ok = true;
            } catch (...) {
                core::AppLog::operationFailed("LectureTextDetailsController", "retry", std::current_exception());
            }
        }
        // `done` hears false when the reload threw or there was no controller. It is not called
        // once the page is gone.
        if (self && answer.isCallable())
            answer.call({QJSValue(ok)});
    }(this, done);
}

void LectureTextDetailsPage::retryPage(int index)
{
    // Nothing is caught or shown here: ensurePageLoaded also ends on failure, and the error
    // reaches QML as that page's "error" status.
    if (LectureTextDetailsController *owner = controller())
        [](LectureTextDetailsController *owner, int index) -> QCoro::Task<void> {
            const auto keep = owner->retain();
            co_await owner->ensurePageLoaded(index);
        }(owner, index);
}

void LectureTextDetailsPage::tapTab(int index)
{
    if (player_ && !disposed_)
        player_->selectPage(index);
}

void LectureTextDetailsPage::pageSettled(int index)
{
    // When onCursor moves the tab, the view comes to rest on the page the cursor already has. The
    // comparison stops that from selecting the page again; only a swipe gets through.
    if (player_ && shown() && index != cursorPage())
        player_->selectPage(index);
}

void LectureTextDetailsPage::tapSentence(int index)
{
    if (!player_ || disposed_)
        return;
    // The click goes first, so the page read below is the cursor's page as the click left it.
    player_->clickSentence(index);
    const LectureTextDetailsState *data = shown();
    const int page = cursorPage();
    if (!data || page < 0 || page >= int(data->sentencePages.size()))
        return;
    const SentenceList *list = data->sentencePages[page].valueOrNull();
    // Reveals are kept by sentence id, so a sentence without one can be played but not uncovered.
    if (!list || index < 0 || index >= int(list->size()) || !(*list)[index].sentenceId)
        return;
    // Uncovered already: a cover change forgets every reveal, so there is
    // nothing to keep (and no state to rebuild while the sound starts).
    if (lectureSentenceCoverMode(*data, (*list)[index]) == 0)
        return;
    if (LectureTextDetailsController *owner = controller())
        owner->revealSentence(*(*list)[index].sentenceId);
}

void LectureTextDetailsPage::tapWord(int page, int index, const QString &word)
{
    if (!player_ || disposed_)
        return;
    // The rule decides from the state, the cursor and whether sound is playing; this method only
    // carries the decision out.
    const LectureWordTap tap = lectureWordTap(shown(), cursor(), player_->isPlaying(), page, index, word);
    switch (tap.action) {
    case LectureWordTapAction::none:
        return;
    case LectureWordTapAction::reveal: {
        // The unchecked accesses depend on lectureWordTap answering reveal only for a loaded
        // sentence on the cursor's page that has an id. Keep that true when changing the rule.
        const SentenceList *list = shown()->sentencePages[cursorPage()].valueOrNull();
        if (LectureTextDetailsController *owner = controller())
            owner->revealSentence(*(*list)[tap.index].sentenceId);
        return;
    }
    case LectureWordTapAction::lookUp:
        player_->pause();
        if (hooks_.lookUp)
            hooks_.lookUp(word);
        else
            shared::WordTapScope::currentHandler()(this, word);
        return;
    case LectureWordTapAction::play:
        player_->clickSentence(tap.index);
        return;
    }
}

// Uses the page given by the caller, not the cursor's. The audio stops before the text is checked,
// so tapping a blank sentence silences the player without opening anything.
void LectureTextDetailsPage::tapAi(int page, int index)
{
    const LectureTextDetailsState *data = shown();
    if (!player_ || !data || page < 0 || page >= int(data->sentencePages.size()))
        return;
    const SentenceList *list = data->sentencePages[page].valueOrNull();
    if (!list || index < 0 || index >= int(list->size()))
        return;
    player_->stopAudio();
    const QString text = (*list)[index].nameEn.value_or(QString()).trimmed();
    if (text.isEmpty())
        return;
    router::AiCompanionSentenceParams params;
    params.sentence = text;
    push(pageLocation(params));
}

void LectureTextDetailsPage::previous()
{
    const LectureTextDetailsState *data = shown();
    if (!player_ || !data || data->pageList.empty())
        return;
    // Stays within the page: on sentence 0 the toast appears even when an earlier page exists. The
    // same happens at -1, with no sentence selected.
    if (cursorSentence() > 0)
        player_->previous();
    else
        core::AppToast::show(QStringLiteral("已经是第一句了"));
}

void LectureTextDetailsPage::next()
{
    const LectureTextDetailsState *data = shown();
    if (!player_ || !data || data->pageList.empty())
        return;
    const int page = cursorPage();
    const SentenceList *list =
        page >= 0 && page < int(data->sentencePages.size()) ? data->sentencePages[page].valueOrNull() : nullptr;
    // An unloaded page counts as 0 sentences. The int keeps `count - 1` signed: with no sentence
    // selected, -1 < -1 is false and the toast appears. With 5 sentences, cursor 3 moves on and
    // cursor 4 gets the toast.
    const int count = list ? int(list->size()) : 0;
    if (cursorSentence() < count - 1)
        player_->next();
    else
        core::AppToast::show(QStringLiteral("已经是最后一句了"));
}

void LectureTextDetailsPage::togglePlay()
{
    if (player_ && !disposed_)
        player_->togglePlay();
}

void LectureTextDetailsPage::pause()
{
    if (player_ && !disposed_)
        player_->pause();
}

// Cover mode and word size belong to the controller's state and come back through readState,
// whereas speed and loop are set on the player directly.
void LectureTextDetailsPage::setCoverIndex(int index)
{
    if (LectureTextDetailsController *owner = controller())
        owner->setCoverIndex(index);
}

void LectureTextDetailsPage::setSpeedIndex(int index)
{
    if (player_ && !disposed_)
        player_->setSpeedIndex(index);
}

void LectureTextDetailsPage::setLoopSelectId(int id)
{
    if (player_ && !disposed_)
        player_->setLoopSelectId(id);
}

void LectureTextDetailsPage::setWordSize(double size)
{
    if (LectureTextDetailsController *owner = controller())
        owner->setWordSize(size);
}

void LectureTextDetailsPage::chooseExercise(int id)
{
    if (!player_ || disposed_)
        return;
    // Pauses before the target is worked out, so playback stops even when the choice leads
    // nowhere.
    player_->pause();
    const std::optional<LectureExerciseTarget> target = lectureExerciseTarget(id, routeBasis(), shown(), cursor());
    if (!target)
        return;
    // A target carries either a message or a location; a message takes precedence and nothing is
    // pushed.
    if (!target->toast.isEmpty())
        core::AppToast::show(target->toast);
    else
        push(target->location);
}

void LectureTextDetailsPage::saveMenuShow(bool show)
{
    LectureTextDetailsController *owner = controller();
    try {
        // Thrown only to reach the handler below, so a missing controller is logged and reported
        // like a refused write.
        if (!owner)
            throw std::runtime_error("no controller");
        owner->saveMenuShow(show);
    } catch (...) {
        core::AppLog::operationFailed("LectureTextDetailsController", "saveMenuShow", std::current_exception());
        if (!disposed_)
            core::AppToast::show(kSaveMenuFailed, core::ToastGravity::center);
    }
}

void LectureTextDetailsPage::editContent()
{
    const LectureTextDetailsState *data = shown();
    if (!data || data->pageList.empty()) {
        core::AppToast::show(QStringLiteral("暂无内容修改！"));
        return;
    }
    push(pageLocation(lectureEditorParams(routeBasis())));
}

// Unlike editContent this does not ask for existing pages, so it also goes ahead for an empty
// unit.
void LectureTextDetailsPage::addPage()
{
    push(pageLocation(lectureAddPageParams(routeBasis(), shown())));
}

QCoro::Task<void> LectureTextDetailsPage::deletePageFlow()
{
    QPointer<LectureTextDetailsPage> self(this);
    if (!shown() || !player_)
        co_return;
    std::optional<bool> confirmed;
    if (hooks_.confirmDelete)
        confirmed = co_await hooks_.confirmDelete();
    else
        confirmed = co_await shared::ConfirmPopupDialog::show(QStringLiteral("提示"), QStringLiteral("确定删除本页内容吗？"));
    // The page may have been destroyed or disposed while the dialog was open. Comparing with true
    // turns away both false and an empty answer.
    if (!self || self->disposed_ || confirmed != true)
        co_return;
    const int page = self->cursorPage();
    self->player_->stopAudio();
    LectureTextDetailsController *owner = self->controller();
    if (!owner)
        co_return;
    const auto keep = owner->retain();
    try {
        co_await owner->deletePage(page);
    } catch (...) {
        // The failure ends here: it is logged in any case, and shown only if the page still
        // exists.
        core::AppLog::operationFailed("LectureTextDetailsController", "deletePage", std::current_exception());
        if (self)
            toastFailure(std::current_exception());
    }
}

void LectureTextDetailsPage::dispose()
{
    if (disposed_)
        return;
    // Set first, so callbacks set off by the teardown below find the page disposed and return
    // early.
    disposed_ = true;
    subscription_ = {};
    disconnect(cursorWatch_);
    if (tabs_)
        tabs_->deleteLater();
    tabs_ = nullptr;
    // The player goes before the audio host, because without the hook its session comes from that
    // host.
    if (player_)
        player_->dispose();
    if (audioHost_)
        audioHost_->dispose();
}

} // namespace movra::features::sentence
