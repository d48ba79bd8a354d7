/*
 * Loads the wordbook home's sections from the repository and passes on the data of each reply. The
 * book progress and today's review are requested directly with the key they are given. The plan
 * sections form a chain: the combined plan data watches the learning and review providers, both of
 * which wait for the plan book and build their request from its params. When there is no plan
 * book, absence travels down that chain without further requests. Dependencies are watched before
 * the first await, so a change of account or repository rebuilds a section even while its request
 * is running.
 */
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_providers.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/auth/current_account_provider.h"

namespace movra::features::wordbook {

namespace {

// The plan book's params after waiting for it; none when there is no plan
// book, or this build is no longer current.
QCoro::Task<std::optional<WordbookHomeDataParams>> wordbookPlanParamsOf(platform::Ref &ref)
{
    // Watching, rather than reading once, makes the plan section depend on the plan book, so a
    // refreshed plan book rebuilds it.
    auto waiting = ref.watchFuture(wordbookPlanSelectedBookProvider);
    const std::optional<TextbookEnglishBean> book = co_await std::move(waiting);
    // The wait may outlast this build. Returning nothing here keeps a superseded build from
    // sending a request for a book that may have changed.
    if (!ref.isCurrent() || !book)
        co_return std::nullopt;
    // A plan book whose autoId is missing or not above 0 also ends as none, so the section stays
    // absent just as without a plan.
    co_return wordbookHomeParamsOf(*book);
}

// A plan section: the plan book's request, or absent without one.
template<typename Bean, typename Request>
QCoro::Task<std::optional<Bean>> wordbookPlanSection(platform::Ref &ref, Request request)
{
    // The value is not used; the watch alone ties the section to the account, so one account's
    // plan is not kept for the next.
    ref.watch(core::currentAccountProvider);
    auto repository = ref.watch(wordBookRepositoryProvider);
    auto waiting = wordbookPlanParamsOf(ref);
    const auto params = co_await std::move(waiting);
    // Absent is a normal result here, not an error. A failed plan book request does not reach this
    // line: its exception leaves through the await above.
    if (!params)
        co_return std::nullopt;
    auto requesting = request(*repository, *params);
    const auto reply = co_await std::move(requesting);
    co_return reply.data;
}

} // namespace

const platform::Provider<bool> wordbookIsLoggedInProvider{
    [](platform::Ref &ref) { return ref.watch(core::currentAccountProvider).has_value(); },
    {.name = "wordbookIsLoggedInProvider"}};

const platform::FutureProviderFamily<std::optional<HomeBookInfoBean>, WordbookHomeDataParams>
    wordbookHomeBookInfoProvider{
        [](platform::Ref &ref, const WordbookHomeDataParams &params) -> QCoro::Task<std::optional<HomeBookInfoBean>> {
            ref.watch(core::currentAccountProvider);
            const bool loggedIn = ref.watch(wordbookIsLoggedInProvider);
            auto repository = ref.watch(wordBookRepositoryProvider);
            // This check stands below the watches on purpose: a logged-out build has already
            // registered its dependencies and is rebuilt at login.
            if (!loggedIn)
                co_return std::nullopt;
            const auto reply = co_await repository->getHomeBookInfo(params.bookId, params.bookType);
            co_return reply.data;
        },
        {.autoDispose = true, .name = "wordbookHomeBookInfoProvider"}};

const platform::FutureProviderFamily<std::optional<TodayHomeReviewBean>, WordbookHomeDataParams>
    wordbookTodayReviewProvider{
        [](platform::Ref &ref,
           const WordbookHomeDataParams &params) -> QCoro::Task<std::optional<TodayHomeReviewBean>> {
            ref.watch(core::currentAccountProvider);
            const bool loggedIn = ref.watch(wordbookIsLoggedInProvider);
            auto repository = ref.watch(wordBookRepositoryProvider);
            if (!loggedIn)
                co_return std::nullopt;
            // Only the book id is sent, but the whole params are the key: {5, 1, 1} and {5, 2, 1}
            // are separate entries, each with its own request.
            const auto reply = co_await repository->getTodayHomeReview(params.bookId);
            co_return reply.data;
        },
        {.autoDispose = true, .name = "wordbookTodayReviewProvider"}};

const platform::FutureProvider<std::optional<TextbookEnglishBean>> wordbookPlanSelectedBookProvider{
    [](platform::Ref &ref) -> QCoro::Task<std::optional<TextbookEnglishBean>> {
        ref.watch(core::currentAccountProvider);
        const bool loggedIn = ref.watch(wordbookIsLoggedInProvider);
        auto repository = ref.watch(wordBookRepositoryProvider);
        if (!loggedIn)
            co_return std::nullopt;
        const auto reply = co_await repository->getBookPlanStageDataList();
        // textbookEnglish may be absent in a successful reply, which is how an account without a
        // plan book turns both plan sections absent.
        co_return reply.data.textbookEnglish;
    },
    {.autoDispose = true, .name = "wordbookPlanSelectedBookProvider"}};

const platform::FutureProvider<std::optional<PlanHomeBookInfoBean>> wordbookPlanBookInfoProvider{
    [](platform::Ref &ref) {
        return wordbookPlanSection<PlanHomeBookInfoBean>(ref, [](WordBookRepository &repository,
                                                                 const WordbookHomeDataParams &params) {
            return repository.homeTodayBookInfo(params.bookId, params.stageType);
        });
    },
    {.autoDispose = true, .name = "wordbookPlanBookInfoProvider"}};

const platform::FutureProvider<std::optional<PlanHomeReviewBean>> wordbookPlanReviewInfoProvider{
    [](platform::Ref &ref) {
        return wordbookPlanSection<PlanHomeReviewBean>(ref, [](WordBookRepository &repository,
                                                               const WordbookHomeDataParams &params) {
            return repository.getTodayBookPlanReview(params.bookId, params.stageType);
        });
    },
    {.autoDispose = true, .name = "wordbookPlanReviewInfoProvider"}};

const platform::FutureProvider<WordbookPlanData> wordbookPlanDataProvider{
    [](platform::Ref &ref) -> QCoro::Task<WordbookPlanData> {
        // Both start before either is awaited.
        auto learning = ref.watchFuture(wordbookPlanBookInfoProvider);
        auto review = ref.watchFuture(wordbookPlanReviewInfoProvider);
        WordbookPlanData data;
        // The results are taken in order, so a failed learning request ends the build with its
        // error before the review is looked at; data is never returned half filled.
        data.learning = co_await std::move(learning);
        data.review = co_await std::move(review);
        co_return data;
    },
    {.autoDispose = true, .name = "wordbookPlanDataProvider"}};

const platform::FutureProviderFamily<BookHaveUnitBean, qint64> wordbookBookHaveUnitProvider{
    [](platform::Ref &ref, const qint64 &bookId) -> QCoro::Task<BookHaveUnitBean> {
        ref.watch(core::currentAccountProvider);
        auto repository = ref.watch(wordBookRepositoryProvider);
        // Does not depend on the login flag, so the request goes out logged in or not.
        const auto reply = co_await repository->getBookHaveUnit(bookId);
        co_return reply.data;
    },
    {.autoDispose = true, .name = "wordbookBookHaveUnitProvider"}};

const platform::FutureProviderFamily<ShowSelfBookBean, qint64> wordbookShowSelfBookProvider{
    [](platform::Ref &ref, const qint64 &) -> QCoro::Task<ShowSelfBookBean> {
        ref.watch(core::currentAccountProvider);
        auto repository = ref.watch(wordBookRepositoryProvider);
        // Books 3 and 8 each cause this same request once and keep their own result.
        const auto reply = co_await repository->getSelfTextBookBookHaveUnit();
        co_return reply.data;
    },
    {.autoDispose = true, .name = "wordbookShowSelfBookProvider"}};

} // namespace movra::features::wordbook
