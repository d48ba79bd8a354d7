#include "features/sentence/reading/presentation/course_text_reading_session.h"

#include "features/sentence/data/named_worker.h"
#include "features/sentence/data/sentence_convert.h"

#include "shared/models/sentence_word_merge.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/audio/word_highlight_matcher.h"
#include "vanto_audio/src/scope/play_end_action.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace movra::features::sentence {

using shared::SentenceTextWordBean;
using shared::UnitSentenceInfoBean;
using vanto_audio::AudioProcessingState;
using vanto_audio::AudioTask;
using vanto_audio::PlayEndAction;

namespace {

// Only what the listen tab draws of a word; timing and grammar colour come
// from the merges.
SentenceTextWordBean courseTextWordItem(const SentenceTextWordBean &word)
{
    SentenceTextWordBean item;
    item.phoneList = word.phoneList;
    item.underLine = word.underLine;
    item.wordScore = word.wordScore;
    item.words = word.words;
    item.wordsColor = word.wordsColor;
    return item;
}

BookCatalogueSentenceBean courseTextSentence(const UnitSentenceInfoBean &sentence)
{
    std::vector<SentenceTextWordBean> words;
    for (const auto &word : unitSentenceWords(sentence))
        words.push_back(courseTextWordItem(word));
    words = shared::mergeGrammarBackground(words, sentence.grammarList);
    words = shared::mergeWordsTimeData(sentence.sentenceWordsTimeData.value_or(std::vector<shared::SentenceVoiceBean>{}),
                                       words);
    BookCatalogueSentenceBean out;
    out.imgUrl = sentence.imgUrl;
    out.sentenceCn = sentence.nameCn;
    out.sentenceEn = sentence.nameEn;
    out.sentenceId = sentence.sentenceId;
    out.sentenceWordsTime = sentence.sentenceWordsTime;
    out.sentenceWordsTimeData = sentence.sentenceWordsTimeData;
    out.startMillisecond = sentence.startMillisecond;
    out.startTime = sentence.startTime;
    out.grammarList = sentence.grammarList.value_or(std::vector<shared::UnitSentenceGrammarInfoBean>{});
    out.textList = std::move(words);
    return out;
}

} // namespace

CourseTextReadingTabState CourseTextReadingLoader::buildState(const std::vector<UnitPageAllInfoBean> &pages,
                                                              const QString &unitName)
{
    CourseTextReadingTabState state;
    for (const auto &page : pages) {
        const auto &list = page.sentenceDigWordsList && !page.sentenceDigWordsList->empty()
                               ? page.sentenceDigWordsList
                               : page.sentenceList;
        if (!list)
            continue;
        for (size_t j = 0; j < list->size(); ++j) {
            const auto &sentence = (*list)[j];
            state.sentences.push_back(courseTextSentence(sentence));
            const QString voice = sentence.voiceUsUrl.value_or(QString());
            state.sentenceVoiceUrls << voice;
            const QString title = page.pageName.value_or(QString());
            state.pageTitles << (j == 0 ? title : QString());
            if (!voice.isEmpty())
                state.useSentenceAudio = true;
        }
    }
    state.unitName = unitName;
    return state;
}

QCoro::Task<CourseTextReadingTabState> CourseTextReadingLoader::load(std::vector<UnitPageAllInfoBean> pages,
                                                                     QString unitName)
{
    std::function<CourseTextReadingTabState()> work = [pages = std::move(pages), unitName = std::move(unitName)] {
        return buildState(pages, unitName);
    };
    co_return co_await runOnNamedWorker(QString::fromLatin1(kPrepareWorker), std::move(work));
}

CourseTextReadingSession::CourseTextReadingSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                   ChapterChange onChapterChange, QString unitName, Pages pages,
                                                   QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_)),
      onChapterChange_(std::move(onChapterChange)), pages_(std::move(pages)), unitName_(std::move(unitName))
{
    QPointer<CourseTextReadingSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onSessionStopped();
    });
    positions_ = connect(session_.get(), &vanto_audio::AudioSession::positionReported, this,
                         [this](qint64 ms) { onPositionChanged(ms); });
    processing_ = connect(session_.get(), &vanto_audio::AudioSession::processingStateReported, this,
                          [this](AudioProcessingState processing) {
                              if (processing == AudioProcessingState::completed)
                                  onCompleted();
                          });
    [[maybe_unused]] auto loading = initialize(true);
}

