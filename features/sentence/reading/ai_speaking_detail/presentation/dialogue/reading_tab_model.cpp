/*
 * Joins the loaded state of one book with the audio player and offers both to QML.
 * componentComplete() makes the player and then subscribes; readState() turns each report into
 * rows, follows the controller's selection and passes the sentences to the player. Actions that
 * change the sentence set the controller's selection first and then call the player, which reads
 * the index back through its callbacks. Another book loads in a second subscription, and the old
 * one stays in use until the new one has a value or an error.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_model.h"

#include "shared/widgets/sentences/sentence_word_rows.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "shared/widgets/sheets/selection_sheets.h"

#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "router/sentence_params.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QTimer>

namespace movra::features::sentence::ai_speaking_detail {

namespace {

// Missing texts become empty strings and a missing word list an empty one, so the view finds the
// same four keys in each row.
QVariantMap sentenceRow(const SceneBookSentenceItemBean &sentence)
{
    const QVariantList words =
        shared::sentenceWordRows(sentence.wordList.value_or(std::vector<shared::SentenceTextWordBean>{}));
    return {
        {QStringLiteral("english"), sentence.sentenceEn.value_or(QString())},
        {QStringLiteral("chinese"), sentence.sentenceCn.value_or(QString())},
        {QStringLiteral("words"), words},
        {QStringLiteral("hasWords"), !words.isEmpty()},
    };
}

QVariant stateVariant(const ReadingTabState &state)
{
    return QVariantMap{{QStringLiteral("count"), qsizetype(state.sentences.size())}};
}

} // namespace

ReadingTabModel::ReadingTabModel(QObject *parent) : QObject(parent) {}

ReadingTabModel::~ReadingTabModel()
{
    dispose();
}

platform::Container *ReadingTabModel::container() const
{
    // A container set on the model wins over the one attached to the QML engine.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void ReadingTabModel::setBookId(qint64 bookId)
{
    if (bookId == bookId_)
        return;
    bookId_ = bookId;
    emit bookIdChanged();
    // Before completion the id is only noted, as componentComplete() subscribes to it. Later
    // changes go through switchChapter().
    if (!complete_) {
        activeBookId_ = bookId;
        return;
    }
    switchChapter(bookId);
}

void ReadingTabModel::componentComplete()
{
    complete_ = true;
    activeBookId_ = bookId_;
    // The host is needed only when no hook supplies the session; makePlayer() relies on one of the
    // two being there.
    if (!hooks_.audioSession)
        audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(tabItem());
    // The player comes before the subscription, because readState() can pass sentences only to a
    // player that exists.
    makePlayer();
    watch();
    QPointer<ReadingTabModel> self(this);
    QTimer::singleShot(0, this, [self] {
        // Offers the sentences once more on a later turn of the event loop. The player ignores a
        // list equal to its last one, so the repeat does no harm.
        if (self && !self->disposed_)
            self->syncLoadedSentences();
    });
}

void ReadingTabModel::makePlayer()
{
    std::shared_ptr<vanto_audio::AudioSession> session =
        hooks_.audioSession ? hooks_.audioSession() : audioHost_->audioSession();
    // The callbacks go through this pointer, so a call after the model is gone gets an empty list
    // or index 0 and changes nothing.
    QPointer<ReadingTabModel> self(this);
    auto sentences = [self] {
        const ReadingTabState *data = self ? self->shown() : nullptr;
        return data ? data->sentences : ReadingTabAudioSession::Sentences{};
    };
    auto currentIndex = [self] { return self ? self->currentIndex() : 0; };
    auto selectIndex = [self](int index) {
        if (ReadingTabController *owner = self ? self->controller() : nullptr)
            owner->selectSentence(index);
    };
    auto endOfBook = [self] {
        if (ReadingTabController *owner = self ? self->controller() : nullptr)
            [[maybe_unused]] auto reporting = owner->completeSceneSpokenTask();
    };
    player_ = std::make_unique<ReadingTabAudioSession>(std::move(session), sentences, currentIndex, selectIndex,
                                                       endOfBook);
    connect(player_.get(), &ReadingTabAudioSession::stateChanged, this, &ReadingTabModel::playerChanged);
    connect(&player_->selection(), &shared::SentenceWordSelectionController::changed, this,
            &ReadingTabModel::highlightChanged);
}

void ReadingTabModel::watch()
{
    subscription_ = {};
    if (disposed_)
        return;
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(readingTabControllerProvider(activeBookId_),
                                      [this](const platform::AsyncValue<ReadingTabState> &) { readState(); });
        // Takes a value that is already loaded without waiting for a report.
        readState();
    }
}

ReadingTabController *ReadingTabModel::controller() const
{
    platform::Container *scope = container();
    // Without an active subscription there is no controller to give, so callers have to handle
    // null.
    if (disposed_ || !scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(readingTabControllerProvider(activeBookId_).notifier());
}

// The pointer leads into the subscription's value, so use it at once and don't keep it across a
// state change.
const ReadingTabState *ReadingTabModel::shown() const
{
    if (disposed_ || !subscription_.isActive())
        return nullptr;
    return subscription_.read().valueOrNull();
}

void ReadingTabModel::readState()
{
    if (disposed_ || !subscription_.isActive())
        return;
    state_ = shared::QmlAsyncValue::from(subscription_.read(), stateVariant);
    sentences_.clear();
    const ReadingTabState *data = shown();
    if (data) {
        for (const auto &sentence : data->sentences)
            sentences_.append(sentenceRow(sentence));
    }
    // A rebuild makes a new controller with its own selection.
    shared::SingleLevelSelectionController *selection = controller() ? controller()->selection() : nullptr;
    // Reconnects only when the selection object has changed; connecting on every report would
    // multiply the currentChanged signals.
    if (selection != selection_) {
        disconnect(selectionChanged_);
        selection_ = selection;
        if (selection)
            selectionChanged_ = connect(selection, &shared::SingleLevelSelectionController::changed, this,
                                        &ReadingTabModel::currentChanged);
    }
    emit stateChanged();
    emit currentChanged();
    // The player comes last because this may set off the automatic start, whose callbacks read the
    // state and selection set above.
    if (data && player_)
        player_->updateSentences(data->sentences);
}

void ReadingTabModel::syncLoadedSentences()
{
    if (const ReadingTabState *data = shown(); data && player_)
        player_->updateSentences(data->sentences);
}

void ReadingTabModel::switchChapter(qint64 bookId)
{
    // Drops a load still under way. Going from book 1 to 2 and quickly on to 3 gives up 2 and
    // waits for 3 alone.
    pending_ = {};
    pendingBookId_ = bookId;
    platform::Container *scope = container();
    if (disposed_ || !scope)
        return;
    pending_ = scope->listen(readingTabControllerProvider(bookId),
                             [this](const platform::AsyncValue<ReadingTabState> &) { onPending(); });
    onPending();
}

void ReadingTabModel::onPending()
{
    if (disposed_ || !pending_.isActive())
        return;
    const auto &value = pending_.read();
    // While the new book loads, the old one stays on view. An error also makes the switch, so the
    // view can show it.
    if (!value.hasValue() && !value.hasError())
        return;
    // The user has come back to the book on view, so there is nothing to switch.
    if (pendingBookId_ == activeBookId_) {
        pending_ = {};
        return;
    }
    activeBookId_ = pendingBookId_;
    // The new subscription first, so the new book's controller stays alive.
    auto next = std::move(pending_);
    pending_ = {};
    watch();
    next = {};
    QPointer<ReadingTabModel> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || self->disposed_ || !self->player_)
            return;
        // watch() has already passed the new list to the player. The reset forgets it, stops the
        // old sound and arms a new automatic start, and the sync after it hands the list over
        // again to set that start off. In the other order the reset would cancel it.
        self->player_->resetForNewBook();
        self->syncLoadedSentences();
    });
}

int ReadingTabModel::coverPosition() const
{
    const ReadingTabState *data = shown();
    return data ? static_cast<int>(data->transShow) : 0;
}

int ReadingTabModel::currentIndex() const
{
    return selection_ ? selection_->index() : 0;
}

int ReadingTabModel::highlightWord() const
{
    return player_ ? player_->selection().word() : -1;
}

QString ReadingTabModel::topImage() const
{
    const ReadingTabState *data = shown();
    if (!data)
        return {};
    const int position = findNearestImageIndex(data->topImages, currentIndex());
    // A negative position means there is no picture to show, and it must not reach the index.
    return position < 0 ? QString() : data->topImages[size_t(position)].imgPath;
}

QString ReadingTabModel::firstImage() const
{
    const ReadingTabState *data = shown();
    return data && !data->topImages.empty() ? data->topImages.front().imgPath : QString();
}

void ReadingTabModel::retry()
{
    if (platform::Container *scope = container(); scope && !disposed_)
        scope->invalidate(readingTabControllerProvider(activeBookId_));
}

void ReadingTabModel::changeItem(int index)
{
    ReadingTabController *owner = controller();
    if (!owner || !player_)
        return;
    // Selected first, as playFromStart() asks for the current index.
    owner->selectSentence(index);
    player_->playFromStart();
}

void ReadingTabModel::tapWord(int index, const QString &word)
{
    if (!player_ || disposed_)
        return;
    // A tap in another sentence only moves playback there: with sentence 2 current, a tap in
    // sentence 4 plays 4 and looks nothing up. Words are looked up in the current sentence alone.
    if (index != currentIndex()) {
        changeItem(index);
        return;
    }
    // Pauses with a resume point, so play() can carry on after the lookup.
    player_->stop();
    if (hooks_.lookUp) {
        hooks_.lookUp(word);
        return;
    }
    platform::Container *scope = container();
    if (!scope)
        return;
    const shared::WordTapHandler handler = scope->read(shared::wordTapHandlerProvider);
    [[maybe_unused]] auto looking = handler(this, word);
}

void ReadingTabModel::toAi(int index)
{
    const ReadingTabState *data = shown();
    if (!player_ || !data || index < 0 || index >= int(data->sentences.size()))
        return;
    router::AiCompanionSentenceParams params;
    // Copied out before the player stops, as data points into live state.
    params.sentence = data->sentences[size_t(index)].sentenceEn.value_or(QString());
    player_->stop();
    if (audioHost_)
        audioHost_->stopPageAudio();
    push(params.toLocation(router::AiCompanionSentenceParams::path()));
}

void ReadingTabModel::push(const QString &location)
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

void ReadingTabModel::selectCover(int position)
{
    // The cast below checks nothing, so positions outside 0 to 2 are turned away here.
    if (position < 0 || position > 2)
        return;
    const auto mode = static_cast<TransShowMode>(position);
    ReadingTabController *owner = controller();
    const ReadingTabState *data = shown();
    // Choosing the mode already shown is skipped, which saves a state change and a write to the
    // store.
    if (owner && (!data || data->transShow != mode))
        owner->changeTransShow(mode);
}

void ReadingTabModel::loopChange()
{
    if (!player_)
        return;
    const bool on = !player_->singleSentenceLoop();
    player_->toggleLoop(on);
    // These names are texts for the toast, not the player's constants 4 and 1.
    core::AppToast::show(on ? kLoopOn : kLoopOff);
}

void ReadingTabModel::previous()
{
    ReadingTabController *owner = controller();
    if (!owner || !player_)
        return;
    const int index = currentIndex();
    if (index == 0) {
        core::AppToast::show(kFirstSentence);
        return;
    }
    owner->selectSentence(index - 1);
    // While paused only the selection moves. After a pause on sentence 3, going back to 2 and
    // playing starts 2 from its beginning, as the resume point belongs to 3.
    if (player_->isPlaying())
        player_->play();
}

void ReadingTabModel::next()
{
    ReadingTabController *owner = controller();
    const ReadingTabState *data = shown();
    if (!owner || !player_ || !data)
        return;
    const int index = currentIndex();
    // With five sentences, index 4 is the last, since 5 equals 4 + 1. The request then goes out as
    // a signal and the selection stays where it is.
    if (int(data->sentences.size()) == index + 1) {
        emit nextChapterRequested();
        return;
    }
    owner->selectSentence(index + 1);
    if (player_->isPlaying())
        player_->play();
}

void ReadingTabModel::togglePlay()
{
    if (!player_)
        return;
    if (player_->isPlaying())
        player_->stop();
    else
        player_->play();
}

void ReadingTabModel::changeSpeed(int index)
{
    if (player_ && !disposed_)
        player_->changeSpeed(index);
}

void ReadingTabModel::showSpeedMenu()
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto showing = runSpeedMenu();
}

QCoro::Task<void> ReadingTabModel::runSpeedMenu()
{
    QPointer<ReadingTabModel> self(this);
    std::optional<int> chosen;
    try {
        chosen = co_await shared::SpeedSelectSheet::show(player_->speedIndex());
    } catch (...) {
        // A sheet that fails leaves the speed as it was.
        co_return;
    }
    // The model may be gone or disposed by the time the sheet closes, and no choice means no
    // change.
    if (self && !self->disposed_ && chosen)
        self->changeSpeed(*chosen);
}

void ReadingTabModel::closePicture()
{
    // Closing a picture that is already closed sends no second signal.
    if (!showPicture_)
        return;
    showPicture_ = false;
    emit showPictureChanged();
}

void ReadingTabModel::dispose()
{
    if (disposed_)
        return;
    pending_ = {};
    // The player is disposed while the audio host still exists, as it stops its sound on the
    // session. The object itself is kept, so pointers to it stay valid until the model goes.
    if (player_)
        player_->dispose();
    disposed_ = true;
    disconnect(selectionChanged_);
    // With the subscription gone, controller() and shown() return null.
    subscription_ = {};
    audioHost_.reset();
}

} // namespace movra::features::sentence::ai_speaking_detail

#include "moc_reading_tab_model.cpp"
