/*
 * Loads one article with its writing config, follows the article while it is still being written,
 * and turns page input into new states. Changes go through one path: currentValue hands out a
 * copy, the method edits it, and assign publishes it whole. The sentence selection lives outside
 * that state in its own controller. build and refresh stop the polling, note its generation, await
 * the loader, and start the polling again if the status is 0. A generation that differs after the
 * await means newer work took over. A timer adds the delayed step to the next practice question.
 */
#include "features/wordbook/series_of_words/presentation/providers/series_detail_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <QHash>

#include <utility>

// Hashes the location string built from the params, so equal params must give the same location.
// Different params that share a location merely collide, and the key's equality still tells them
// apart.
std::size_t std::hash<movra::router::SeriesDetailParams>::operator()(
    const movra::router::SeriesDetailParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::SeriesDetailParams::path()));
}

namespace movra::features::wordbook::series_of_words {

namespace {

using DetailValue = platform::AsyncValue<SeriesDetailState>;

// Wraps a finished result in a task, the form the polling's reactions have. The handler runs while
// the argument is evaluated, so the state has already changed when the task exists.
QCoro::Task<bool> settledReaction(bool handled)
{
    co_return handled;
}

// The finished reply's fields where present, the state's otherwise.
void takeFinishedArticleFields(SeriesDetailState &state, const WordWritingArticleBean &reply)
{
    state.courseTestArticle = reply.courseTestArticle.value_or(state.courseTestArticle);
    // Guarded because the state's field is itself optional: a plain assignment would erase a known
    // id when the reply has none.
    if (reply.writingId)
        state.writingId = reply.writingId;
    state.topImage = reply.topImage.value_or(state.topImage);
}

} // namespace

std::optional<shared::CourseTestArticleType> articleTypeOf(const router::SeriesDetailParams &params)
{
    if (!params.courseTestArticle)
        return std::nullopt;
    // A kind other than systemExample counts as custom.
    return *params.courseTestArticle == router::CourseTestArticleType::systemExample
               ? shared::CourseTestArticleType::systemExample
               : shared::CourseTestArticleType::custom;
}

SeriesDetailController::SeriesDetailController(router::SeriesDetailParams params)
    : params_(std::move(params)), polling_(pollingHooks())
{
    // -1 stands for no sentence chosen. It is set here and not in build, so building again keeps
    // the reader's sentence.
    selection_.select(-1);
}

// The timer callback holds a bare this, so a pending advance must not outlive the object. If the
// dispose callback has already cancelled it, the id is 0 and nothing happens.
SeriesDetailController::~SeriesDetailController()
{
    cancelAdvance();
}

// Runs while polling_ is being constructed, so it merely stores closures over this and reads no
// state. The closures look the value up at each call and skip their change when there is none.
GenerationPolling::Hooks SeriesDetailController::pollingHooks()
{
    GenerationPolling::Hooks hooks;
    hooks.mounted = [this] { return mounted(); };
    hooks.percentage = [this]() -> std::optional<qint64> {
        const auto current = currentValue();
        return current ? std::optional(current->percentage) : std::nullopt;
    };
    hooks.setPercentage = [this](qint64 percentage) {
        if (auto current = currentValue()) {
            current->percentage = percentage;
            assign(std::move(*current));
        }
    };
    hooks.setErrorMessage = [this](const QString &message) {
        if (auto current = currentValue()) {
            current->errorMessage = message;
            assign(std::move(*current));
        }
    };
    hooks.requestStatus = [this]() -> QCoro::Task<WordWritingArticleBean> {
        const auto current = currentValue();
        const auto loader = loader_;
        // Asks for the kind held in the state, not the route's, so a kind learned from an earlier
        // reply is used from then on. loader_ is set by build, which must have run before the
        // polling starts.
        return loader->loadArticle(current ? std::optional(current->courseTestArticle) : std::nullopt,
                                   params_.writeId);
    };
    // Keyed by article status: 0 is still being written, 1 is written. The bool goes back to the
    // polling, and it is false just for a written reply that carries no article.
    hooks.reactions = {
        {0, [this](WordWritingArticleBean) { return settledReaction(onWriting()); }},
        {1, [this](WordWritingArticleBean reply) { return settledReaction(onWritten(reply)); }},
    };
    hooks.retain = [this] { return retain(); };
    hooks.logName = QStringLiteral("SeriesDetailController._patchInfo");
    return hooks;
}

// Returns a copy, or nothing when the controller is unmounted or holds no value yet. The mounted
// check comes first, before state() is touched.
std::optional<SeriesDetailState> SeriesDetailController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue())
        return std::nullopt;
    return current.value();
}

// Replaces the whole state, so a copy taken before a co_await would undo changes made during the
// wait. Callers take a fresh copy after awaiting.
void SeriesDetailController::assign(SeriesDetailState next)
{
    setState(DetailValue::data(std::move(next)));
}

