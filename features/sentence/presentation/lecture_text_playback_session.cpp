/*
 * Plays one sentence at a time and decides at its end what comes next. Each play goes through
 * playCurrent, which stops the running audio, opens a new audio task and leaves runStart to wait
 * for that stop and start the source. The session's position reports then move the word cursor,
 * and its completed report leads to onSentenceEnd, which replays, moves on, changes page or asks
 * for the next unit. Coroutines that touch the player again after a wait first check that it still
 * exists. Nothing can play until configure has supplied pages.
 */
#include "features/sentence/presentation/lecture_text_playback_session.h"

#include "shared/widgets/sheets/selection_sheets.h"

#include "core/network/network_error_texts.h"
#include "platform/async/run_and_report.h"
#include "vanto_audio/src/audio/audio_session.h"

#include <QPointer>
#include <QRandomGenerator>

#include <utility>

namespace movra::features::sentence {

using vanto_audio::AudioProcessingState;
using vanto_audio::AudioPurpose;
using vanto_audio::AudioRequest;
using vanto_audio::AudioTask;
using vanto_audio::AudioTaskCancelled;
using shared::SentenceTextWordBean;

LectureTextPlaybackContent LectureTextPlaybackContent::of(const LectureTextDetailsState &state)
{
    LectureTextPlaybackContent content;
    for (const auto &page : state.pageList)
        content.pageIds.push_back(page.pageId);
    // Must stay in step with pageIds: both are indexed by page, and configure compares the ids to
    // tell whether the content changed.
    content.pages = state.sentenceData();
    return content;
}

// tasks_ is built from session_, not from the parameter, which is already moved from at that
// point; this relies on session_ being declared before tasks_. An empty randomPage falls back to
// randomOtherPage.
LectureTextPlaybackSession::LectureTextPlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                       LoadPage loadPage, AdvanceUnit advanceUnit,
                                                       CompleteReadTask completeReadTask, RandomPage randomPage,
                                                       QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_)), loadPage_(std::move(loadPage)),
      advanceUnit_(std::move(advanceUnit)), completeReadTask_(std::move(completeReadTask)),
      randomPage_(randomPage ? std::move(randomPage) : RandomPage(randomOtherPage))
{
    // After the task controller's own cancel.
    QPointer<LectureTextPlaybackSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onStoppedFromOutside();
    });
    // Reports that arrive while stopped or paused are dropped, so a late one cannot highlight a
    // word again after it was cleared.
    positions_ = connect(session_.get(), &vanto_audio::AudioSession::positionReported, this, [this](qint64 ms) {
        if (state_.isPlaying)
            syncPosition(ms);
    });
    processing_ = connect(session_.get(), &vanto_audio::AudioSession::processingStateReported, this,
                          [this](AudioProcessingState processing) {
                              if (processing == AudioProcessingState::completed)
                                  onSentenceEnd();
                          });
}

LectureTextPlaybackSession::~LectureTextPlaybackSession()
{
    dispose();
}

// Draws again until the page differs: with 3 pages and page 1 current, draws of 1 are thrown away
// and 0 or 2 is returned.
int LectureTextPlaybackSession::randomOtherPage(int pageCount, int currentPage)
{
    // With a single page every draw would equal the current one and the loop below would not end.
    if (pageCount <= 1)
        return 0;
    int page = currentPage;
    while (page == currentPage)
        page = int(QRandomGenerator::global()->bounded(pageCount));
    return page;
}

// An index outside the sheet's list gives normal speed, 1.0.
double LectureTextPlaybackSession::speed() const
{
    const QList<double> speeds = shared::SpeedSelectSheet::speeds();
    return speeds.value(state_.speedIndex, 1.0);
}

// ---- state ------------------------------------------------------------------

void LectureTextPlaybackSession::setState(LectureTextPlaybackState next)
{
    state_ = next;
    emit stateChanged();
}

// Speed and loop mode are kept, and so is the cursor; callers that want the word or sentence
// cleared do that themselves.
void LectureTextPlaybackSession::setStopped()
{
    LectureTextPlaybackState next = state_;
    next.isPlaying = false;
    next.isPaused = false;
    setState(next);
}

