/*
 * Loads the current textbook of the home and renews the sections that depend on it. build() gives
 * the first state from the local store or the network; refresh() fetches the stage data again
 * through runRefresh, publishes it and then asks the sections of its book again. Late answers are
 * held back twice: gate_ marks loads begun before the latest build as stale, and canWriteCache
 * also ties cache writes to the account that asked. Overlapping refreshes share one run through
 * refreshing_, which clearLearningRecord replaces.
 */
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_providers.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/book_catalog_cache.h"
#include "features/wordbook/data/stores/current_book_store.h"

#include "core/auth/current_account_provider.h"
#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "core/user/user_storage.h"

namespace movra::features::wordbook {

namespace {

// Asks a section again. With `joinLoading`, a load still on the wire is left
// to itself: a refresh asked at the same moment as another joins it.
template<typename Provider>
void refreshWordbookSection(platform::Container &scope, const Provider &section, bool joinLoading)
{
    // exists() is tested first, so a section that is not there is not read merely to see whether
    // it is loading.
    if (joinLoading && scope.exists(section) && scope.read(section).isLoading())
        return;
    scope.invalidate(section);
}

// Waits for a section's new result; its failure is the section's to show.
template<typename T>
QCoro::Task<void> wordbookSectionSettled(QCoro::Task<T> pending)
{
    try {
        co_await std::move(pending);
    } catch (...) {
    }
}

} // namespace

const platform::AsyncNotifierProvider<WordbookHomeController> wordbookHomeControllerProvider{
    {.autoDispose = true, .name = "wordbookHomeControllerProvider"}};

// Watching the account makes an account switch build again, and invalidating the gate makes loads
// begun for the former account stale. With a stored book and a catalogue already fetched today no
// request is made; the state then has only its textbook filled in. Otherwise the build waits for
// loadStage() and fails if that fails.
QCoro::Task<WordbookHomeState> WordbookHomeController::build()
{
    ref().watch(core::currentAccountProvider);
    gate_.invalidate();
    if (auto book = CurrentBookStore::read(); book && BookCatalogCache::isFetchedToday()) {
        WordbookHomeState state;
        state.stage.textbookEnglish = std::move(*book);
        co_return state;
    }
    auto loading = loadStage();
    BookStageAllBean stage = co_await std::move(loading);
    co_return WordbookHomeState{std::move(stage)};
}

// All three must hold: the generation is still current, the provider names the same account, and
// so does the stored user data. With no account, the stored id has to be empty.
bool WordbookHomeController::canWriteCache(platform::RequestGate::Token generation,
                                           const std::optional<QString> &account) const
{
    if (!isActive(gate_, generation))
        return false;
    if (ref().read(core::currentAccountProvider) != account)
        return false;
    return core::UserStorage::storedDomainId() == account.value_or(QString());
}

// Generation and account are taken before the request, so the guard compares the moment of asking
// with the moment of writing. The data is returned even when the cache was not written; whether it
// still applies is for the caller to decide, as runRefresh does with the gate.
QCoro::Task<BookStageAllBean> WordbookHomeController::loadStage()
{
    auto self = retain();
    const auto generation = gate_.generation();
    const std::optional<QString> account = ref().read(core::currentAccountProvider);
    auto repository = ref().read(wordBookRepositoryProvider);
    auto fetching = repository->getBookStageDataList();
    const auto reply = co_await std::move(fetching);
    BookCatalogCache::Guard guard = [this, self, generation, account]() -> std::optional<bool> {
        return canWriteCache(generation, account);
    };
    if (guard().value_or(false)) {
        // save() receives the guard itself and not just its result, so the conditions can be
        // tested again while it is saving.
        auto saving = BookCatalogCache::save(reply.data, guard, {.writeCurrentBook = true});
        co_await std::move(saving);
    }
    co_return reply.data;
}

QCoro::Task<void> WordbookHomeController::refresh()
{
    auto self = retain();
    auto refreshing = refreshJoining(SectionJoin::loading);
    co_await std::move(refreshing);
}

// The present state decides: an error leads to a rebuild, no value yet means waiting for the first
// build, and a value leads to runRefresh. Only the last of these asks the sections again from
// here.
QCoro::Task<void> WordbookHomeController::refreshJoining(SectionJoin join)
{
    auto self = retain();
    const State &current = state();
    if (current.hasError()) {
        // Failed: build again and wait for that state.
        auto rebuilding = rebuildSelfAndWait();
        co_await std::move(rebuilding);
        co_return;
    }
    if (!current.hasValue()) {
        // The first build is on the wire: its state is the refresh's.
        auto building = element().container().readFuture(wordbookHomeControllerProvider);
        co_await std::move(building);
        co_return;
    }
    auto start = [this, join]() { return runRefresh(join); };
    auto running = refreshing_.run(std::move(start));
    co_await std::move(running);
}

// The old state stays in place during the load, and also when loadStage() throws, because setState
// comes after it.
QCoro::Task<void> WordbookHomeController::runRefresh(SectionJoin join)
{
    auto self = retain();
    const auto generation = gate_.generation();
    auto loading = loadStage();
    BookStageAllBean stage = co_await std::move(loading);
    // A build that ran in the meantime owns the state now, and this older answer must not
    // overwrite it.
    if (!isActive(gate_, generation))
        co_return;
    std::optional<WordbookHomeDataParams> params;
    // Worked out before `stage` is moved into the state below, after which its book can no longer
    // be relied on.
    if (stage.textbookEnglish)
        params = wordbookHomeParamsOf(*stage.textbookEnglish);
    setState(State::data(WordbookHomeState{std::move(stage)}));
    auto sections = refreshSections(params, join);
    co_await std::move(sections);
}

// Without a book only the plan is refreshed. With one, four book sections are asked again as well,
// and `join` decides whether those still loading are left alone. wordbookSectionSettled absorbs
// failures, so one failing section neither stops the others nor fails the whole refresh.
QCoro::Task<void> WordbookHomeController::refreshSections(std::optional<WordbookHomeDataParams> params,
                                                          SectionJoin join)
{
    auto self = retain();
    if (!mounted())
        co_return;
    if (!params) {
        auto plan = refreshPlan(join);
        co_await std::move(plan);
        co_return;
    }
    const platform::Ref &home = ref();
    platform::Container &scope = element().container();
    const bool joinLoading = join == SectionJoin::loading;
    refreshWordbookSection(scope, wordbookHomeBookInfoProvider(*params), joinLoading);
    refreshWordbookSection(scope, wordbookTodayReviewProvider(*params), joinLoading);
    refreshWordbookSection(scope, wordbookBookHaveUnitProvider(params->bookId), joinLoading);
    refreshWordbookSection(scope, wordbookShowSelfBookProvider(params->bookId), joinLoading);
    // All started before any is awaited; today's review is not waited for.
    auto plan = wordbookSectionSettled(refreshPlan(join));
    auto info = wordbookSectionSettled(home.readFuture(wordbookHomeBookInfoProvider(*params)));
    auto units = wordbookSectionSettled(home.readFuture(wordbookBookHaveUnitProvider(params->bookId)));
    auto selfBook = wordbookSectionSettled(home.readFuture(wordbookShowSelfBookProvider(params->bookId)));
    co_await std::move(plan);
    co_await std::move(info);
    co_await std::move(units);
    co_await std::move(selfBook);
}

QCoro::Task<void> WordbookHomeController::refreshPlanInfo()
{
    auto self = retain();
    auto refreshing = refreshPlan(SectionJoin::loading);
    co_await std::move(refreshing);
}

QCoro::Task<void> WordbookHomeController::refreshPlan(SectionJoin join)
{
    auto self = retain();
    if (!mounted())
        co_return;
    const platform::Ref &home = ref();
    refreshWordbookSection(element().container(), wordbookPlanSelectedBookProvider, join == SectionJoin::loading);
    // One read of both sections: the plan book stays alive and shared until
    // both have answered. Two separate reads let the first, answered at once,
    // dispose of it before the second asked, which fetched it again.
    auto both = wordbookSectionSettled(home.readFuture(wordbookPlanDataProvider));
    co_await std::move(both);
}

// Starts reloading the figures that studying changes and returns without waiting for them. The
// stage data is not fetched again, and loads under way are joined. Without a textbook in the state
// only the plan book is asked again.
void WordbookHomeController::refreshBookInfo()
{
    if (!mounted())
        return;
    platform::Container &scope = element().container();
    refreshWordbookSection(scope, wordbookPlanSelectedBookProvider, true);
    const WordbookHomeState *current = state().valueOrNull();
    if (!current || !current->stage.textbookEnglish)
        return;
    if (const auto params = wordbookHomeParamsOf(*current->stage.textbookEnglish)) {
        refreshWordbookSection(scope, wordbookHomeBookInfoProvider(*params), true);
        refreshWordbookSection(scope, wordbookTodayReviewProvider(*params), true);
    }
}

// Clears through the repository first and refreshes only after that succeeded. The two try blocks
// keep the outcomes apart: a failed clear shows a toast, while a failed refresh is only logged,
// since the records are cleared by then and an error message would suggest the opposite.
QCoro::Task<void> WordbookHomeController::clearLearningRecord()
{
    auto self = retain();
    const WordbookHomeState *current = state().valueOrNull();
    if (!current || !current->stage.textbookEnglish)
        co_return;
    const TextbookEnglishBean book = *current->stage.textbookEnglish;
    // The repository call needs both ids; a book lacking either ends the action without a message.
    if (!book.autoId || !book.stageType)
        co_return;
    auto repository = ref().read(wordBookRepositoryProvider);
    try {
        auto clearing = repository->clearLearningRecord(*book.autoId, *book.stageType);
        co_await std::move(clearing);
    } catch (...) {
        // The pupil confirmed an irreversible clear: say that it did not happen.
        core::AppToast::show(core::userFacingErrorMessage(std::current_exception()));
        co_return;
    }
    if (!mounted())
        co_return;
    try {
        // What was on the wire before the clear holds the old figures: this
        // refresh joins none of it, and later ones join this one.
        refreshing_ = {};
        auto refreshing = refreshJoining(SectionJoin::none);
        co_await std::move(refreshing);
    } catch (...) {
        core::AppLog::debug(QStringLiteral("清空学习记录后刷新失败: ") + core::errorText(std::current_exception()));
    }
}

} // namespace movra::features::wordbook
