/*
 * Binds a reading test to QML: the route's query becomes controller parameters, and the
 * controller's state becomes readable properties. Completing the component parses the query and
 * subscribes; each value received is copied into shown_, and a change of the current word starts
 * an activation in the voice session, which is built on first use. Calls from QML go the other
 * way, to the controller for moves and to the voice session for sound. A scored recording returns
 * through a callback that hands it to the controller. Once closing_ is set, no controller is given
 * out and no new voice session is built.
 */
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_page.h"

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_controller.h"
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_voice_session.h"

#include "platform/state/engine_container.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_voice_state.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/logger/log_failure_report.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include "platform/async/run_and_report.h"
#include "platform/state/container.h"

#include <utility>

namespace movra::features::wordbook::word_pronunciation_assessment {

namespace {

void logAssessmentPageFailure(const char *where, const std::exception_ptr &failure)
{
    core::AppLog::debug(QStringLiteral("WordPronunciationAssessmentPage.%1 失败: ").arg(QLatin1String(where))
                        + core::errorText(failure));
}

// The current word's index (clamped) and id (0 without one).
std::optional<std::pair<int, qint64>> assessmentWordKeyOf(const WordPronunciationAssessmentState &state)
{
    // currentObj() points into state.list, so subtracting the list's start gives the clamped
    // index, not the raw currentIndex: with 3 words and a currentIndex of 9 the key holds 2.
    const UserBookWordsStudyItemBean *word = state.currentObj();
    if (!word)
        return std::nullopt;
    const auto index = static_cast<int>(word - state.list.data());
    return std::pair<int, qint64>(index, word->autoId.value_or(0));
}

} // namespace

// audio_ is made here and never replaced, which is why setItem() and voice() use it without a null
// check.
WordPronunciationAssessmentPage::WordPronunciationAssessmentPage(QObject *parent)
    : QObject(parent), audio_(std::make_unique<vanto_audio::AudioSessionHost>())
{
}

WordPronunciationAssessmentPage::~WordPronunciationAssessmentPage()
{
    // Flows that resume from here on see the page gone.
    closing_ = true;
    // The order matters: the subscription goes first so that no state can start another
    // activation, then the voice session, and the audio host last because the voice session plays
    // through a session taken from it.
    subscription_ = {};
    if (voice_) {
        // Cut before dispose() so that nothing the voice session still signals reaches a page that
        // is being destroyed.
        voice_->disconnect(this);
        voice_->dispose();
    }
    voice_.reset();
    if (audio_)
        audio_->dispose();
}

QCoro::Task<void> WordPronunciationAssessmentPage::push(platform::Router &router,
                                                        const router::WordPronunciationAssessmentParams &params)
{
    auto pushing = params.push(router);
    co_await std::move(pushing);
}

void WordPronunciationAssessmentPage::setContainer(platform::Container *container)
{
    // The container is not owned. Before componentComplete() there are no params_, so watch()
    // subscribes to nothing yet; afterwards this moves the subscription to the new container.
    container_ = container;
    watch();
}

void WordPronunciationAssessmentPage::setAudioSession(std::shared_ptr<vanto_audio::AudioSession> session)
{
    // Read just when voice() builds its session, so a session set after that changes nothing.
    givenSession_ = std::move(session);
}

void WordPronunciationAssessmentPage::setEvaluator(
    std::function<QCoro::Task<std::optional<shared::VoiceEvaluationBean>>(QString, QString, qint64)> evaluate)
{
    // Looked up on each evaluation, so unlike the audio session it can be replaced while a voice
    // session exists.
    givenEvaluator_ = std::move(evaluate);
}

void WordPronunciationAssessmentPage::setQuery(const QVariantMap &query)
{
    if (query_ == query)
        return;
    // Only stored here. The parameters are taken from it in componentComplete(), so a later query
    // leaves the running test as it is.
    query_ = query;
    emit queryChanged();
}

void WordPronunciationAssessmentPage::setItem(QQuickItem *item)
{
    if (item_ == item)
        return;
    item_ = item;
    audio_->setItem(item);
    emit itemChanged();
}

QString WordPronunciationAssessmentPage::body() const
{
    // Without a state the page is either failed or still waiting; a query that could not be parsed
    // also ends here, as a skeleton.
    if (!shown_)
        return failed_ ? QStringLiteral("failed") : QStringLiteral("skeleton");
    // Checked before the list, so a load shows the skeleton even while words from before are still
    // in the state.
    if (shown_->loading)
        return QStringLiteral("skeleton");
    // An error message matters to the view just when there are no words; with words present the
    // content stays up.
    if (shown_->list.empty())
        return shown_->errorMessage ? QStringLiteral("error") : QStringLiteral("empty");
    return QStringLiteral("content");
}

QString WordPronunciationAssessmentPage::errorMessage() const
{
    // Two sources: the provider's own error when no state was ever built, otherwise the message
    // carried inside the state.
    if (!shown_)
        return failure_;
    return shown_->errorMessage.value_or(QString());
}

QVariantList WordPronunciationAssessmentPage::leftNavList() const
{
    QVariantList items;
    if (!shown_)
        return items;
    for (const SpellLeftNavItem &item : shown_->leftNavList)
        items.append(QVariantMap{{QStringLiteral("name"), item.name}, {QStringLiteral("id"), item.id}});
    return items;
}

QVariantMap WordPronunciationAssessmentPage::word() const
{
    const UserBookWordsStudyItemBean *word = shown_ ? shown_->currentObj() : nullptr;
    // Without a word the map holds nothing but "present", so a reader has to check that key before
    // the others.
    if (!word)
        return {{QStringLiteral("present"), false}};
    return {{QStringLiteral("present"), true},
            {QStringLiteral("id"), word->autoId.value_or(0)},
            {QStringLiteral("name"), word->name.value_or(QString())},
            {QStringLiteral("letter"), word->letterEn.value_or(QString())},
            {QStringLiteral("chinese"), word->chinese.value_or(QStringList())}};
}

bool WordPronunciationAssessmentPage::recording() const
{
    return voice_ && voice_->value().recording;
}

bool WordPronunciationAssessmentPage::evaluating() const
{
    return voice_ && voice_->value().evaluating;
}

bool WordPronunciationAssessmentPage::hasRecording() const
{
    return voice_ && voice_->value().hasRecording();
}

int WordPronunciationAssessmentPage::score() const
{
    // -1 stands both for no voice session and for a word without a result, as 0 is a possible
    // score.
    return voice_ ? voice_->value().score : -1;
}

double WordPronunciationAssessmentPage::rate() const
{
    return voice_ ? voice_->value().rate : 0.0;
}

QVariantList WordPronunciationAssessmentPage::textScoreList() const
{
    QVariantList list;
    if (!voice_ || !voice_->value().textScoreList)
        return list;
    for (const shared::VoiceEvaluationWordBean &word : *voice_->value().textScoreList)
        list.append(word.toVariantMap());
    return list;
}

int WordPronunciationAssessmentPage::playbackMark() const
{
    if (!voice_)
        return -1;
    return wordLearningVoicePlaybackMark(wordLearningVoicePlaybackOf(voice_->value().playback));
}

bool WordPronunciationAssessmentPage::playingWord() const
{
    return voice_ && voice_->value().playback == vanto_audio::PronunciationPlayback::word;
}

platform::Container *WordPronunciationAssessmentPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

WordPronunciationAssessmentController *WordPronunciationAssessmentPage::controller() const
{
    platform::Container *scope = container();
    // An active subscription is required, so calls made before watch() has subscribed, or after
    // the page starts closing, find no controller and do nothing.
    if (closing_ || !scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(wordPronunciationAssessmentControllerProvider(*params_).notifier());
}

WordPronunciationAssessmentVoiceSession *WordPronunciationAssessmentPage::voice()
{
    // Returns the existing session or, when closing or with a disposed host, possibly null.
    // Callers must test the pointer each time.
    if (voice_ || closing_ || audio_->isDisposed())
        return voice_.get();
    std::shared_ptr<vanto_audio::AudioSession> session = givenSession_;
    try {
        // A failure here is logged and ends in a null return. voice_ stays empty, so the next call
        // tries again.
        if (!session)
            session = audio_->audioSession();
    } catch (...) {
        logAssessmentPageFailure("voice", std::current_exception());
    }
    if (!session)
        return nullptr;
    // The callbacks are kept by the voice session and can run after an await, so they hold the
    // page weakly and test it before each use.
    QPointer<WordPronunciationAssessmentPage> self(this);
    auto evaluator = [self](QString path, QString word,
                            qint64 id) -> QCoro::Task<std::optional<shared::VoiceEvaluationBean>> {
        // The captured self belongs to the lambda object and not to the coroutine's frame, so it
        // is read before the first suspension and not after it.
        if (self && self->givenEvaluator_) {
            // The copy lives in the coroutine's frame, so the function stays alive during its task
            // even if setEvaluator() replaces it.
            auto given = self->givenEvaluator_;
            auto asking = given(std::move(path), std::move(word), id);
            co_return co_await std::move(asking);
        }
        WordPronunciationAssessmentController *assessment = self ? self->controller() : nullptr;
        if (!assessment)
            co_return std::nullopt;
        auto evaluating = assessment->evaluateAudio(std::move(path), std::move(word), id);
        co_return co_await std::move(evaluating);
    };
    // The id is the word that was recorded, passed along so that the result is filed under it
    // whatever the controller's current word is.
    auto onResult = [self](qint64 id, WordPronunciationAssessmentResult result) {
        if (WordPronunciationAssessmentController *assessment = self ? self->controller() : nullptr)
            assessment->saveTestResult(id, std::move(result));
    };
    voice_ = std::make_unique<WordPronunciationAssessmentVoiceSession>(std::move(session), std::move(evaluator),
                                                                       std::move(onResult));
    // One signal stands for every voice property, so any change in the voice state makes QML read
    // them all again.
    connect(voice_.get(), &WordPronunciationAssessmentVoiceSession::stateChanged, this,
            &WordPronunciationAssessmentPage::voiceChanged);
    return voice_.get();
}

void WordPronunciationAssessmentPage::componentComplete()
{
    platform::QueryParameters query;
    // Values are turned into text because the route's parser reads text: a number 7 is passed on
    // as "7".
    for (auto it = query_.cbegin(); it != query_.cend(); ++it)
        query.insert(it.key(), it.value().toString());
    try {
        params_ = router::WordPronunciationAssessmentParams::fromQuery(query);
    } catch (const std::exception &) {
        // The route read the same query before it made the page.
        params_.reset();
    }
    emit queryChanged();
    watch();
}

void WordPronunciationAssessmentPage::watch()
{
    // Dropped before anything else, so an early return below leaves the page unsubscribed while
    // shown_ keeps its last value.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope || !params_ || closing_)
        return;
    subscription_ = scope->listen(
        wordPronunciationAssessmentControllerProvider(*params_),
        [this](const platform::AsyncValue<WordPronunciationAssessmentState> &) { onReadingStateChanged(); });
    // Takes over the current value at once instead of waiting for the next change. A callback that
    // came before the assignment above would have found subscription_ inactive and returned.
    onReadingStateChanged();
}

void WordPronunciationAssessmentPage::onReadingStateChanged()
{
    if (!subscription_.isActive() || closing_)
        return;
    // Read from the subscription and not from the listener's argument, so the listener and the
    // direct call in watch() share this path.
    const auto &value = subscription_.read();
    const WordPronunciationAssessmentState *data = value.valueOrNull();
    shown_ = data ? std::optional(*data) : std::nullopt;
    // Failed means an error with no data and no load under way; a build that is running again
    // therefore shows the skeleton and not the old error.
    failed_ = !data && value.hasError() && !value.isLoading();
    failure_ = failed_ ? core::userFacingErrorMessage(value.error()) : QString();
    emit stateChanged();

    if (!data || data->loading) {
        // Forgetting the key makes the same word count as new after the load. With (0, 42) before
        // and after a refresh, the word is activated again; had the key been kept, the cleared
        // voice session would stay empty.
        activeWord_.reset();
        if (voice_)
            platform::runAndReport(voice_->clear());
        return;
    }
    const auto key = assessmentWordKeyOf(*data);
    // The index is part of the key, so one word at two positions is activated at each: (2, 15) to
    // (3, 15) is a change. A state that differs just in its test results keeps the key and does
    // not replay the word.
    if (key && key != activeWord_) {
        activeWord_ = key;
        platform::runAndReport(activateWord(*key),
                               core::logFailureAs(QStringLiteral("WordPronunciationAssessmentPage.activateWord")));
    }
}

QCoro::Task<void> WordPronunciationAssessmentPage::activateWord(std::pair<int, qint64> key)
{
    // The key must still be the active one, or an outdated activation would load another word's
    // sound and result.
    if (closing_ || activeWord_ != key || !shown_)
        co_return;
    WordPronunciationAssessmentVoiceSession *session = voice();
    if (!session)
        co_return;
    const UserBookWordsStudyItemBean *word = shown_->currentObj();
    if (!word) {
        auto clearing = session->clear();
        co_await std::move(clearing);
        co_return;
    }
    // A word without an autoId has id 0 here. It can be played, but submitRecording() in the voice
    // session refuses ids that are not positive.
    auto activating = session->activateWord(shown_->resultOf(key.second), wordAudioUrl(), word->name.value_or(QString()),
                                            key.second);
    co_await std::move(activating);
}

QString WordPronunciationAssessmentPage::wordAudioUrl() const
{
    const UserBookWordsStudyItemBean *word = shown_ ? shown_->currentObj() : nullptr;
    platform::Container *scope = container();
    if (!word || !scope)
        return {};
    // Chosen at activation: a change of audio type takes effect with the next word activated. An
    // empty URL makes playWord() and playStandard() do nothing.
    return selectVoice(scope->read(wordAudioTypeControllerProvider), word->voiceEn, word->voice);
}

void WordPronunciationAssessmentPage::previous()
{
    // The move itself touches no sound. The controller's new state comes back through the
    // subscription, and onReadingStateChanged() activates the word.
    if (WordPronunciationAssessmentController *assessment = controller())
        assessment->previous();
}

void WordPronunciationAssessmentPage::next()
{
    if (WordPronunciationAssessmentController *assessment = controller())
        assessment->next();
}

void WordPronunciationAssessmentPage::toCurrentWord(int index)
{
    if (WordPronunciationAssessmentController *assessment = controller())
        assessment->toCurrentWord(index);
}

void WordPronunciationAssessmentPage::retry()
{
    if (WordPronunciationAssessmentController *assessment = controller())
        platform::runAndReport(assessment->refresh(),
                               core::logFailureAs(QStringLiteral("WordPronunciationAssessmentPage.retry")));
}

void WordPronunciationAssessmentPage::reload()
{
    platform::Container *scope = container();
    if (!scope || !params_ || closing_)
        return;
    scope->invalidate(wordPronunciationAssessmentControllerProvider(*params_));
}

void WordPronunciationAssessmentPage::soundmarkTapped()
{
    WordPronunciationAssessmentVoiceSession *session = voice();
    // Ignored during a recording so that the word does not sound into it. playPhone() makes the
    // same check inside the voice session.
    if (session && !session->value().recording)
        platform::runAndReport(session->playWord());
}

void WordPronunciationAssessmentPage::playStandard()
{
    if (WordPronunciationAssessmentVoiceSession *session = voice())
        platform::runAndReport(session->playStandard());
}

void WordPronunciationAssessmentPage::playRecording()
{
    if (WordPronunciationAssessmentVoiceSession *session = voice())
        platform::runAndReport(session->playRecording());
}

void WordPronunciationAssessmentPage::playPhone(const QString &ipaId)
{
    if (WordPronunciationAssessmentVoiceSession *session = voice())
        platform::runAndReport(session->playPhone(ipaId));
}

void WordPronunciationAssessmentPage::recordingChanged(bool isRecording)
{
    if (WordPronunciationAssessmentVoiceSession *session = voice())
        session->recordingChanged(isRecording);
}

void WordPronunciationAssessmentPage::recordingFailed()
{
    if (WordPronunciationAssessmentVoiceSession *session = voice())
        session->recordingFailed();
}

void WordPronunciationAssessmentPage::recordingCompleted(const QString &path)
{
    platform::runAndReport(submitRecording(path),
                           core::logFailureAs(QStringLiteral("WordPronunciationAssessmentPage.submitRecording")));
}

void WordPronunciationAssessmentPage::recordingError(const QString &message)
{
    // The voice state is reset even when closing or when the message is empty; those two cases
    // just skip the toast.
    recordingFailed();
    if (!closing_ && !message.isEmpty())
        core::AppToast::show(message);
}

QCoro::Task<void> WordPronunciationAssessmentPage::submitRecording(QString path)
{
    WordPronunciationAssessmentVoiceSession *session = voice();
    if (!session)
        co_return;
    // The page can be destroyed while the evaluation runs, so afterwards self has to be tested
    // before closing_ is read.
    QPointer<WordPronunciationAssessmentPage> self(this);
    auto submitting = session->submitRecording(std::move(path));
    const auto result = co_await std::move(submitting);
    // An empty result covers a refused recording, an evaluation without an answer and a word
    // changed meanwhile; each gives the same toast.
    if (self && !self->closing_ && !result)
        core::AppToast::show(QString::fromUtf8(kScoringFailedMessage));
}

} // namespace movra::features::wordbook::word_pronunciation_assessment

#include "moc_word_pronunciation_assessment_page.cpp"
