#pragma once

// The course selection: the reading catalogue in up to three levels (first
// level on the left, the second as a row of labels, the third as chips)
// with the books of the selection, and the pupil's bookshelf. Tab 1 loads
// the catalogue once; the shelf tab (2, and any other value, which shows
// the shelf) fetches the shelf on every switch. Tab loads and confirmed
// deletions move the load generation: a tab load publishes only while its
// generation holds, a shelf refresh (single flight) only while the
// generation it began with holds, and a deletion's success removes its
// entry from the state current then. One member per (courseOrShelf, kindId)
// of the page, gone with its last watcher. UI thread.

#include "features/reading/data/models/reading_catalogue_beans.h"

#include "platform/async/shared_future.h"
#include "platform/state/async_notifier.h"
#include "platform/state/async_notifier_provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <compare>
#include <optional>
#include <vector>

namespace movra::features::reading {

struct SelectCourseKey
{
    qint64 courseOrShelf = 1;
    qint64 kindId = 0;

    auto operator<=>(const SelectCourseKey &) const = default;
};

struct SelectCourseState
{
    qint64 courseOrShelf = 1;
    std::vector<ReadBookStageResultBean> originAllDataList;
    std::vector<BookStageResultBean> leftNavList;
    std::vector<BookTypeResultBean> contentNavList;
    qint64 stageType = -1;
    std::vector<TextbookEnglishBean> contentList;
    std::vector<TextbookEnglishBean> shelfList;
    int selectTopIndex = 0;
    int leftNavIndex = 0;
    int contentNavIndex = 0;
    qint64 showStatus = 1;
    qint64 paramsKindId = 0;
    bool loadingData = false;
    bool shelfDataLoading = false;
    int deleteShelfIndex = -1;
    std::optional<QString> errorMessage;

    bool operator==(const SelectCourseState &) const = default;

    // The body's empty test: on tab 1 no catalogue and no books while not
    // loading; on any other tab no shelf while not loading.
    bool isEmpty() const;
};

// The selection at a level (1, 2 or 3; any other level recomputes only the
// books) applied to a state with a catalogue; the state unchanged without.
SelectCourseState selectCourseLevel(SelectCourseState state, int level, int index);

class SelectCourseController : public platform::AsyncNotifier<SelectCourseState>
{
public:
    static inline const QString kTabLoadFailed = QStringLiteral("加载失败，请重试");

    explicit SelectCourseController(SelectCourseKey key);

    QCoro::Task<SelectCourseState> build() override;

    // Selects at a level; nothing without data.
    void clickClass(int level, int index);
    // Switches tab and loads it; nothing without data or for the current tab.
    QCoro::Task<void> changeCourseOrShelf(qint64 courseOrShelf);
    // Loads the current tab again.
    QCoro::Task<void> reload();
    // The shelf again, one request at a time; a failure reaches the caller.
    QCoro::Task<void> refreshShelf();
    void deleteShelfItem(int index);
    void quitPopupClose();
    // Deletes the marked entry on the server, then from the shelf; a
    // failure only clears the mark.
    QCoro::Task<void> confirmDeleteShelfItem();

private:
    QCoro::Task<void> loadTab(SelectCourseState state);
    QCoro::Task<SelectCourseState> loadCatalogue(SelectCourseState state);
    QCoro::Task<std::vector<TextbookEnglishBean>> fetchShelf();
    QCoro::Task<void> fetchShelfForRefresh();
    const SelectCourseState *held() const;
    void publish(SelectCourseState state);

    SelectCourseKey key_;
    qint64 generation_ = 0;
    platform::SingleFlight<void> refreshing_;
};

inline const platform::AsyncNotifierProviderFamily<SelectCourseController, SelectCourseKey>
    selectCourseControllerProvider{{.autoDispose = true, .name = "selectCourseControllerProvider"}};

} // namespace movra::features::reading
