#pragma once

// The section providers of the wordbook home. Each is account-scoped (it
// watches currentAccountProvider) and discarded when no view watches it.
// The book progress, today's review and the plan book watch the narrow
// login flag and yield absent, with no request, while logged out. A failed
// request is the provider's error, which its section shows.

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_params.h"

#include "features/wordbook/data/models/catalogue_beans.h"
#include "features/wordbook/data/models/home_beans.h"
#include "features/wordbook/data/models/reply_beans.h"

#include "platform/state/provider.h"

#include <optional>

namespace movra::features::wordbook {

struct WordbookPlanData
{
    std::optional<PlanHomeBookInfoBean> learning;
    std::optional<PlanHomeReviewBean> review;

    bool operator==(const WordbookPlanData &) const = default;
};

// isLoggedIn of the login state alone: watchers rebuild on login and logout
// only. Read from the current account, so that a provider watching both
// rebuilds once when a login changes them together.
extern const platform::Provider<bool> wordbookIsLoggedInProvider;

extern const platform::FutureProviderFamily<std::optional<HomeBookInfoBean>, WordbookHomeDataParams>
    wordbookHomeBookInfoProvider;
extern const platform::FutureProviderFamily<std::optional<TodayHomeReviewBean>, WordbookHomeDataParams>
    wordbookTodayReviewProvider;
// The plan's book ("userBookPlanUnit/bookPlanStageDataList"'s textbookEnglish).
extern const platform::FutureProvider<std::optional<TextbookEnglishBean>> wordbookPlanSelectedBookProvider;
// Both send the plan book's stageType as bookType.
extern const platform::FutureProvider<std::optional<PlanHomeBookInfoBean>> wordbookPlanBookInfoProvider;
extern const platform::FutureProvider<std::optional<PlanHomeReviewBean>> wordbookPlanReviewInfoProvider;
extern const platform::FutureProvider<WordbookPlanData> wordbookPlanDataProvider;
// Keyed by book id.
extern const platform::FutureProviderFamily<BookHaveUnitBean, qint64> wordbookBookHaveUnitProvider;
// The key only separates the cached results; the request has no book id.
extern const platform::FutureProviderFamily<ShowSelfBookBean, qint64> wordbookShowSelfBookProvider;

} // namespace movra::features::wordbook