// Null when the cursor's page is out of range; an unloaded page gives an empty list instead. The
// pointer goes into pages_, so do not keep it across a wait or a change of pages_.
const SentenceList *LectureTextPlaybackSession::cursorSentences() const
{
    const int page = selection().page();
    if (page < 0 || page >= int(pages_.size()))
        return nullptr;
    return &pages_[size_t(page)];
}

// Tokens tell whether this is still the latest task; an older coroutine must not change the state
// a newer request has set.
bool LectureTextPlaybackSession::isCurrent(const AudioTask &task) const
{
    return !disposed_ && current_ && current_->token() == task.token();
}

// Receives what escaped from runSelectPage or runAdvanceUnit. A cancelled task only means that
// something newer took over, so it neither stops the player nor shows a message.
void LectureTextPlaybackSession::report(std::exception_ptr failure)
{
    if (disposed_)
        return;
    try {
        std::rethrow_exception(failure);
    } catch (const AudioTaskCancelled &) {
        return;
    } catch (...) {
    }
    setStopped();
    emit loadFailed(core::wasNetworkErrorNotified(failure) ? QString() : core::userFacingErrorMessage(failure));
}

// ---- content ----------------------------------------------------------------

void LectureTextPlaybackSession::configure(const Content &content, bool resetSelection)
{
    if (disposed_)
        return;
    // Only ids are compared, so handing in the same pages with more sentences loaded keeps the
    // cursor where it is.
    const bool changed = content.pageIds != pageIds_;
    pageIds_ = content.pageIds;
    pages_ = content.pages;
    auto &cursor = selection();
    if (pages_.empty()) {
        cursor.selectPage(0);
        cursor.setSentenceCount(0);
        stopAudio();
        return;
    }
    // The page must be valid before its sentences are counted in the next step, since pages_ is
    // indexed with it there.
    if (resetSelection || changed || cursor.page() >= int(pages_.size()))
        cursor.selectPage(0);
    cursor.setSentenceCount(int(pages_[size_t(cursor.page())].size()));
}

// Looks at the first page alone; later pages may still be empty and are loaded by selectPage when
// reached.
bool LectureTextPlaybackSession::hasContent() const
{
    return !pages_.empty() && !pages_.front().empty();
}

// ---- playing ----------------------------------------------------------------

void LectureTextPlaybackSession::playFirstSentence()
{
    if (disposed_ || !hasContent())
        return;
    tapped_ = false;
    selection().selectSentence(0);
    playCurrent();
}

void LectureTextPlaybackSession::togglePlay()
{
    if (disposed_)
        return;
    // After a tapped sentence has ended, resumeAt_ holds its start; after an ordinary pause it is
    // empty and the session's own position is used.
    if (state_.isPaused)
        playCurrent(resumeAt_.value_or(session_->position()));
    else
        playCurrent();
}

// Plays the cursor's sentence, from its start when `from` is empty. An unloaded page is left
// alone, and a sentence without an audio address stops the player.
void LectureTextPlaybackSession::playCurrent(std::optional<platform::Millis> from)
{
    if (disposed_ || pages_.empty())
        return;
    const SentenceList *sentences = cursorSentences();
    auto &cursor = selection();
    // After a stop at the end of a page the sentence is -1, so playing again begins with the first
    // one.
    if (cursor.sentence() < 0)
        cursor.selectSentence(0);
    const int index = cursor.sentence();
    if (!sentences || index >= int(sentences->size()))
        return;
    const QString address = (*sentences)[size_t(index)].voiceUsUrl.value_or(QString()).trimmed();
    if (address.isEmpty()) {
        stopAudio();
        return;
    }

    // Used up by this play; `from` already holds its own copy. Left in place, it would send a
    // later resume back to the old point.
    resumeAt_.reset();
    // Stopped through the guard, so that onStoppedFromOutside can tell this stop from one made
    // elsewhere and does not cancel the new play.
    auto stopping = stopInternally(session_);
    AudioTask task = tasks_->begin();
    current_ = task;
    if (!task.isActive())
        return;
    cursor.selectWord(-1);
    // Until the new source starts, positions may still belong to the old sentence; runStart turns
    // the sync on again.
    cursor.suspendPositionSync();
    LectureTextPlaybackState playing = state_;
    playing.isPlaying = true;
    playing.isPaused = false;
    setState(playing);

    AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{address};
    request.purpose = AudioPurpose::sentence;
    request.speed = speed();
    request.loop = false;
    request.initialPosition = from;
    [[maybe_unused]] auto starting = runStart(std::move(task), std::move(stopping), std::move(request));
}

