/*
 * Connects the follow-reading state to QML, the audio session and the recorder. State flows one
 * way: watch() subscribes to the controller's provider, and readState() turns each value into
 * cards, tabs and a pager key, then plays the standard audio when the current sentence changes.
 * User actions go back through controller(), whose published state returns by the same route. A
 * recording is tied to the page and sentence current when it began, kept in take_, or in
 * discarded_ once the user has moved on, so its file and score reach that sentence. Much of the
 * code resumes after a wait, so it checks again that the page still exists.
 */
#include "features/sentence/presentation/lecture_text_follow_details_page.h"

#include "features/sentence/presentation/follow_reading_rules.h"

#include "features/account/account_entry.h"
#include "shared/widgets/app_audio_recorder/app_audio_recorder_controller.h"
#include "shared/widgets/sentences/word_tap_handler.h"

#include "core/auth/auth_notifier.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QColor>

namespace movra::features::sentence {

namespace {

const QString kFollowWordColor = QStringLiteral("#111111");

// Normalises a colour for QML: an opaque one becomes #rrggbb, a translucent one #aarrggbb. So
// "#FFFF0000" gives "#ff0000" and "#80FF0000" gives "#80ff0000". A missing or unparsable colour
// gets the default.
QString followWordColor(const std::optional<QString> &text)
{
    if (!text)
        return kFollowWordColor;
    const QColor color(text->trimmed());
    return color.isValid() ? color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb) : kFollowWordColor;
}

// Builds two keys from the prefix: "fluency" gives fluencyText and fluencyRole. A missing value
// reaches the text helper as an empty optional, but the role helper as -1.
QVariantMap followPartScore(const QString &prefix, const std::optional<qint64> &value)
{
    return QVariantMap{{prefix + QStringLiteral("Text"), followScoreText(value)},
                       {prefix + QStringLiteral("Role"), followLevelColorRole(value.value_or(-1))}};
}

QVariantMap followCard(const shared::UnitSentenceInfoBean &sentence)
{
    QVariantList words;
    // Words that are blank after trimming keep their entry, so positions here match textList,
    // which wordTapFlow() indexes.
    for (const auto &word : sentence.textList.value_or(std::vector<shared::SentenceTextWordBean>{}))
        words.append(QVariantMap{{QStringLiteral("text"), word.words.value_or(QString()).trimmed()},
                                 {QStringLiteral("color"), followWordColor(word.wordsColor)},
                                 {QStringLiteral("underline"), word.underLine == 1}});
    // -1 stands for no score, so a real score of 0 still counts as scored.
    const qint64 score = sentence.score.value_or(-1);
    QVariantMap card{
        {QStringLiteral("english"), sentence.nameEn.value_or(QString())},
        {QStringLiteral("chinese"), sentence.nameCn.value_or(QString())},
        {QStringLiteral("words"), words},
        {QStringLiteral("score"), score},
        {QStringLiteral("hasScore"), score >= 0},
        {QStringLiteral("hasRecording"), !sentence.myAudio.value_or(QString()).isEmpty()},
        {QStringLiteral("stars"), followStarKinds(followStars(sentence.rate, score))},
    };
    // Merges the two entries into the card. The keys are scoreText and scoreRole, so the plain
    // "score" entry above is not overwritten.
    card.insert(followPartScore(QStringLiteral("score"), sentence.score));
    card.insert(followPartScore(QStringLiteral("completion"), sentence.pronCompletion));
    card.insert(followPartScore(QStringLiteral("accuracy"), sentence.pronAccuracy));
    card.insert(followPartScore(QStringLiteral("fluency"), sentence.pronFluency));
    return card;
}

QVariantMap followStateVariant(const LectureTextFollowDetailsState &state)
{
    return QVariantMap{{QStringLiteral("isEmpty"), state.pageList.empty()},
                       {QStringLiteral("eyeType"), state.eyeType},
                       {QStringLiteral("pageCount"), int(state.pageList.size())}};
}

} // namespace

LectureTextFollowDetailsPage::LectureTextFollowDetailsPage(QObject *parent) : QObject(parent) {}

LectureTextFollowDetailsPage::~LectureTextFollowDetailsPage()
{
    dispose();
}

// Before completion the container is merely stored; componentComplete() subscribes later, once the
// voice session exists.
void LectureTextFollowDetailsPage::setContainer(platform::Container *container)
{
    container_ = container;
    if (complete_)
        watch();
}

