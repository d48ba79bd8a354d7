#pragma once

// The reading tab's one state for the whole tab, kept alive for the
// application's life: the hero, the module tabs, the shelf, the grades and
// the panel of the active module (textbooks by grade for module 0, stage
// menus for the others), read from the 12-hour panel cache or the network.
// Rebuilt from the initial state on an account switch, sign-in or sign-out
// and a new repository; signed out it is the signed-out state, nothing sent.
// Late results are dropped by three request gates: a build moves the build
// and panel gates, a panel load the panel gate, a refresh the refresh gate.
// UI thread.

#include "features/reading/data/models/reading_tab_state.h"
#include "features/reading/data/reading_tab_loader.h"
#include "features/reading/data/repositories/reading_repository.h"

#include "platform/async/request_gate.h"
#include "platform/state/async_notifier.h"
#include "platform/state/async_notifier_provider.h"

#include <memory>

namespace movra::features::reading {

class ReadingTabController : public platform::AsyncNotifier<ReadingTabState>
{
public:
    QCoro::Task<ReadingTabState> build() override;

    // Everything again from the network, the shown state kept until the new
    // one is ready; only with a signed-in state whose panel is not loading.
    // A failure reaches the caller and changes nothing.
    QCoro::Task<void> refresh();
    // After a whole-tab error: builds again; with a state, a refresh.
    QCoro::Task<void> retryPage();
    // The panel again from the network.
    QCoro::Task<void> retryPanel();
    // Makes the module at `index` of menuList active and loads its panel
    // (cache first); an index outside the modules does nothing.
    QCoro::Task<void> switchModule(int index);
    // Shows the books of another stage menu of a loaded module other than 0.
    void handleMenuChange(int index);
    // Moves the grade sheet's cursor; nothing is stored.
    void chooseGrade(int groupIndex, int itemIndex);
    // Stores the grade under the cursor ("grade_text", then "grade_book"
    // removed) and reloads the textbooks; a cursor outside the lists does
    // nothing.
    QCoro::Task<void> confirmGrade();
    // Moves the textbook sheet's cursor; nothing is stored.
    void chooseGradeBook(int index);
    // Stores the kind under the cursor ("grade_book") and reloads the
    // textbooks; a cursor outside the kinds does nothing.
    QCoro::Task<void> confirmGradeBook();
    // The shelf from the network unless its 5-minute mark is still there.
    // A failure reaches the caller.
    QCoro::Task<void> refreshUserHomeReading();

private:
    using Token = platform::RequestGate::Token;

    QCoro::Task<ReadingTabState> loadInitial(ReadingTabState base, bool forceRefresh);
    QCoro::Task<ReadingTabState> fetchPanel(ReadingTabState state, std::shared_ptr<ReadingRepository> repository,
                                            ReadingTabLoader loader, bool forceRefresh, bool restoreSelection);
    QCoro::Task<ReadingTabState> fetchTextbooks(ReadingTabState state, std::shared_ptr<ReadingRepository> repository,
                                                ReadingTabLoader loader, bool forceRefresh, bool restoreSelection);
    QCoro::Task<void> loadPanel(ReadingTabState state, bool forceRefresh, bool restoreSelection);
    bool isPanelRequestCurrent(Token build, Token panel) const;
    // A loader whose writes hold while the build and panel gates stay.
    ReadingTabLoader loader() const;
    // The data state, or null.
    const ReadingTabState *held() const;
    void publish(ReadingTabState state);

    platform::RequestGate buildGate_;
    platform::RequestGate panelGate_;
    platform::RequestGate refreshGate_;
};

extern const platform::AsyncNotifierProvider<ReadingTabController> readingTabControllerProvider;

} // namespace movra::features::reading
