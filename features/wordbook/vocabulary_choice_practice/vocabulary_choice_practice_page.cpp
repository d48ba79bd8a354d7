/*
 * Turns the choice-practice state held by a controller into the properties QML binds to, and runs
 * the sound and answer flows as coroutines. Once the query is parsed, watch() subscribes to the
 * provider for those parameters, and readState() copies the current record and emits the signals
 * whose values differ. Taps go the other way: selectOption() starts answer(), which asks the
 * controller for a verdict and waits for clips on one shared sound session before moving on. A
 * flow can resume after the page was destroyed, so it tests a QPointer and closing_ before it
 * touches members again.
 */
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_page.h"

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_audio_session.h"
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_controller.h"

#include "platform/state/engine_container.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/logger/log_failure_report.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include "platform/async/run_and_report.h"
#include "platform/state/container.h"

#include <utility>

namespace movra::features::wordbook::vocabulary_choice_practice {

using vanto_audio::PlayResult;
using Answer = VocabularyChoicePracticeAnswerResult;

namespace {

// In this kind the cards show option names, the first word is not sounded on arrival, and a right
// answer sounds its own word before the move instead of the next word after it.
constexpr qint64 kMeaningToWord = 2;

// Loaded with no words and no failure: the empty view.
bool choicePracticeIsEmpty(const VocabularyChoicePracticeState &state)
{
    // The record from initial() has an empty list too, but its loading flag is true, so it does
    // not count as empty.
    return !state.loading && !state.errorMessage && state.list.empty();
}

QVariantMap choicePracticeSummaryOf(const VocabularyChoicePracticeState &state)
{
    // listEmpty ignores loading and errorMessage: a failed load without words gives empty false,
    // listEmpty true and the message. An absent message and an empty one both arrive as an empty
    // string.
    return {{QStringLiteral("empty"), choicePracticeIsEmpty(state)},
            {QStringLiteral("errorMessage"), state.errorMessage.value_or(QString())},
            {QStringLiteral("listEmpty"), state.list.empty()}};
}

QVariantMap choicePracticeWordOf(const UserBookWordsStudyItemBean *word)
{
    // With no current word the map has this one key, so QML must test present before it reads the
    // others.
    if (!word)
        return {{QStringLiteral("present"), false}};
    return {{QStringLiteral("present"), true},
            {QStringLiteral("name"), word->name.value_or(QString())},
            {QStringLiteral("letter"), word->letter.value_or(QString())},
            {QStringLiteral("chinese"), word->chinese.value_or(QStringList())}};
}

void logChoicePracticeFailure(const char *where, const std::exception_ptr &failure)
{
    // The error text is joined on after arg() has run, so a percent sign in it is not taken for a
    // placeholder.
    core::AppLog::debug(QStringLiteral("VocabularyChoicePracticePage.%1 失败: ").arg(QLatin1String(where))
                        + core::errorText(failure));
}

} // namespace

VocabularyChoicePracticePage::VocabularyChoicePracticePage(QObject *parent)
    : QObject(parent), audio_(std::make_unique<vanto_audio::AudioSessionHost>())
{
}

VocabularyChoicePracticePage::~VocabularyChoicePracticePage()
{
    // Flows that resume from here on see the page gone.
    closing_ = true;
    // Released before the sounds are torn down, because the listener holds a bare this and must
    // not call readState() on a page in destruction.
    subscription_ = {};
    if (sounds_) {
        // Disconnected before dispose(), so a phase change raised while stopping does not emit
        // phaseChanged from a dying page.
        sounds_->disconnect(this);
        sounds_->dispose();
    }
    // A waiting flow holds its own shared_ptr, so the session object can outlive this reset; it
    // has been disposed by then.
    sounds_.reset();
    if (audio_)
        audio_->dispose();
}

QCoro::Task<void> VocabularyChoicePracticePage::push(platform::Router &router,
                                                     const router::VocabularyChoicePracticeParams &params)
{
    auto pushing = params.push(router);
    co_await std::move(pushing);
}

QString VocabularyChoicePracticePage::titleOf(qint64 exerciseType)
{
    switch (exerciseType) {
    case 2:
        return QStringLiteral("中文选词");
    case 3:
        return QStringLiteral("听音选义");
    case 4:
        return QStringLiteral("英文选义");
    default:
        // exerciseType() gives 0 until the parameters are parsed, so the title is empty until
        // then.
        return {};
    }
}

QVariantList VocabularyChoicePracticePage::optionRowsOf(const VocabularyChoicePracticeState &state)
{
    QVariantList rows;
    const UserBookWordsStudyItemBean *word = state.currentObj();
    if (!word)
        return rows;
    const auto &options = choiceOptionsOf(*word);
    for (std::size_t i = 0; i < options.size(); ++i) {
        const WordsExercisesResultBean &option = options[i];
        const QString text = state.exerciseType == kMeaningToWord
                                 ? option.name.value_or(QString())
                                 : option.chinese.value_or(QStringList()).join(QLatin1Char(' '));
        // With four options and marks {0, 2}, the first two rows take 0 and 2 and the last two
        // take 0 instead of reading past the end.
        const int mark = i < state.optionResults.size() ? state.optionResults[i] : 0;
        rows.append(QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("mark"), mark}});
    }
    return rows;
}