void LectureTextFollowDetailsPage::setHooks(LectureTextFollowDetailsPageHooks hooks)
{
    hooks_ = std::move(hooks);
}

void LectureTextFollowDetailsPage::setParams(const router::LectureTextFollowDetailsParams &params)
{
    // Equal parameters must not reach watch(), which would drop the running subscription and make
    // a new one.
    if (params == params_)
        return;
    params_ = params;
    emit routeParamsChanged();
    if (complete_)
        watch();
}

void LectureTextFollowDetailsPage::setRouteParams(const QVariant &params)
{
    // A variant that holds some other type yields default-constructed parameters.
    setParams(params.value<router::LectureTextFollowDetailsParams>());
}

shared::AppAudioRecorderController *LectureTextFollowDetailsPage::recorder() const
{
    return recorder_;
}

void LectureTextFollowDetailsPage::setRecorder(shared::AppAudioRecorderController *recorder)
{
    if (recorder_ == recorder)
        return;
    recorder_ = recorder;
    emit recorderChanged();
}

platform::Container *LectureTextFollowDetailsPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// Null unless the page is subscribed: the provider disposes itself when unwatched, so it is not
// read without a subscription. Callers fetch the controller again after each wait instead of
// keeping the pointer, since the parameters or the subscription may have changed.
LectureTextFollowDetailsController *LectureTextFollowDetailsPage::controller() const
{
    platform::Container *scope = container();
    if (disposed_ || !scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(lectureTextFollowDetailsControllerProvider(params_).notifier());
}

// A borrowed pointer into the provider's current value, null while there is no data. Copy what is
// needed before calling a controller method that publishes, or before a co_await.
const LectureTextFollowDetailsState *LectureTextFollowDetailsPage::shown() const
{
    if (disposed_ || !subscription_.isActive())
        return nullptr;
    return subscription_.read().valueOrNull();
}

bool LectureTextFollowDetailsPage::showTabs() const
{
    const LectureTextFollowDetailsState *data = shown();
    return params_.writeId == 0 && data && !data->pageList.empty();
}

QStringList LectureTextFollowDetailsPage::tabNames() const
{
    QStringList names;
    if (const LectureTextFollowDetailsState *data = shown())
        for (const FollowPageData &page : data->pageList)
            names << page.page.pageName.value_or(QString());
    return names;
}

int LectureTextFollowDetailsPage::pageIndex() const
{
    const LectureTextFollowDetailsState *data = shown();
    return data ? data->tabCurrentPageIndex : 0;
}

// The order of the tests decides: loaded sentences win over loading and failure, and loading wins
// over an earlier failure. A page that loaded with no sentences ends as "empty", the same as no
// page at all.
QString LectureTextFollowDetailsPage::pageStatus() const
{
    const LectureTextFollowDetailsState *data = shown();
    const FollowPageData *page = data ? data->currentPage() : nullptr;
    if (!page)
        return QStringLiteral("empty");
    if (!page->sentenceList.empty())
        return QStringLiteral("data");
    if (data->loadingPageIndices.contains(data->tabCurrentPageIndex))
        return QStringLiteral("loading");
    if (data->failedPages.contains(data->tabCurrentPageIndex))
        return QStringLiteral("error");
    return QStringLiteral("empty");
}

QVariantMap LectureTextFollowDetailsPage::pageError() const
{
    const LectureTextFollowDetailsState *data = shown();
    if (!data)
        return {};
    const auto failed = data->failedPages.find(data->tabCurrentPageIndex);
    return failed == data->failedPages.end() ? QVariantMap{} : shared::asyncFailure(failed->second);
}

int LectureTextFollowDetailsPage::currentIndex() const
{
    const LectureTextFollowDetailsState *data = shown();
    const FollowPageData *page = data ? data->currentPage() : nullptr;
    return page ? page->currentIndex : 0;
}

int LectureTextFollowDetailsPage::textSelectIndex() const
{
    const LectureTextFollowDetailsState *data = shown();
    return data ? data->textSelectIndex : -1;
}

ReadAfterVoiceState LectureTextFollowDetailsPage::voice() const
{
    return voice_ ? voice_->state() : ReadAfterVoiceState{};
}

bool LectureTextFollowDetailsPage::recording() const
{
    // Preparing overrides both sources below, the session's own flag and the recorder's last
    // reported phase.
    if (preparing())
        return false;
    return voice().recording || phase_ == QLatin1String("recording");
}

bool LectureTextFollowDetailsPage::showRecordBar() const
{
    return pageStatus() == QLatin1String("data");
}

// The order matters. makeSession() needs the audio host when no hook supplies a session, and
// watch() may read a value at once and call autoPlay(). Without voice_ that call returns early,
// and because the sentence key is already stored, the first sentence would not be played later
// either.
void LectureTextFollowDetailsPage::componentComplete()
{
    complete_ = true;
    if (!hooks_.audioSession)
        audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());
    makeSession();
    watch();
}

