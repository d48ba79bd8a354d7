/*
 * Drives the page where words are chosen and an article is generated from them. build and refresh
 * load the state through one shared loader, confirmGenerate sends the chosen ids, and the polling
 * then follows the status through onChoosing, onWriting and onWritten. Each change edits a copy
 * from currentValue and publishes it with assign. As awaits let other changes in, methods read the
 * state again afterwards, and the polling's generation shows whether a reply is still wanted.
 */
#include "features/wordbook/series_of_words/presentation/providers/series_of_words_home_controller.h"

#include "features/wordbook/series_of_words/presentation/providers/series_word_selection_state.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <QHash>

#include <algorithm>
#include <utility>

// Equal params must give the same location string, which is what is hashed; a collision between
// different params is settled by the key's equality.
std::size_t std::hash<movra::router::SeriesListParams>::operator()(
    const movra::router::SeriesListParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::SeriesListParams::homePath()));
}

namespace movra::features::wordbook::series_of_words {

namespace {

using HomeValue = platform::AsyncValue<SeriesOfWordsHomeState>;

// Gives the synchronous handlers the task form of a reaction; their work is done before the task
// is created.
QCoro::Task<bool> settledReaction(bool handled)
{
    co_return handled;
}

void logFailure(const char *operation, const std::exception_ptr &failure)
{
    core::AppLog::debug(QStringLiteral("SeriesOfWordsHomeController.") + QLatin1String(operation) +
                        QStringLiteral(" 失败: ") + core::errorText(failure) + u'\n' + core::errorTypeName(failure));
}

} // namespace

SeriesOfWordsHomeController::SeriesOfWordsHomeController(router::SeriesListParams params)
    : params_(std::move(params)), polling_(pollingHooks())
{
}

GenerationPolling::Hooks SeriesOfWordsHomeController::pollingHooks()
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
        // The controller is passed as a parameter, not captured: parameters are copied into the
        // coroutine frame, while captures stay in the closure object and could be gone after the
        // co_await.
        return [](SeriesOfWordsHomeController *self) -> QCoro::Task<WordWritingArticleBean> {
            const auto current = self->currentValue();
            const qint64 listType = static_cast<qint64>(current ? current->listType : self->params_.listType);
            // Read before the request, so the value at the time of asking decides how the reply is
            // treated.
            const bool reGenerate = current && current->reGenerate == 1;
            const auto courseId = SeriesOfWordsHomeLoader::requestCourseId(self->params_);
            const auto repository = self->ref().read(wordBookRepositoryProvider);
            auto asking = repository->getWordsWritingInfo(courseId, listType);
            WordWritingArticleBean reply = (co_await std::move(asking)).data;
            // When generating again, the server's status is replaced, which leads to onChoosing
            // and the word list instead of the finished article. confirmGenerate sets reGenerate
            // to 0, after which the server's status counts.
            if (reGenerate)
                reply.articleStatus = SeriesOfWordsHomeState::kChoosing;
            co_return reply;
        }(this);
    };
    // onChoosing loads the words itself and already returns a task; the other two finish at once
    // and are wrapped.
    hooks.reactions = {
        {SeriesOfWordsHomeState::kChoosing, [this](WordWritingArticleBean) { return onChoosing(); }},
        {0, [this](WordWritingArticleBean reply) { return settledReaction(onWriting(reply)); }},
        {1, [this](WordWritingArticleBean reply) { return settledReaction(onWritten(reply)); }},
    };
    hooks.retain = [this] { return retain(); };
    hooks.logName = QStringLiteral("SeriesOfWordsHomeController._patchWordsWritingInfo");
    return hooks;
}

// A copy of the state, or nothing when unmounted or not loaded. Editing it has no effect until
// assign.
std::optional<SeriesOfWordsHomeState> SeriesOfWordsHomeController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue())
        return std::nullopt;
    return current.value();
}

void SeriesOfWordsHomeController::assign(SeriesOfWordsHomeState next)
{
    setState(HomeValue::data(std::move(next)));
}