CourseTextReadingSession::~CourseTextReadingSession()
{
    dispose();
}

void CourseTextReadingSession::setState(CourseTextReadingTabState next)
{
    if (next == state_)
        return;
    state_ = std::move(next);
    emit stateChanged();
}

void CourseTextReadingSession::setPlaying(bool playing)
{
    CourseTextReadingTabState next = state_;
    next.playing = playing;
    setState(std::move(next));
}

QString CourseTextReadingSession::audioUrlAt(int index) const
{
    if (!state_.useSentenceAudio || index < 0 || index >= state_.sentenceVoiceUrls.size())
        return {};
    return state_.sentenceVoiceUrls.at(index);
}

// ---- loading ------------------------------------------------------------------

QCoro::Task<void> CourseTextReadingSession::initialize(bool allowAutoPlay)
{
    if (disposed_)
        co_return;
    const auto generation = gate_.begin();
    std::optional<AudioTask> autoplay;
    if (allowAutoPlay)
        autoplay = tasks_->begin();
    status_.setLoading();
    co_await loadInto(generation, std::move(autoplay), true);
}

QCoro::Task<void> CourseTextReadingSession::updateContent(Pages pages, QString unitName)
{
    if (disposed_ || (pages == pages_ && unitName == unitName_))
        co_return;
    const auto generation = gate_.begin();
    std::optional<AudioTask> prepared = std::move(preparedTask_);
    preparedTask_.reset();
    tapped_.reset();
    if (!prepared)
        [[maybe_unused]] auto stopping = stopInternally(session_);
    pages_ = std::move(pages);
    unitName_ = std::move(unitName);
    status_.setLoading();
    co_await loadInto(generation, std::move(prepared), false);
}

