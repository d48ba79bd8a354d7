#pragma once

// What the reading tab's controller asks for one request: the timed panel
// cache (payloads built and parsed on labelled workers), the grade and kind
// choices that ReadingStorage keeps, and the books to show. Made anew for
// every request with that request's isCurrent check. Cache reads and writes
// never throw; a parse of a payload that does not read throws its
// JsonTypeError, which the caller takes as a miss. UI thread.

#include "features/reading/data/models/reading_tab_state.h"
#include "features/reading/data/stores/reading_cache_store.h"
#include "features/reading/data/stores/reading_panel_payloads.h"

#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::reading {

class ReadingTabLoader
{
public:
    ReadingTabLoader(std::shared_ptr<ReadingCacheStore> cacheStore, ReadingCacheStore::IsCurrent isCurrent);

    QCoro::Task<std::optional<platform::Json>> readTimedCache(QString key,
                                                             std::chrono::milliseconds ttl = kReadingPanelTtl) const;
    QCoro::Task<void> writeTimedCache(QString key, platform::Json payload) const;
    // "READING_PANEL_CACHE_V2_module_<index>".
    static QString moduleCacheKey(int moduleIndex);

    QCoro::Task<void> saveStagePanel(QString key, std::vector<ReadBookStageResultBean> readBookList) const;
    QCoro::Task<std::vector<ReadBookStageResultBean>> parseStagePanelReadBookList(platform::Json payload) const;
    // Throws std::logic_error when the state's displayBookList holds no data.
    QCoro::Task<platform::Json> buildTextbookModuleCachePayload(ReadingTabState state) const;
    QCoro::Task<TextbookModuleCacheData> parseTextbookModuleCache(platform::Json payload) const;
    // Writes the shelf's freshness mark.
    QCoro::Task<void> saveUserHome(UserReadHomeResultBean home) const;

    // The stored grade's group, option and label when the grade list holds
    // it; "grade_book" goes only when a stored key is missing from a grade
    // list that is not empty.
    static ReadingTabState restoreGrade(ReadingTabState state);
    // The stored kind ("grade_book") among `kinds`, else all textbooks.
    static ReadingTabState restoreSelectedGradeBook(ReadingTabState state, const std::vector<BookStageResultBean> &kinds);
    // The chosen kind's id as decimal text; none outside gradeBookList.
    static std::optional<QString> selectedKindId(const ReadingTabState &state);
    // The book types of the stage's first entry.
    static std::vector<BookTypeResultBean> getMenuTypeList(const std::optional<ReadBookStageResultBean> &stage);
    // Book type 0 and its books.
    static ReadingTabDisplayBookResult resolveDisplayBookList(const std::optional<ReadBookStageResultBean> &stage,
                                                              int moduleIndex);
    // Each stage as a menu holding only that stage.
    static std::vector<ReadBookStageResultBean> wrapStageBookList(const std::vector<BookStageResultBean> &stages);
    static std::vector<ReadingTabStageMenu> visibleStageMenus(const ReadingTabState &state);

    static bool saveGradeKey(const QString &key);
    static bool saveGradeBook(const QString &kindId);
    static bool clearGradeBook();

private:
    std::shared_ptr<ReadingCacheStore> cacheStore_;
    ReadingCacheStore::IsCurrent isCurrent_;
};

} // namespace movra::features::reading