// Made on first use and then kept, so build, refresh and onChoosing work with the same loader.
std::shared_ptr<SeriesOfWordsHomeLoader> SeriesOfWordsHomeController::loader()
{
    if (!loader_)
        loader_ = std::make_shared<SeriesOfWordsHomeLoader>(ref().read(wordBookRepositoryProvider));
    return loader_;
}

QCoro::Task<SeriesOfWordsHomeState> SeriesOfWordsHomeController::build()
{
    polling_.stop();
    const auto generation = polling_.generation();
    ref().onDispose([this] { polling_.stop(); });
    const auto homeLoader = loader();
    auto loading = homeLoader->load(params_);
    SeriesOfWordsHomeState state = co_await std::move(loading);
    // Starts the polling just for an article being written, and not if the controller was disposed
    // or the polling moved on during the load.
    if (mounted() && polling_.generation() == generation && state.articleStatus == 0)
        polling_.start();
    co_return state;
}

QCoro::Task<void> SeriesOfWordsHomeController::refresh()
{
    // Keeps the controller alive until the coroutine ends, as it awaits below.
    auto self = retain();
    if (!mounted())
        co_return;
    polling_.stop();
    const auto generation = polling_.generation();
    auto current = currentValue();
    // With no earlier state to show, the page goes through loading to the result of build, or to
    // an error. Otherwise the old content stays with loadding set.
    if (!current) {
        setState(HomeValue::loading());
        try {
            auto building = build();
            auto built = co_await std::move(building);
            if (mounted())
                assign(std::move(built));
        } catch (...) {
            if (mounted())
                setState(HomeValue::error(std::current_exception()));
        }
        co_return;
    }
    current->loadding = true;
    current->errorMessage.reset();
    // Copied before current is moved into the state; the loader gets it as the starting point for
    // the reload.
    const SeriesOfWordsHomeState previous = *current;
    assign(std::move(*current));
    try {
        const auto homeLoader = loader();
        auto loading = homeLoader->load(params_, previous);
        SeriesOfWordsHomeState loaded = co_await std::move(loading);
        if (!mounted() || polling_.generation() != generation)
            co_return;
        const auto now = currentValue();
        if (!now)
            co_return;
        // The user may have ticked words or started a generation while the load ran, so these
        // three come from the present state and not from the loaded one.
        loaded.checkedAll = now->checkedAll;
        loaded.selectWordList = now->selectWordList;
        loaded.generating = now->generating;
        // Noted before loaded is moved from.
        const bool writing = loaded.articleStatus == 0;
        assign(std::move(loaded));
        if (writing)
            polling_.start();
    } catch (...) {
        logFailure("refresh", std::current_exception());
        // An overtaken refresh leaves the state alone. The current one must clear loadding itself,
        // since no loaded state will replace it.
        auto failed = polling_.generation() == generation ? currentValue() : std::nullopt;
        if (failed) {
            failed->loadding = false;
            failed->errorMessage = kRefreshFailed;
            assign(std::move(*failed));
        }
    }
}

QCoro::Task<bool> SeriesOfWordsHomeController::onChoosing()
{
    // The word list takes a request of its own, so the generation is noted to detect a stop or
    // restart during it.
    const auto generation = polling_.generation();
    const auto homeLoader = loader();
    auto listing = homeLoader->loadWordList(params_);
    std::vector<WordWritingBean> words = co_await std::move(listing);
    // An outdated list is dropped, yet the reaction still counts as handled.
    if (!mounted() || polling_.generation() != generation)
        co_return true;
    // Stops after the list is here: if loading it throws, this line is not reached and the state
    // stays unchanged.
    polling_.stop();
    if (auto current = currentValue()) {
        current->articleStatus = SeriesOfWordsHomeState::kChoosing;
        current->loadding = false;
        current->percentage = 0;
        current->wordList = std::move(words);
        current->errorMessage.reset();
        assign(std::move(*current));
    }
    co_return true;
}

// Leaves the polling running, unlike the other two reactions, because the article is not finished.
// It counts as handled even with no state to update.
bool SeriesOfWordsHomeController::onWriting(const WordWritingArticleBean &reply)
{
    if (auto current = currentValue()) {
        current->articleStatus = 0;
        current->takeStatusReply(reply);
        current->errorMessage.reset();
        assign(std::move(*current));
    }
    return true;
}