QCoro::Task<void> CourseTextReadingSession::loadInto(platform::RequestGate::Token generation,
                                                     std::optional<AudioTask> task, bool readStoredSettings)
{
    QPointer<CourseTextReadingSession> self(this);
    try {
        CourseTextReadingTabState loaded = co_await CourseTextReadingLoader::load(pages_, unitName_);
        if (!self || disposed_ || !gate_.isCurrent(generation))
            co_return;
        if (readStoredSettings && !settingsTouched_) {
            const ReadingSettingData stored = ReadingSettingData::load();
            loaded.coverIndex = stored.coverIndex;
            loaded.speed = stored.speed;
            loaded.loopSelectId = stored.loopSelectId;
        } else {
            loaded.coverIndex = state_.coverIndex;
            loaded.speed = state_.speed;
            loaded.loopSelectId = state_.loopSelectId;
        }
        const int count = int(loaded.sentences.size());
        setState(std::move(loaded));
        selection().selectPage(0);
        selection().selectSentence(0);
        selection().setSentenceCount(count);
        status_.setLoaded();
        if (task && task->isActive())
            [[maybe_unused]] auto waiting = runInitialPlay(std::move(*task));
    } catch (const std::exception &error) {
        if (self && !disposed_ && gate_.isCurrent(generation))
            status_.setFailed(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> CourseTextReadingSession::runInitialPlay(AudioTask task)
{
    QPointer<CourseTextReadingSession> self(this);
    try {
        co_await task.delay(platform::Millis(kInitialPlayDelayMs));
    } catch (const vanto_audio::AudioTaskCancelled &) {
        co_return;
    }
    if (self && !disposed_ && !state_.playing && !state_.sentences.empty())
        co_await play();
}

QCoro::Task<void> CourseTextReadingSession::retryContent()
{
    QPointer<CourseTextReadingSession> self(this);
    co_await pause();
    if (self)
        co_await initialize(false);
}

// ---- playing ------------------------------------------------------------------

QCoro::Task<void> CourseTextReadingSession::play()
{
    if (disposed_ || !status_.isLoaded() || state_.sentences.empty())
        co_return;
    const int count = int(state_.sentences.size());
    const int index = std::clamp(selection().sentence(), 0, count - 1);
    const QString url = audioUrlAt(index);
    if (url.isEmpty()) {
        // Reached in sequence: the player stops on the silent sentence
        // instead of playing nothing while it says it plays.
        if (state_.playing) {
            tasks_->cancel();
            tapped_.reset();
            selection().selectWord(-1);
            setPlaying(false);
        }
        co_return;
    }
    if (index != selection().sentence())
        selection().selectSentence(index);

    auto stopping = stopInternally(session_);
    AudioTask task = tasks_->begin();
    playTask_ = task;
    if (!task.isActive())
        co_return;
    setPlaying(true);
    selection().suspendPositionSync();
    co_await runPlay(std::move(task), std::move(stopping), url);
}

QCoro::Task<void> CourseTextReadingSession::runPlay(AudioTask task, QCoro::Task<void> stopping, QString url)
{
    QPointer<CourseTextReadingSession> self(this);
    bool failed = false;
    try {
        co_await task.token()->guard(std::move(stopping));
        if (!self)
            co_return;
        vanto_audio::AudioRequest request;
        request.source = vanto_audio::UrlAudioSource{url};
        request.purpose = vanto_audio::AudioPurpose::sentence;
        request.speed = state_.speed;
        request.loop = false;
        auto starting = task.start(std::move(request));
        if (self && !disposed_)
            resumePositionSyncSafe();
        co_await std::move(starting);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed && !disposed_ && playTask_ && playTask_->token() == task.token())
        setPlaying(false);
    resumePositionSyncSafe();
}

QCoro::Task<void> CourseTextReadingSession::pause()
{
    if (disposed_)
        co_return;
    tapped_.reset();
    tasks_->cancel();
    preparedTask_.reset();
    selection().selectWord(-1);
    setPlaying(false);
    co_await stopInternally(session_);
}

void CourseTextReadingSession::onSessionStopped()
{
    if (disposed_ || isStoppingInternally())
        return;
    tasks_->cancel();
    preparedTask_.reset();
    resumePositionSyncSafe();
    setPlaying(false);
}

void CourseTextReadingSession::prepareContentPlayback()
{
    if (disposed_)
        return;
    tapped_.reset();
    [[maybe_unused]] auto stopping = stopInternally(session_);
    preparedTask_ = tasks_->begin();
}

// ---- position and end ---------------------------------------------------------

void CourseTextReadingSession::onPositionChanged(qint64 positionMs)
{
    if (disposed_ || !state_.playing)
        return;
    const qint64 seconds = std::llround(double(positionMs) / 1000.0);
    if (seconds != state_.currentTime) {
        CourseTextReadingTabState next = state_;
        next.currentTime = seconds;
        setState(std::move(next));
    }
    const int index = selection().sentence();
    if (index < 0 || index >= int(state_.sentences.size()))
        return;
    static const std::vector<SentenceTextWordBean> none;
    const auto &textList = state_.sentences[size_t(index)].textList;
    const std::function<std::optional<double>(const SentenceTextWordBean &)> beginOf =
        [](const SentenceTextWordBean &word) -> std::optional<double> {
        if (!word.beginTime || vanto_audio::isPunctuation(word.words.value_or(QString())))
            return std::nullopt;
        return double(*word.beginTime);
    };
    const std::function<std::optional<double>(const SentenceTextWordBean &)> endOf =
        [](const SentenceTextWordBean &word) -> std::optional<double> {
        if (!word.endTime || vanto_audio::isPunctuation(word.words.value_or(QString())))
            return std::nullopt;
        return double(*word.endTime);
    };
    selection().syncPositionFrame<SentenceTextWordBean>(beginOf, endOf, index, double(positionMs),
                                                        textList ? *textList : none, true, false);
}

void CourseTextReadingSession::onCompleted()
{
    if (disposed_ || !state_.playing)
        return;
    const int index = selection().sentence();
    if (tapped_ && *tapped_ == index) {
        finishTappedSentence();
        return;
    }
    selection().selectWord(-1);
    const PlayEndAction action = vanto_audio::resolvePlayEndAction(state_.loopSelectId);
    if (action == PlayEndAction::replayCurrentSentence) {
        [[maybe_unused]] auto replaying = play();
        return;
    }
    const int last = int(state_.sentences.size()) - 1;
    if (index < last) {
        scheduleNextSentence(index + 1);
        return;
    }
    if (action == PlayEndAction::restartFromFirst) {
        scheduleNextSentence(0);
        return;
    }
    setPlaying(false);
    if (action == PlayEndAction::requestChapterChange && onChapterChange_)
        onChapterChange_(state_.loopSelectId);
}

void CourseTextReadingSession::scheduleNextSentence(int index)
{
    const qint64 waitMs = std::isfinite(interval_) && interval_ > 0 ? std::llround(interval_ * 1000) : 0;
    if (waitMs == 0 || !playTask_) {
        [[maybe_unused]] auto selecting = selectSentence(index);
        return;
    }
    [[maybe_unused]] auto waiting = runNextSentence(*playTask_, index, waitMs);
}

QCoro::Task<void> CourseTextReadingSession::runNextSentence(AudioTask task, int index, qint64 waitMs)
{
    QPointer<CourseTextReadingSession> self(this);
    try {
        co_await task.delay(platform::Millis(waitMs));
    } catch (const vanto_audio::AudioTaskCancelled &) {
        co_return;
    }
    if (self && !disposed_ && state_.playing)
        co_await selectSentence(index);
}

void CourseTextReadingSession::finishTappedSentence()
{
    tapped_.reset();
    tasks_->cancel();
    selection().selectWord(-1);
    setPlaying(false);
    [[maybe_unused]] auto pausing = session_->pause();
}

// ---- sentences ----------------------------------------------------------------

QCoro::Task<void> CourseTextReadingSession::selectSentence(int index, bool reveal)
{
    if (disposed_ || index < 0 || index >= int(state_.sentences.size()))
        co_return;
    if (tapped_ && *tapped_ != index)
        tapped_.reset();
    selection().selectSentence(index);
    CourseTextReadingTabState next = state_;
    next.currentTime = std::max<qint64>(0, state_.sentences[size_t(index)].startMillisecond.value_or(0)) / 1000;
    if (reveal && next.coverIndex != 0)
        next.revealedSentenceIndices.insert(index);
    setState(std::move(next));
    co_await play();
}

QCoro::Task<void> CourseTextReadingSession::playTappedSentence(int index)
{
    if (disposed_ || index < 0 || index >= int(state_.sentences.size()) || audioUrlAt(index).trimmed().isEmpty())
        co_return;
    tapped_ = index;
    co_await selectSentence(index, true);
}

QCoro::Task<void> CourseTextReadingSession::nextSentence()
{
    if (disposed_)
        co_return;
    if (selection().sentence() < int(state_.sentences.size()) - 1)
        co_await selectSentence(selection().sentence() + 1);
    else
        co_await pause();
}

QCoro::Task<void> CourseTextReadingSession::previousSentence()
{
    if (disposed_ || selection().sentence() <= 0)
        co_return;
    co_await selectSentence(selection().sentence() - 1);
}

// ---- settings -----------------------------------------------------------------

QCoro::Task<void> CourseTextReadingSession::changeSpeed(double speed)
{
    if (disposed_ || speed == state_.speed)
        co_return;
    settingsTouched_ = true;
    CourseTextReadingTabState next = state_;
    next.speed = speed;
    setState(std::move(next));
    saveReadingPlayerSetting(std::nullopt, speed, std::nullopt);
    if (state_.playing)
        co_await session_->setSpeed(speed);
}

void CourseTextReadingSession::changeLoop(int loopSelectId)
{
    if (disposed_ || loopSelectId == state_.loopSelectId)
        return;
    settingsTouched_ = true;
    CourseTextReadingTabState next = state_;
    next.loopSelectId = loopSelectId;
    setState(std::move(next));
    saveReadingPlayerSetting(std::nullopt, std::nullopt, loopSelectId);
}

void CourseTextReadingSession::changeCover(int coverIndex)
{
    if (disposed_ || (coverIndex == state_.coverIndex && state_.revealedSentenceIndices.isEmpty()))
        return;
    settingsTouched_ = true;
    CourseTextReadingTabState next = state_;
    next.coverIndex = coverIndex;
    next.revealedSentenceIndices.clear();
    setState(std::move(next));
    saveReadingPlayerSetting(coverIndex, std::nullopt, std::nullopt);
}

QCoro::Task<void> CourseTextReadingSession::toggleGrammar()
{
    if (disposed_)
        co_return;
    const bool wasPlaying = state_.playing;
    CourseTextReadingTabState next = state_;
    next.showGrammar = !next.showGrammar;
    setState(std::move(next));
    if (wasPlaying)
        co_await pause();
}

// ---- disposal -----------------------------------------------------------------

void CourseTextReadingSession::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    gate_.invalidate();
    preparedTask_.reset();
    playTask_.reset();
    tasks_->dispose();
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    disconnect(positions_);
    disconnect(processing_);
    session_->stopPlayback();
    resumePositionSyncSafe();
}

} // namespace movra::features::sentence

#include "moc_course_text_reading_session.cpp"