void VocabularyChoicePracticePage::setContainer(platform::Container *container)
{
    // Works before or after completion: while params_ is unset watch() returns early, and
    // componentComplete() calls it again.
    container_ = container;
    watch();
}

void VocabularyChoicePracticePage::setAudioSession(std::shared_ptr<vanto_audio::AudioSession> session)
{
    // Takes effect only before the first successful sounds() call, since sounds_ is then kept
    // until the page is destroyed.
    givenSession_ = std::move(session);
}

void VocabularyChoicePracticePage::setQuery(const QVariantMap &query)
{
    if (query_ == query)
        return;
    // Only stored and announced: params_ is built in componentComplete(), so a later change does
    // not switch the practice.
    query_ = query;
    emit queryChanged();
}

void VocabularyChoicePracticePage::setItem(QQuickItem *item)
{
    if (item_ == item)
        return;
    item_ = item;
    // The host gets the item before itemChanged goes out, so a handler that plays at once already
    // works with the new one.
    audio_->setItem(item);
    emit itemChanged();
}

int VocabularyChoicePracticePage::exerciseType() const
{
    return params_ ? static_cast<int>(params_->exerciseType) : 0;
}

int VocabularyChoicePracticePage::position() const
{
    return shown_ ? static_cast<int>(shown_->currentIndex) + 1 : 1;
}

int VocabularyChoicePracticePage::total() const
{
    return shown_ ? static_cast<int>(shown_->list.size()) : 0;
}

bool VocabularyChoicePracticePage::playingWord() const
{
    // Reads sounds_ directly, so a binding does not create a session. The word voiced after a
    // right answer has its own phase, correctWordVoice, and does not count here.
    return sounds_ && sounds_->phase() == VocabularyChoicePracticeAudioPhase::playingWord;
}

platform::Container *VocabularyChoicePracticePage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