// The task, the stop and the request are taken by value, so they live in the coroutine after
// playCurrent has returned.
QCoro::Task<void> LectureTextPlaybackSession::runStart(AudioTask task, QCoro::Task<void> stopping,
                                                      AudioRequest request)
{
    QPointer<LectureTextPlaybackSession> self(this);
    bool failed = false;
    try {
        // The old audio has to be stopped before the new source starts, or the late stop would end
        // the new sentence.
        auto stopped = task.token()->guard(std::move(stopping));
        co_await std::move(stopped);
        if (!self)
            co_return;
        auto started = task.start(std::move(request));
        // Done before waiting for the start to finish, so the words follow the audio from its
        // first position.
        if (isCurrent(task)) {
            resumePositionSyncSafe();
            syncPosition(session_->position().count());
        }
        co_await std::move(started);
    } catch (...) {
        // Cancelled, or a source that cannot be prepared (an address the
        // media rule refuses among them): no message.
        failed = true;
    }
    if (!self)
        co_return;
    // A failed start that was replaced by a newer play leaves the state alone, as it now describes
    // that newer play.
    if (failed && isCurrent(task) && state_.isPlaying)
        setStopped();
    resumePositionSyncSafe();
}

// Finds the word for a position by the words' begin and end times, a missing time counting as 0.
// Sentences without words have nothing to follow.
void LectureTextPlaybackSession::syncPosition(qint64 positionMs)
{
    const SentenceList *sentences = cursorSentences();
    const int index = selection().sentence();
    if (!sentences || index < 0 || index >= int(sentences->size()))
        return;
    const auto &words = (*sentences)[size_t(index)].textList;
    if (!words || words->empty())
        return;
    const std::function<std::optional<double>(const SentenceTextWordBean &)> beginOf =
        [](const SentenceTextWordBean &word) { return std::optional<double>(double(word.beginTime.value_or(0))); };
    const std::function<std::optional<double>(const SentenceTextWordBean &)> endOf =
        [](const SentenceTextWordBean &word) { return std::optional<double>(double(word.endTime.value_or(0))); };
    selection().syncPositionFrame<SentenceTextWordBean>(beginOf, endOf, index, double(positionMs), *words, false);
}