void LectureTextFollowDetailsPage::makeSession()
{
    std::shared_ptr<vanto_audio::AudioSession> session =
        hooks_.audioSession ? hooks_.audioSession() : audioHost_->audioSession();
    // The session's callbacks may run after the page is gone, so they hold a guarded pointer
    // instead of this.
    QPointer<LectureTextFollowDetailsPage> self(this);
    auto evaluate = [self](QString path, QString text) -> QCoro::Task<std::optional<shared::VoiceEvaluationBean>> {
        // self is read before the first wait and not after it: a coroutine lambda's captures live
        // in the closure, not in the coroutine's frame, whereas owner, keep and the two strings
        // are in the frame.
        LectureTextFollowDetailsController *owner = self ? self->controller() : nullptr;
        if (!owner)
            co_return std::nullopt;
        // Held until the request ends, because watch() or dispose() can drop the page's
        // subscription in the meantime.
        const auto keep = owner->retain();
        co_return co_await owner->evaluateRecording(std::move(path), std::move(text));
    };
    auto onError = [self](std::exception_ptr error) {
        // Skips an error the network layer has already shown, so the user does not see two
        // messages for one failure.
        if (!self || self->disposed_ || core::wasNetworkErrorNotified(error))
            return;
        core::AppToast::show(kScoringFailed + core::userFacingErrorMessage(error));
    };
    voice_ = std::make_unique<ReadAfterVoiceSession>(std::move(session), std::move(evaluate), std::move(onError));
    // recording() combines the session's state with the recorder's phase, so a session change has
    // to announce both.
    connect(voice_.get(), &ReadAfterVoiceSession::stateChanged, this, [this] {
        emit voiceChanged();
        emit recorderPhaseChanged();
    });
}

void LectureTextFollowDetailsPage::watch()
{
    // Dropped first, so that without a container the page ends up unsubscribed rather than still
    // following the old parameters.
    subscription_ = {};
    if (disposed_)
        return;
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(
            lectureTextFollowDetailsControllerProvider(params_),
            [this](const platform::AsyncValue<LectureTextFollowDetailsState> &) { readState(); });
        // Picks up the value that is already there, without waiting for the next change.
        readState();
    }
}

// Cards, tabs and pager key are brought up to date before stateChanged is emitted, so its handlers
// see them in step with the new state.
void LectureTextFollowDetailsPage::readState()
{
    if (disposed_ || !subscription_.isActive())
        return;
    state_ = shared::QmlAsyncValue::from(subscription_.read(), followStateVariant);
    QString key;
    if (const LectureTextFollowDetailsState *data = shown()) {
        syncCards(data->tabCurrentPageIndex, data->currentPage());
        syncTabs(int(data->pageList.size()), data->tabCurrentPageIndex);
        // The pager key moves on a page change alone; a swipe within the page leaves it as it is.
        if (data->tabCurrentPageIndex != shownPage_) {
            shownPage_ = data->tabCurrentPageIndex;
            ++pagerKey_;
            emit pagerKeyChanged();
        }
        if (const shared::UnitSentenceInfoBean *sentence = data->currentSentence())
            key = followSentenceKey(data->tabCurrentPageIndex, data->currentPage()->currentIndex, *sentence);
    }
    emit stateChanged();
    // An update that leaves the key unchanged does not play the audio again. The key is stored
    // before autoPlay(), so a nested update for the same sentence cannot start it twice. With no
    // current sentence the key is cleared, and the same sentence plays again when it returns.
    if (key != sentenceKey_) {
        sentenceKey_ = key;
        if (!key.isEmpty())
            autoPlay();
    }
}