VocabularyChoicePracticeController *VocabularyChoicePracticePage::controller() const
{
    // Gives the controller only while the page is subscribed to it; callers take null as nothing
    // to act on. The pointer is not owned, so a flow fetches it again after a wait instead of
    // keeping it.
    platform::Container *scope = container();
    if (closing_ || !scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(vocabularyChoicePracticeControllerProvider(*params_).notifier());
}

VocabularyChoicePracticeAudioSession *VocabularyChoicePracticePage::sounds()
{
    // The session is made on first need and then reused. A closing page or a disposed host makes
    // no new one, and the result is null if none existed.
    if (sounds_ || closing_ || audio_->isDisposed())
        return sounds_.get();
    std::shared_ptr<vanto_audio::AudioSession> session = givenSession_;
    try {
        // A host that throws here is logged and not passed on, so the answer flow can go on
        // without sound.
        if (!session)
            session = audio_->audioSession();
    } catch (...) {
        logChoicePracticeFailure("sounds", std::current_exception());
    }
    // Nothing is stored on this path, so the next call tries again.
    if (!session)
        return nullptr;
    sounds_ = std::make_shared<VocabularyChoicePracticeAudioSession>(std::move(session));
    connect(sounds_.get(), &VocabularyChoicePracticeAudioSession::phaseChanged, this,
            &VocabularyChoicePracticePage::phaseChanged);
    return sounds_.get();
}

void VocabularyChoicePracticePage::componentComplete()
{
    platform::QueryParameters query;
    // The route parser takes texts, so a number 3 set from QML goes in as the text 3.
    for (auto it = query_.cbegin(); it != query_.cend(); ++it)
        query.insert(it.key(), it.value().toString());
    try {
        params_ = router::VocabularyChoicePracticeParams::fromQuery(query);
    } catch (const std::exception &) {
        // The route read the same query before it made the page.
        params_.reset();
    }
    // exerciseType and title notify through this signal and change now that params_ is set,
    // although query_ itself is the same.
    emit queryChanged();
    watch();
}

void VocabularyChoicePracticePage::watch()
{
    // Dropped before the checks, so a page that cannot subscribe again is left with no
    // subscription and controller() gives null.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope || !params_ || closing_)
        return;
    // The callback ignores its argument and lets readState() read the subscription, so the first
    // value and later changes share one path. If it ran inside listen(), subscription_ would not
    // be assigned yet and readState() would return; the call below picks that value up.
    subscription_ = scope->listen(vocabularyChoicePracticeControllerProvider(*params_),
                                  [this](const platform::AsyncValue<VocabularyChoicePracticeState> &) { readState(); });
    readState();
}

void VocabularyChoicePracticePage::readState()
{
    if (!subscription_.isActive() || closing_)
        return;
    const auto &value = subscription_.read();
    const bool hadData = shown_.has_value();
    const VocabularyChoicePracticeState *data = value.valueOrNull();
    const auto before = shown_;
    // Replaced before any signal goes out, so a handler of stateChanged that reads position() or
    // total() already sees the new record.
    shown_ = data ? std::optional(*data) : std::nullopt;
    const auto nextState = shared::QmlAsyncValue::from(value, choicePracticeSummaryOf);
    if (!(nextState == state_)) {
        state_ = nextState;
        emit stateChanged();
    }
    const QVariantMap nextWord = choicePracticeWordOf(shown_ ? shown_->currentObj() : nullptr);
    if (nextWord != word_) {
        word_ = nextWord;
        emit wordChanged();
    }
    const QVariantList nextOptions = shown_ ? optionRowsOf(*shown_) : QVariantList();
    if (nextOptions != options_) {
        options_ = nextOptions;
        emit optionsChanged();
    }
    // The pair (-1, 0) stands for no record and differs from (0, 0), a record with no words.
    // Moving on in a list of 20 changes (0, 20) to (1, 20) and emits; a new mark alone leaves the
    // pair as it was.
    const auto progressOf = [](const std::optional<VocabularyChoicePracticeState> &s) {
        return s ? std::pair<qint64, std::size_t>(s->currentIndex, s->list.size()) : std::pair<qint64, std::size_t>(-1, 0);
    };
    if (progressOf(before) != progressOf(shown_))
        emit progressChanged();
    // The first word is sounded once, when the words first arrive.
    if (!hadData && shown_ && !shown_->loading && !shown_->errorMessage && !shown_->list.empty()
        && shown_->exerciseType != kMeaningToWord)
        platform::runAndReport(playCurrentWord());
}

void VocabularyChoicePracticePage::selectOption(int index)
{
    platform::runAndReport(answer(index), core::logFailureAs(QStringLiteral("VocabularyChoicePracticePage.answer")));
}

void VocabularyChoicePracticePage::playWord()
{
    platform::runAndReport(playCurrentWord());
}

void VocabularyChoicePracticePage::retry()
{
    if (VocabularyChoicePracticeController *practice = controller())
        platform::runAndReport(practice->refresh());
}

void VocabularyChoicePracticePage::reload()
{
    // Does not go through controller(), so unlike retry() it needs no active subscription.
    platform::Container *scope = container();
    if (!scope || !params_ || closing_)
        return;
    scope->invalidate(vocabularyChoicePracticeControllerProvider(*params_));
}

QCoro::Task<PlayResult> VocabularyChoicePracticePage::playCurrentWord()
{
    // Reported as interrupted because no sound ran to its end; a caller must not read it as
    // completed.
    if (!shown_ || closing_)
        co_return PlayResult::interrupted;
    const UserBookWordsStudyItemBean *word = shown_->currentObj();
    VocabularyChoicePracticeAudioSession *player = sounds();
    platform::Container *scope = container();
    if (!word || !player || !scope)
        co_return PlayResult::interrupted;
    // A second owner in the coroutine frame: the page may be destroyed during the wait, which
    // resets sounds_, while playWord() is still running on the session.
    const auto keep = sounds_;
    auto playing = keep->playWord(*word, scope->read(wordAudioTypeControllerProvider));
    co_return co_await std::move(playing);
}

QCoro::Task<void> VocabularyChoicePracticePage::answer(int index)
{
    // The flag is set further down, for a right answer only, so after a wrong one another option
    // can be tapped while the failure clip still plays.
    if (answering_ || closing_)
        co_return;
    VocabularyChoicePracticeController *practice = controller();
    if (!practice)
        co_return;
    // No wait lies between the check of answering_ and setAnswering(true), so two taps in a row
    // cannot both start the right-answer flow.
    const Answer result = practice->selectOption(index);
    if (result == Answer::ignored)
        co_return;
    // Called to create sounds_ if needed. The shared_ptr is then copied from the member, since the
    // raw pointer returned would not keep the session alive across a wait.
    sounds();
    const auto player = sounds_;
    if (result == Answer::wrong) {
        if (player) {
            auto failing = player->playFailure();
            co_await std::move(failing);
        }
        co_return;
    }
    QPointer<VocabularyChoicePracticePage> self(this);
    setAnswering(true);
    // Held so that answering_ is cleared before the failure is passed on; a throw straight through
    // would leave the flag set and later taps ignored.
    std::exception_ptr failure;
    try {
        auto answering = answerRight(player);
        co_await std::move(answering);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->closing_)
        co_return;
    self->setAnswering(false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> VocabularyChoicePracticePage::answerRight(std::shared_ptr<VocabularyChoicePracticeAudioSession> player)
{
    QPointer<VocabularyChoicePracticePage> self(this);
    // The QPointer is cleared only when ~QObject runs, so closing_ covers a flow that resumes
    // while the page's own destructor is still working. The pointer has to be tested first.
    const auto gone = [&self] { return !self || self->closing_; };
    // Starts as completed, so without a sound session the flow goes on as if the ding had played.
    PlayResult result = PlayResult::completed;
    if (player) {
        auto dinging = player->playCorrect();
        result = co_await std::move(dinging);
    }
    if (gone())
        co_return;
    if (result != PlayResult::completed) {
        moveOnQuietly();
        co_return;
    }
    if (!shown_)
        co_return;
    const bool meaningToWord = shown_->exerciseType == kMeaningToWord;
    // Points into shown_, which readState() replaces, so it is fetched after the ding and not used
    // past the next wait.
    const UserBookWordsStudyItemBean *word = shown_->currentObj();
    platform::Container *scope = container();
    if (meaningToWord && word && player && scope) {
        auto sounding = player->playWord(*word, scope->read(wordAudioTypeControllerProvider),
                                         VocabularyChoicePracticeAudioPhase::correctWordVoice);
        result = co_await std::move(sounding);
        if (gone())
            co_return;
        if (result != PlayResult::completed) {
            moveOnQuietly();
            co_return;
        }
    }
    VocabularyChoicePracticeController *practice = controller();
    if (!practice)
        co_return;
    // The move comes before the sound because playCurrentWord() takes its word from shown_. In
    // kind 2 the next word stays silent, as hearing it would give the answer away.
    const bool moved = practice->moveToNextWord();
    if (moved && !meaningToWord) {
        auto next = playCurrentWord();
        co_await std::move(next);
    }
}

void VocabularyChoicePracticePage::moveOnQuietly()
{
    if (VocabularyChoicePracticeController *practice = controller())
        practice->moveToNextWord();
}

void VocabularyChoicePracticePage::setAnswering(bool answering)
{
    if (answering_ == answering)
        return;
    answering_ = answering;
    emit answeringChanged();
}

} // namespace movra::features::wordbook::vocabulary_choice_practice

#include "moc_vocabulary_choice_practice_page.cpp"