QCoro::Task<SeriesDetailState> SeriesDetailController::build()
{
    polling_.stop();
    // Read after stop, so it identifies this build's own period and can be compared once the load
    // is back.
    const auto generation = polling_.generation();
    ref().onDispose([this] {
        polling_.stop();
        cancelAdvance();
    });
    loader_ = std::make_shared<SeriesDetailLoader>(ref().read(wordBookRepositoryProvider));
    const auto loader = loader_;
    const auto type = articleTypeOf(params_);
    auto loading = loader->load(type ? std::optional<qint64>(shared::toWire(*type)) : std::nullopt, params_.writeId);
    const auto loaded = co_await std::move(loading);

    SeriesDetailState state;
    state.listType = params_.listType;
    state.articleStatus = loaded.article.statusOrMissing();
    // The reply's kind wins, then the route's, then 0. With neither given, the state holds 0.
    state.courseTestArticle = loaded.article.courseTestArticle.value_or(type ? shared::toWire(*type) : 0);
    state.writingId = loaded.article.writingId;
    state.article = loaded.article.article;
    state.topImage = loaded.article.topImage.value_or(QString());
    state.topImageUrl = loaded.config.topImageUrl.value_or(QString());
    state.topImageUrlPhone = loaded.config.topImageUrlPhone.value_or(QString());
    // A missing status is -1 and starts nothing. The other two checks keep a build that was
    // disposed or overtaken during the await from starting a polling run.
    if (mounted() && polling_.generation() == generation && state.articleStatus == 0)
        polling_.start();
    co_return state;
}

QCoro::Task<void> SeriesDetailController::refresh()
{
    // Held in the coroutine frame to keep the controller alive across the awaits below.
    auto self = retain();
    if (!mounted())
        co_return;
    polling_.stop();
    const auto generation = polling_.generation();
    auto current = currentValue();
    // Without a value there is nothing to keep on screen, so this runs build by hand and publishes
    // loading, then the data or the error. With a value, the old article stays visible during the
    // reload.
    if (!current) {
        setState(DetailValue::loading());
        try {
            auto building = build();
            auto built = co_await std::move(building);
            if (mounted())
                assign(std::move(built));
        } catch (...) {
            if (mounted())
                setState(DetailValue::error(std::current_exception()));
        }
        co_return;
    }
    current->errorMessage.reset();
    // Copied out before current is moved from in the next step.
    const qint64 courseTestArticle = current->courseTestArticle;
    assign(std::move(*current));
    try {
        const auto loader = loader_;
        auto loading = loader->load(courseTestArticle, params_.writeId);
        const auto loaded = co_await std::move(loading);
        // Something else stopped or restarted the polling during the load, so this reply is
        // dropped.
        if (polling_.generation() != generation)
            co_return;
        // Read again after the await: a speed, cover mode or question changed meanwhile survives,
        // because just the loaded fields are overwritten below.
        auto next = currentValue();
        if (!next)
            co_return;
        next->articleStatus = loaded.article.statusOrMissing();
        next->percentage = 0;
        takeFinishedArticleFields(*next, loaded.article);
        // Taken even when absent, unlike the fields around it, so an article being written anew
        // does not show its old text.
        next->article = loaded.article.article;
        next->topImageUrl = loaded.config.topImageUrl.value_or(next->topImageUrl);
        next->topImageUrlPhone = loaded.config.topImageUrlPhone.value_or(next->topImageUrlPhone);
        next->errorMessage.reset();
        // Noted before next is moved from. The polling starts after assign and so sees the reset
        // percentage.
        const bool writing = next->articleStatus == 0;
        assign(std::move(*next));
        if (writing)
            polling_.start();
    } catch (...) {
        const auto failure = std::current_exception();
        core::AppLog::debug(QStringLiteral("SeriesDetailController.refresh 失败: ") + core::errorText(failure) + u'\n'
                            + core::errorTypeName(failure));
        // The failure is logged in either case, but the message is shown just when this refresh is
        // still the current one. The article on screen stays.
        auto failed = polling_.generation() == generation ? currentValue() : std::nullopt;
        if (failed) {
            failed->errorMessage = QStringLiteral("加载失败，请重试");
            assign(std::move(*failed));
        }
    }
}

bool SeriesDetailController::onWriting()
{
    auto current = currentValue();
    if (!current)
        return true;
    current->articleStatus = 0;
    assign(std::move(*current));
    return true;
}

bool SeriesDetailController::onWritten(const WordWritingArticleBean &reply)
{
    // Status 1 without an article is not accepted: it returns before stop, leaving polling and
    // state untouched.
    if (!reply.article)
        return false;
    polling_.stop();
    auto current = currentValue();
    if (!current)
        return true;
    current->articleStatus = 1;
    current->percentage = GenerationPolling::kTopPercentage;
    current->article = reply.article;
    takeFinishedArticleFields(*current, reply);
    assign(std::move(*current));
    return true;
}