// Handles a tapped sentence first, then the next sentence on the page, and only then the loop
// mode. The playing check drops a completed report that comes after a pause or stop.
void LectureTextPlaybackSession::onSentenceEnd()
{
    if (disposed_ || !state_.isPlaying)
        return;
    const SentenceList *sentences = cursorSentences();
    if (!sentences || sentences->empty())
        return;
    auto &cursor = selection();
    cursor.selectWord(-1);
    LectureTextPlaybackState next = state_;
    next.isPaused = false;
    setState(next);

    // A tapped sentence ignores the loop mode. The flag is cleared here, so playing it again with
    // togglePlay goes on through the page as usual.
    if (tapped_) {
        tapped_ = false;
        next.isPlaying = false;
        next.isPaused = true;
        setState(next);
        // A finished source takes no seek: the start is kept here as well.
        resumeAt_ = platform::Millis(0);
        [[maybe_unused]] auto pausing = seekAndPause();
        if (completeReadTask_)
            completeReadTask_();
        return;
    }
    const int page = cursor.page();
    const int pageCount = int(pages_.size());
    // With 5 sentences, index 4 is the last (4 >= 5 - 1), while index 3 moves on to 4 below.
    const bool lastSentence = cursor.sentence() >= int(sentences->size()) - 1;
    const bool lastPage = page >= pageCount - 1;
    // Single sentence mode skips this step even in mid-page, so the switch below replays the same
    // sentence. The read task is therefore reported there at each repeat, in the other modes at
    // the end of a page.
    if (state_.loopSelectId != kLoopSentence && !lastSentence) {
        cursor.selectSentence(cursor.sentence() + 1);
        playCurrent();
        return;
    }
    if (completeReadTask_)
        completeReadTask_();
    const auto stopOnPage = [this, &cursor] {
        cursor.selectSentence(-1);
        setStopped();
    };
    switch (state_.loopSelectId) {
    case kLoopSentence:
        playCurrent();
        return;
    case kLoopPage:
        cursor.selectSentence(0);
        playCurrent();
        return;
    case kLoopRandom:
        if (lastPage)
            stopOnPage();
        else
            selectPage(randomPage_(pageCount, page));
        return;
    case kLoopUnit:
        // A one-page unit is replayed directly, because selectPage(0) returns early for a loaded
        // page that is already shown.
        if (!lastPage)
            selectPage(page + 1);
        else if (pageCount == 1) {
            cursor.selectSentence(0);
            playCurrent();
        } else
            selectPage(0);
        return;
    case kLoopBook:
        if (!lastPage) {
            selectPage(page + 1);
            return;
        }
        stopOnPage();
        // The move to the next unit runs under the finished sentence's task, so a play or page
        // change made meanwhile replaces it.
        if (current_) {
            QPointer<LectureTextPlaybackSession> self(this);
            [[maybe_unused]] auto advancing = platform::runAndReport(runAdvanceUnit(*current_), [self](std::exception_ptr failure) {
                if (self)
                    self->report(std::move(failure));
            });
        }
        return;
    default:
        stopOnPage();
        return;
    }
}

QCoro::Task<void> LectureTextPlaybackSession::runAdvanceUnit(AudioTask task)
{
    QPointer<LectureTextPlaybackSession> self(this);
    // The callback is copied so that the lambda does not reach into the player, which may be gone
    // while the unit loads.
    const AdvanceUnit advance = advanceUnit_;
    auto advancing = task.resolve([advance] { return advance(); });
    const std::optional<Content> content = co_await std::move(advancing);
    if (!self || disposed_ || !content)
        co_return;
    // The reset puts the cursor on page 0 of the new unit; playFirstSentence then does nothing if
    // that page has no sentences.
    configure(*content, true);
    playFirstSentence();
}

// Holds its own reference to the session and uses no member after the first wait, so it can finish
// without the player.
QCoro::Task<void> LectureTextPlaybackSession::seekAndPause()
{
    const auto session = session_;
    auto seeking = session->seek(platform::Millis(0));
    co_await std::move(seeking);
    auto pausing = session->pause();
    co_await std::move(pausing);
}

void LectureTextPlaybackSession::clickSentence(int index)
{
    if (disposed_)
        return;
    const SentenceList *sentences = cursorSentences();
    if (!sentences || index < 0 || index >= int(sentences->size()))
        return;
    tapped_ = true;
    selection().selectSentence(index);
    playCurrent();
}

// Does not wrap or change page: at the last sentence, or with none selected, nothing happens. When
// not playing, the stop drops a paused state, so the new sentence will start from its beginning.
void LectureTextPlaybackSession::next()
{
    if (disposed_)
        return;
    const SentenceList *sentences = cursorSentences();
    const int index = selection().sentence();
    if (!sentences || index < 0 || index >= int(sentences->size()) - 1)
        return;
    selection().selectSentence(index + 1);
    if (state_.isPlaying)
        playCurrent();
    else
        stopAudio();
}

void LectureTextPlaybackSession::previous()
{
    if (disposed_)
        return;
    const int index = selection().sentence();
    if (index <= 0)
        return;
    selection().selectSentence(index - 1);
    if (state_.isPlaying)
        playCurrent();
    else
        stopAudio();
}

// Choosing the shown page again does nothing once it has sentences, but an empty one is loaded
// anew, which allows a retry after a failed load.
void LectureTextPlaybackSession::selectPage(int index)
{
    if (disposed_ || index < 0 || index >= int(pages_.size()))
        return;
    if (index == selection().page() && !pages_[size_t(index)].empty())
        return;
    auto stopping = stopInternally(session_);
    AudioTask task = tasks_->begin();
    current_ = task;
    resumePositionSyncSafe();
    QPointer<LectureTextPlaybackSession> self(this);
    [[maybe_unused]] auto changing =
        platform::runAndReport(runSelectPage(std::move(task), std::move(stopping), index),
                               [self](std::exception_ptr failure) {
                                   if (self)
                                       self->report(std::move(failure));
                               });
}

