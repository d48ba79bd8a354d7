#pragma once

// Which textbook the home shows, and whether the catalogue must be fetched
// again. A stored current book with today's catalogue date is the state by
// itself, with no request; otherwise the catalogue is fetched and, while
// the controller is still the same build for the same account, cached with
// its current book for the next start. One refresh runs at a time; a
// refresh after a change joins nothing that was asked before it.

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_params.h"

#include "features/wordbook/data/models/catalogue_beans.h"

#include "platform/async/request_gate.h"
#include "platform/async/shared_future.h"
#include "platform/state/provider.h"

#include <optional>

namespace movra::features::wordbook {

struct WordbookHomeState
{
    BookStageAllBean stage;

    bool operator==(const WordbookHomeState &) const = default;
};

class WordbookHomeController : public platform::AsyncNotifier<WordbookHomeState>
{
public:
    QCoro::Task<WordbookHomeState> build() override;

    // Fetches the catalogue again and refreshes the sections; one at a time.
    // Fails when the catalogue fails (the shown data stays). While the first
    // build runs it completes with that build; after a failed build it
    // rebuilds the controller and completes with the new build (failing when
    // it fails).
    QCoro::Task<void> refresh();
    // The plan book, and the book's progress and today's review; never the
    // catalogue.
    void refreshBookInfo();
    // Completes when both plan providers have new data.
    QCoro::Task<void> refreshPlanInfo();
    // Clears the current book's learning record, then refreshes. A refused
    // clear shows its message as a toast and is not followed by a refresh.
    QCoro::Task<void> clearLearningRecord();

private:
    // Whether a section refresh leaves a load on the wire to itself.
    enum class SectionJoin { loading, none };

    QCoro::Task<BookStageAllBean> loadStage();
    QCoro::Task<void> refreshJoining(SectionJoin join);
    QCoro::Task<void> runRefresh(SectionJoin join);
    QCoro::Task<void> refreshSections(std::optional<WordbookHomeDataParams> params, SectionJoin join);
    QCoro::Task<void> refreshPlan(SectionJoin join);
    bool canWriteCache(platform::RequestGate::Token generation, const std::optional<QString> &account) const;

    platform::RequestGate gate_;
    platform::SingleFlight<void> refreshing_;
};

extern const platform::AsyncNotifierProvider<WordbookHomeController> wordbookHomeControllerProvider;

} // namespace movra::features::wordbook