bool SeriesDetailController::selectItem(int index)
{
    const auto current = currentValue();
    if (!current || index < 0 || index >= int(current->sectionCount()))
        return false;
    selection_.select(index);
    return true;
}

// Goes from no selection to the first sentence and does not wrap. With 3 sections the index runs
// -1, 0, 1, 2, and the next call returns false.
bool SeriesDetailController::next()
{
    const auto current = currentValue();
    if (!current || current->sectionCount() == 0)
        return false;
    const int selected = selection_.index();
    if (selected < 0)
        return selectItem(0);
    if (selected >= int(current->sectionCount()) - 1)
        return false;
    selection_.select(selected + 1);
    return true;
}

bool SeriesDetailController::previous()
{
    const auto current = currentValue();
    if (!current || current->sectionCount() == 0 || selection_.index() <= 0)
        return false;
    selection_.select(selection_.index() - 1);
    return true;
}

// Turns -1 into 0 and keeps an index already chosen. False means there is no sentence to select.
bool SeriesDetailController::ensureSelection()
{
    const auto current = currentValue();
    if (!current || current->sectionCount() == 0)
        return false;
    selection_.select(selection_.index() < 0 ? 0 : selection_.index());
    return true;
}

bool SeriesDetailController::transChange(int mode)
{
    auto current = currentValue();
    if (!current)
        return false;
    current->transShow = mode;
    assign(std::move(*current));
    return true;
}

// Opens or closes the speed menu (selectCheck); the rate itself is set by selectTypeChange.
bool SeriesDetailController::speedChange()
{
    auto current = currentValue();
    if (!current)
        return false;
    current->selectCheck = !current->selectCheck;
    assign(std::move(*current));
    return true;
}

bool SeriesDetailController::selectTypeChange(int speedIndex)
{
    auto current = currentValue();
    if (!current || current->sectionCount() == 0)
        return false;
    const int sentence = selection_.index() < 0 ? 0 : selection_.index();
    // The selection outlives a refresh, so it may lie past the end of a shorter article. This
    // returns before anything is changed.
    if (sentence >= int(current->sectionCount()))
        return false;
    selection_.select(sentence);
    current->speed = speedIndex;
    current->selectCheck = false;
    assign(std::move(*current));
    return true;
}

void SeriesDetailController::dismissSpeedSelect()
{
    auto current = currentValue();
    // A closed menu returns early, so listeners get no needless new state.
    if (!current || !current->selectCheck)
        return;
    current->selectCheck = false;
    assign(std::move(*current));
}

void SeriesDetailController::toggleSetting()
{
    auto current = currentValue();
    if (!current)
        return;
    current->settingShow = !current->settingShow;
    current->selectCheck = false;
    assign(std::move(*current));
}

void SeriesDetailController::moveQuestion(bool left)
{
    auto current = currentValue();
    const int count = current ? int(current->topicCount()) : 0;
    // Also covers a missing value, which counts as 0 questions, so current is not dereferenced
    // below. With 4 questions, left from 0 gives 3 and right from 3 gives 0.
    if (count == 0)
        return;
    const int at = current->swiperCurrentIndex;
    if (left)
        current->swiperCurrentIndex = at > 0 ? at - 1 : count - 1;
    else
        current->swiperCurrentIndex = at < count - 1 ? at + 1 : 0;
    assign(std::move(*current));
}

void SeriesDetailController::swiperLeft()
{
    moveQuestion(true);
}

void SeriesDetailController::swiperRight()
{
    moveQuestion(false);
}

void SeriesDetailController::swiperChange(int index)
{
    auto current = currentValue();
    if (!current)
        return;
    current->swiperCurrentIndex = index;
    assign(std::move(*current));
}

void SeriesDetailController::registerCheckResult(int result)
{
    if (result != 1 || !currentValue())
        return;
    cancelAdvance();
    // The clock is remembered because the timer must be stopped on the clock that started it, even
    // if instance() later returns another.
    advanceClock_ = &platform::Clock::instance();
    advanceTimer_ = advanceClock_->startTimer(kAdvanceDelay, [this] { onAdvance(); });
}

void SeriesDetailController::cancelAdvance()
{
    if (advanceTimer_)
        platform::Clock::stopTimerOn(advanceClock_, advanceTimer_);
    // 0 means no timer, so cancelling twice is harmless.
    advanceTimer_ = 0;
}

void SeriesDetailController::onAdvance()
{
    // The timer has fired, so its id is dropped before a later cancel can use it.
    advanceTimer_ = 0;
    auto current = currentValue();
    // Uses the question on screen now, which a swipe may have changed during the wait. With no
    // questions the bound is -1, so index 0 already returns.
    if (!current || current->swiperCurrentIndex >= int(current->topicCount()) - 1)
        return;
    ++current->swiperCurrentIndex;
    assign(std::move(*current));
}

} // namespace movra::features::wordbook::series_of_words