QCoro::Task<void> LectureTextPlaybackSession::runSelectPage(AudioTask task, QCoro::Task<void> stopping, int index)
{
    QPointer<LectureTextPlaybackSession> self(this);
    auto stopped = task.token()->guard(std::move(stopping));
    co_await std::move(stopped);
    if (!self || disposed_)
        co_return;
    // The cursor moves only after the old audio has stopped, so until then it still points at the
    // old sentence.
    selection().selectPage(index);
    setStopped();
    if (pages_[size_t(index)].empty()) {
        const LoadPage load = loadPage_;
        auto loading = task.resolve([load, index] { return load(index); });
        const std::optional<Content> content = co_await std::move(loading);
        if (!self || disposed_ || !content)
            co_return;
        // Stored directly, since configure would send the cursor back to page 0 if the ids differ.
        pageIds_ = content->pageIds;
        pages_ = content->pages;
    }
    // The loaded content replaces all pages and may hold fewer than before.
    if (index >= int(pages_.size()))
        co_return;
    const int count = int(pages_[size_t(index)].size());
    selection().setSentenceCount(count);
    if (count > 0) {
        selection().selectSentence(0);
        playCurrent();
    }
}

// The cancel comes before the state check, so a page still loading is given up even while the
// player counts as stopped.
void LectureTextPlaybackSession::pause()
{
    if (disposed_)
        return;
    tasks_->cancel();
    if (!state_.isPlaying && !state_.isPaused)
        return;
    resumePositionSyncSafe();
    LectureTextPlaybackState next = state_;
    next.isPlaying = false;
    next.isPaused = true;
    setState(next);
    [[maybe_unused]] auto pausing = session_->pause();
}

// Keeps the selected sentence but not the place in it; a later togglePlay starts that sentence
// from its beginning.
void LectureTextPlaybackSession::stopAudio()
{
    if (disposed_)
        return;
    tapped_ = false;
    tasks_->cancel();
    resumePositionSyncSafe();
    selection().selectWord(-1);
    setStopped();
    [[maybe_unused]] auto stopping = stopInternally(session_);
}

void LectureTextPlaybackSession::setSpeedIndex(int index)
{
    if (disposed_ || index < 0 || index >= kSpeedCount || index == state_.speedIndex)
        return;
    LectureTextPlaybackState next = state_;
    next.speedIndex = index;
    setState(next);
    // The speed is fixed in the request when a play begins, so the sentence is started again from
    // its beginning, even if it was paused.
    if (state_.isPlaying || state_.isPaused)
        playCurrent();
}

// The range check relies on kLoopBook (1) being the lowest id and kLoopPage (5) the highest.
// Nothing restarts; onSentenceEnd reads the new mode at the next sentence end.
void LectureTextPlaybackSession::setLoopSelectId(int id)
{
    if (disposed_ || id < kLoopBook || id > kLoopPage || id == state_.loopSelectId)
        return;
    LectureTextPlaybackState next = state_;
    next.loopSelectId = id;
    setState(next);
}

// The session is already being stopped by someone else, so only the player's own task, cursor and
// state are brought in line.
void LectureTextPlaybackSession::onStoppedFromOutside()
{
    if (disposed_ || isStoppingInternally())
        return;
    tasks_->cancel();
    resumePositionSyncSafe();
    selection().selectWord(-1);
    setStopped();
}

// May be called early by the owner and again by the destructor. The flag is set first so that
// callbacks return at once, and the stop listener is removed before the final stopPlayback so that
// this stop is not reported back.
void LectureTextPlaybackSession::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    tasks_->dispose();
    resumePositionSyncSafe();
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    disconnect(positions_);
    disconnect(processing_);
    session_->stopPlayback();
}

} // namespace movra::features::sentence

#include "moc_lecture_text_playback_session.cpp"