// cardSentences_ mirrors the sentences that cards_ was built from, and both must stay the same
// length. A new page or a different count clears both and the loop appends afresh. Otherwise the
// lists are compared entry by entry: if sentence 2 of 5 gets a score, cards_[2] alone is rebuilt.
void LectureTextFollowDetailsPage::syncCards(int pageIndex, const FollowPageData *page)
{
    const std::vector<shared::UnitSentenceInfoBean> none;
    const auto &sentences = page ? page->sentenceList : none;
    // Only the cards whose sentence changed are made again (a swipe changes none).
    if (pageIndex != cardsPage_ || sentences.size() != cardSentences_.size()) {
        cardsPage_ = pageIndex;
        cardSentences_.clear();
        cards_.clear();
    }
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        if (i < cardSentences_.size()) {
            if (cardSentences_[i] == sentences[i])
                continue;
            cardSentences_[i] = sentences[i];
            cards_[qsizetype(i)] = followCard(sentences[i]);
        } else {
            cardSentences_.push_back(sentences[i]);
            cards_.append(followCard(sentences[i]));
        }
    }
}

void LectureTextFollowDetailsPage::syncTabs(int pageCount, int index)
{
    if (params_.writeId != 0)
        return;
    // The controller's length is fixed by the page count, so it is replaced when the count
    // differs. deleteLater() leaves the old one alive until control returns to the event loop, as
    // bindings may still refer to it before tabsChanged is handled.
    if (!tabs_ || tabs_->length() != pageCount) {
        if (pageCount == 0) {
            if (tabs_)
                tabs_->deleteLater();
            tabs_ = nullptr;
        } else {
            tabs_ = shared::replaceTabController(pageCount, tabs_, this, index);
        }
        emit tabsChanged();
    }
    // Selects only on a real difference, so a tab that already stands at this index is not
    // selected again.
    if (tabs_ && index >= 0 && index < tabs_->length() && tabs_->index() != index)
        tabs_->select(index);
}

std::optional<LectureTextFollowDetailsPage::Take> LectureTextFollowDetailsPage::currentTake() const
{
    const LectureTextFollowDetailsState *data = shown();
    if (!data || !data->currentSentence())
        return std::nullopt;
    return Take{data->tabCurrentPageIndex, data->currentPage()->currentIndex};
}

// Stays silent while a recording runs, so the standard audio is not recorded along with the user.
// For an own book without audio the notice appears once in the page's lifetime, whereas
// playStandard() shows it on each request.
void LectureTextFollowDetailsPage::autoPlay()
{
    if (disposed_ || recorderActive_ || !voice_)
        return;
    const LectureTextFollowDetailsState *data = shown();
    const shared::UnitSentenceInfoBean *sentence = data ? data->currentSentence() : nullptr;
    if (!sentence)
        return;
    const QString url = sentence->voiceUsUrl.value_or(QString());
    if (!url.isEmpty()) {
        voice_->playStandard(url);
    } else if (ownBook() && !noticeShown_) {
        noticeShown_ = true;
        core::AppToast::show(kAudioPending);
    }
}

void LectureTextFollowDetailsPage::playStandard()
{
    const LectureTextFollowDetailsState *data = shown();
    const shared::UnitSentenceInfoBean *sentence = data ? data->currentSentence() : nullptr;
    if (disposed_ || !sentence || !voice_)
        return;
    const QString url = sentence->voiceUsUrl.value_or(QString());
    if (!url.isEmpty())
        voice_->playStandard(url);
    else
        core::AppToast::show(ownBook() ? kAudioPending : kNoStandard);
}

void LectureTextFollowDetailsPage::playOwnRecording()
{
    const LectureTextFollowDetailsState *data = shown();
    const shared::UnitSentenceInfoBean *sentence = data ? data->currentSentence() : nullptr;
    if (disposed_ || !voice_)
        return;
    // Having no current sentence is treated like having no recording: both lead to the same
    // message.
    const QString path = sentence ? sentence->myAudio.value_or(QString()) : QString();
    if (path.isEmpty())
        core::AppToast::show(kNoRecording);
    else
        voice_->playRecording(path);
}

// A hook, when set, replaces the recorder entirely. This is a plain toggle with no direction, so
// callers must know from recorderActive_ whether it starts or stops.
void LectureTextFollowDetailsPage::runToggle()
{
    if (hooks_.toggleRecorder)
        hooks_.toggleRecorder();
    else if (recorder_)
        recorder_->toggle();
}

void LectureTextFollowDetailsPage::toggleRecording()
{
    toggleFlow();
}