bool SeriesOfWordsHomeController::onWritten(const WordWritingArticleBean &reply)
{
    // A written article is final for this run, so the polling ends before the result is published.
    polling_.stop();
    if (auto current = currentValue()) {
        current->articleStatus = 1;
        current->percentage = GenerationPolling::kTopPercentage;
        current->takeStatusReply(reply);
        current->errorMessage.reset();
        assign(std::move(*current));
    }
    return true;
}

bool SeriesOfWordsHomeController::selectWord(int index)
{
    auto current = currentValue();
    if (!current || index < 0 || index >= static_cast<int>(current->wordList.size()))
        return false;
    const auto id = SeriesWordSelectionState::choosableId(current->wordList[static_cast<std::size_t>(index)]);
    auto &chosen = current->selectWordList;
    const auto found = id ? std::find(chosen.begin(), chosen.end(), *id) : chosen.end();
    // Removal is tested before the limit, so a full selection can still shrink. With maxCheckNum 3
    // and ids 4, 7, 9 chosen, tapping 7 leaves 4 and 9, while tapping a fourth word returns false.
    if (found != chosen.end()) {
        chosen.erase(found);
    } else if (static_cast<qint64>(chosen.size()) >= current->maxCheckNum) {
        return false;
    } else if (id) {
        chosen.push_back(*id);
    }
    const qint64 limit = current->selectionLimit();
    // Worked out anew after each tap, so ticking the last allowed word by hand also sets it.
    // Without the limit >= 1 test, an empty selection with limit 0 would count as complete.
    current->checkedAll = limit >= 1 && static_cast<qint64>(chosen.size()) >= limit;
    assign(std::move(*current));
    return true;
}

void SeriesOfWordsHomeController::handleCheckAll()
{
    auto current = currentValue();
    if (!current || current->wordList.empty())
        return;
    if (current->checkedAll) {
        current->selectWordList.clear();
    } else {
        // Raised to at least 0 before the cast, since a negative number would become a huge
        // unsigned limit.
        const auto limit = static_cast<std::size_t>(std::max<qint64>(0, current->selectionLimit()));
        // Replaces words picked by hand with the first choosable ones in list order.
        current->selectWordList = SeriesWordSelectionState::firstChoosableIds(current->wordList, limit);
    }
    current->checkedAll = !current->checkedAll;
    assign(std::move(*current));
}

QCoro::Task<bool> SeriesOfWordsHomeController::confirmGenerate(qint64 wordLimit, qint64 theme)
{
    auto self = retain();
    auto current = currentValue();
    // generating is set and published before the request goes out, so a second call during the
    // wait ends here.
    if (!current || current->generating)
        co_return false;
    current->generating = true;
    // Copied before current is moved from; ticks made after this point do not alter the request.
    const std::vector<qint64> wordsId = current->selectWordList;
    const qint64 listType = static_cast<qint64>(current->listType);
    assign(std::move(*current));
    try {
        const auto courseId = SeriesOfWordsHomeLoader::requestCourseId(params_);
        auto sending =
            ref().read(wordBookRepositoryProvider)->createWordsWriting(courseId, listType, theme, wordLimit, wordsId);
        co_await std::move(sending);
        // Read again after the await, so changes made while sending are kept.
        auto next = currentValue();
        if (!next)
            co_return false;
        next->articleStatus = 0;
        next->percentage = 0;
        next->reGenerate = 0;
        next->generating = false;
        next->errorMessage.reset();
        // The new article's id comes with its status.
        next->writingId.reset();
        next->courseTestArticle.reset();
        assign(std::move(*next));
        // Started after the new state is published, so the first poll sees reGenerate 0 and takes
        // the server's status as it is.
        polling_.start();
        co_return true;
    } catch (...) {
        logFailure("confirmGenerate", std::current_exception());
    }
    // Reached just after an exception, as both ways through the try block return. Clearing
    // generating lets the user try again, with the chosen words still in place.
    if (auto failed = currentValue()) {
        failed->generating = false;
        assign(std::move(*failed));
    }
    co_return false;
}

} // namespace movra::features::wordbook::series_of_words