QCoro::Task<void> LectureTextFollowDetailsPage::toggleFlow()
{
    if (disposed_ || !voice_)
        co_return;
    platform::Container *scope = container();
    // The login is checked when starting, not when stopping, so a recording under way can still be
    // ended after the login has gone. A page without a container counts as not logged in.
    if (!recorderActive_ && !(scope && scope->read(core::authProvider).isLoggedIn)) {
        // Without a login the evaluation can only fail: nothing is recorded.
        if (hooks_.showLoginPrompt)
            co_await hooks_.showLoginPrompt();
        else
            co_await account::showLoginPrompt(this);
        // Returns without touching any member, since the page may have been destroyed while the
        // prompt was open.
        co_return;
    }
    if (recorderActive_)
        voice_->stopRecording(true);
    runToggle();
}

void LectureTextFollowDetailsPage::recorderPhaseReported(const QString &phase)
{
    if (disposed_)
        return;
    phase_ = phase;
    // Starting and recording both count as active, so moving from one to the other is not a change
    // and take_ keeps the sentence that was current at the start. Becoming inactive does not end
    // the session's recording here; the recorded, message and interruption handlers do that.
    const bool active = phase == QLatin1String("starting") || phase == QLatin1String("recording");
    if (active != recorderActive_) {
        recorderActive_ = active;
        if (active) {
            take_ = currentTake();
            voice_->startRecording();
        }
    }
    emit recorderPhaseChanged();
}

// Receives the finished file. A take thrown away by discard() is filed under its old sentence and
// not scored; a normal one is stored if valid, submitted, and its result saved under the sentence
// it began on.
QCoro::Task<void> LectureTextFollowDetailsPage::recordedFlow(QString path)
{
    if (disposed_ || !voice_)
        co_return;
    // The exchange clears the mark as it reads it, so it applies to one recording and not to the
    // next.
    if (const std::optional<Take> thrown = std::exchange(discarded_, std::nullopt)) {
        // Stopped by a sentence or page change: the old sentence keeps it.
        if (LectureTextFollowDetailsController *owner = controller())
            owner->rememberRecording(path, thrown->page, thrown->sentence);
        co_return;
    }
    voice_->stopRecording(true);
    const std::optional<Take> take = std::exchange(take_, std::nullopt);
    const LectureTextFollowDetailsState *data = shown();
    // The indices were taken when recording began and the state may have changed since, so both
    // are checked against the current lists.
    const FollowPageData *page = data && take && take->page >= 0 && std::size_t(take->page) < data->pageList.size()
        ? &data->pageList[std::size_t(take->page)]
        : nullptr;
    const shared::UnitSentenceInfoBean *sentence =
        page && take->sentence >= 0 && std::size_t(take->sentence) < page->sentenceList.size()
        ? &page->sentenceList[std::size_t(take->sentence)]
        : nullptr;
    // Copied now, because rememberRecording() may publish a new state and leave the sentence
    // pointer stale.
    const QString text = sentence ? sentence->nameEn.value_or(QString()) : QString();
    // An invalid recording is not remembered, yet submit() below is still called with it.
    if (voice_->state().validRecording && sentence)
        if (LectureTextFollowDetailsController *owner = controller())
            owner->rememberRecording(path, take->page, take->sentence);

    QPointer<LectureTextFollowDetailsPage> self(this);
    ReadAfterVoiceSession *voice = voice_.get();
    auto submitting = voice->submit(path, text);
    const std::optional<shared::VoiceEvaluationBean> result = co_await std::move(submitting);
    // self is tested first, since disposed_ cannot be read from a destroyed page. From here on
    // members are reached through self.
    if (!self || self->disposed_ || !result || !take)
        co_return;
    if (LectureTextFollowDetailsController *owner = self->controller())
        owner->saveEvaluation(path, take->page, *result, take->sentence);
}

void LectureTextFollowDetailsPage::recorderMessage(const QString &text)
{
    if (disposed_)
        return;
    // Both marks are cleared as well, so a recording that ended with a message leaves nothing
    // behind for the next one to be filed under.
    voice_->stopRecording(false);
    take_.reset();
    discarded_.reset();
    if (!text.isEmpty())
        core::AppToast::show(text);
}

void LectureTextFollowDetailsPage::recorderInterrupted()
{
    if (disposed_)
        return;
    // discarded_ is left alone here: if a thrown-away recording still delivers its file, that goes
    // to the old sentence.
    voice_->stopRecording(false);
    take_.reset();
}

// Has to run before the sentence or page changes. take_ moves to discarded_ before the recorder is
// toggled, so a file delivered during the toggle already finds the mark. The session is reset even
// when nothing was being recorded, which ends whatever belonged to the old sentence.
void LectureTextFollowDetailsPage::discard()
{
    if (disposed_ || !voice_)
        return;
    if (recorderActive_) {
        voice_->stopRecording(false);
        discarded_ = std::exchange(take_, std::nullopt);
        // Stopped for the page: the next sentence plays while it winds down.
        recorderActive_ = false;
        runToggle();
        emit recorderPhaseChanged();
    }
    voice_->reset();
}

void LectureTextFollowDetailsPage::swipeTo(int index)
{
    if (disposed_ || index == currentIndex())
        return;
    // Before sentenceChange(), whose update may start the next sentence's audio through
    // readState(). In the other order recorderActive_ would still block that audio, or the reset
    // would hit it after it started.
    discard();
    if (LectureTextFollowDetailsController *owner = controller())
        owner->sentenceChange(index);
}

void LectureTextFollowDetailsPage::tapTab(int index)
{
    if (disposed_ || !shown() || index == pageIndex())
        return;
    discard();
    if (LectureTextFollowDetailsController *owner = controller())
        [](LectureTextFollowDetailsController *owner, int index) -> QCoro::Task<void> {
            const auto keep = owner->retain();
            co_await owner->changeTab(index);
        }(owner, index);
}

void LectureTextFollowDetailsPage::tapEye()
{
    const LectureTextFollowDetailsState *data = shown();
    if (LectureTextFollowDetailsController *owner = data ? controller() : nullptr)
        owner->showChineseChange(nextFollowEyeType(data->eyeType));
}

QCoro::Task<void> LectureTextFollowDetailsPage::wordTapFlow(int index)
{
    const LectureTextFollowDetailsState *data = shown();
    const shared::UnitSentenceInfoBean *sentence = data ? data->currentSentence() : nullptr;
    if (disposed_ || !sentence || !sentence->textList || index < 0 || std::size_t(index) >= sentence->textList->size())
        co_return;
    const shared::SentenceTextWordBean &word = (*sentence->textList)[std::size_t(index)];
    // A copy, because word refers into the current state and textShow() below may replace that
    // state during the lookup.
    const QString text = word.words.value_or(QString()).trimmed();
    if (text.isEmpty())
        co_return;
    LectureTextFollowDetailsController *owner = controller();
    if (!owner)
        co_return;
    // Marks the position followFirstEqualWord() returns, which need not be the tapped index.
    owner->textShow(followFirstEqualWord(*sentence, word));
    QPointer<LectureTextFollowDetailsPage> self(this);
    if (hooks_.lookUp) {
        auto looking = hooks_.lookUp(text);
        co_await std::move(looking);
    } else {
        auto looking = shared::WordTapScope::currentHandler()(this, text);
        co_await std::move(looking);
    }
    // The lookup may outlast the page. The controller is also fetched anew, and the open word is
    // closed once the lookup has finished.
    if (!self || self->disposed_)
        co_return;
    if (LectureTextFollowDetailsController *now = self->controller())
        now->wordModalCancel();
}

void LectureTextFollowDetailsPage::retry()
{
    if (disposed_)
        return;
    // Invalidates the whole provider, pages included; retryPage() asks again for the current
    // page's sentences alone.
    if (platform::Container *scope = container())
        scope->invalidate(lectureTextFollowDetailsControllerProvider(params_));
}

void LectureTextFollowDetailsPage::retryPage()
{
    if (LectureTextFollowDetailsController *owner = controller())
        [](LectureTextFollowDetailsController *owner, int index) -> QCoro::Task<void> {
            const auto keep = owner->retain();
            co_await owner->retryPage(index);
        }(owner, pageIndex());
}

// Can be called more than once, and the destructor calls it too. disposed_ is set first so that
// callbacks fired during the teardown return early. The voice session is disposed before the audio
// host that may have supplied its audio session. voice_ itself is not freed here, so voice() can
// still be read afterwards.
void LectureTextFollowDetailsPage::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    subscription_ = {};
    if (tabs_)
        tabs_->deleteLater();
    tabs_ = nullptr;
    if (voice_)
        voice_->dispose();
    audioHost_.reset();
}

} // namespace movra::features::sentence

#include "moc_lecture_text_follow_details_page.cpp"
