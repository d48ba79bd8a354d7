/*
 * Moves panel data between beans and cached JSON, and turns the stored choices into indexes and
 * labels of the tab's state. A save builds its payload on a worker, then hands it to the store
 * through writeTimedCache; a load takes the JSON from readTimedCache and parses it on a worker.
 * The choice and menu helpers are static and need no loader. restoreGrade can clear the stored
 * kind, so restoreSelectedGradeBook takes account of that only when it runs afterwards.
 */
#include "features/reading/data/reading_tab_loader.h"

#include "features/reading/data/stores/reading_storage.h"
#include "features/reading/data/textbook_module_payload.h"
#include "features/wordbook/data/worker_thread_name.h"

#include "platform/async/async.h"

namespace movra::features::reading {

namespace {

using platform::Json;
using wordbook::WorkerThreadName;

// Label for no kind chosen, and for a chosen kind that carries no name.
const QString kAllTextbooks = QStringLiteral("全部教材");
// Used only when the matched grade option has no label of its own; it selects no grade.
const QString kDefaultGradeLabel = QStringLiteral("三年级");

} // namespace

ReadingTabLoader::ReadingTabLoader(std::shared_ptr<ReadingCacheStore> cacheStore,
                                   ReadingCacheStore::IsCurrent isCurrent)
    : cacheStore_(std::move(cacheStore)), isCurrent_(std::move(isCurrent))
{
}

QCoro::Task<std::optional<Json>> ReadingTabLoader::readTimedCache(QString key, std::chrono::milliseconds ttl) const
{
    // The coroutine keeps its own reference, so the store outlives the wait even if the loader
    // goes first.
    const auto store = cacheStore_;
    co_return co_await store->read(std::move(key), ttl);
}

QCoro::Task<void> ReadingTabLoader::writeTimedCache(QString key, Json payload) const
{
    const auto store = cacheStore_;
    co_await store->write(std::move(key), std::move(payload), isCurrent_);
}

QString ReadingTabLoader::moduleCacheKey(int moduleIndex)
{
    return QLatin1String(kReadingPanelCacheKey) + QStringLiteral("_module_") + QString::number(moduleIndex);
}

// The loader must live until this task ends, because writeTimedCache is called on it after the
// worker is done.
QCoro::Task<void> ReadingTabLoader::saveStagePanel(QString key, std::vector<ReadBookStageResultBean> readBookList) const
{
    auto build = [list = std::move(readBookList)] {
        const WorkerThreadName label("reading-panel.serialize");
        return buildStagePanelPayload(list);
    };
    Json payload = co_await platform::runOnWorker(std::move(build));
    co_await writeTimedCache(std::move(key), std::move(payload));
}

QCoro::Task<std::vector<ReadBookStageResultBean>> ReadingTabLoader::parseStagePanelReadBookList(Json payload) const
{
    auto parse = [payload = std::move(payload)] {
        const WorkerThreadName label("reading-panel.parse");
        return parseStagePanelPayload(payload);
    };
    co_return co_await platform::runOnWorker(std::move(parse));
}

QCoro::Task<Json> ReadingTabLoader::buildTextbookModuleCachePayload(ReadingTabState state) const
{
    // Checked before the worker starts; the exception stays in the task and reaches the caller
    // when it awaits.
    if (!state.displayBookList.hasValue())
        throw std::logic_error("the textbook module payload needs the books shown");
    auto build = [state = std::move(state)] {
        const WorkerThreadName label("reading-textbooks.serialize");
        return buildTextbookModulePayload(state);
    };
    co_return co_await platform::runOnWorker(std::move(build));
}

QCoro::Task<TextbookModuleCacheData> ReadingTabLoader::parseTextbookModuleCache(Json payload) const
{
    auto parse = [payload = std::move(payload)] {
        const WorkerThreadName label("reading-textbooks.parse");
        return parseTextbookModulePayload(payload);
    };
    co_return co_await platform::runOnWorker(std::move(parse));
}

QCoro::Task<void> ReadingTabLoader::saveUserHome(UserReadHomeResultBean home) const
{
    auto build = [home = std::move(home)] {
        const WorkerThreadName label("reading-shelf.serialize");
        return buildUserHomePayload(home);
    };
    Json payload = co_await platform::runOnWorker(std::move(build));
    co_await writeTimedCache(QString::fromLatin1(kUserHomeReadingCacheKey), std::move(payload));
}

ReadingTabState ReadingTabLoader::restoreGrade(ReadingTabState state)
{
    const std::optional<QString> stored = ReadingStorage::gradeText();
    // Nothing stored, or no grades to look in: the kind chosen stays.
    if (!stored || state.gradeList.empty())
        return state;
    // The first option with the stored key wins. With groups holding keys {a, b} and {c}, a stored
    // c gives gradeIndex 1 and gradeItemIndex 0. A group without options is skipped but still
    // counts in gradeIndex.
    for (std::size_t group = 0; group < state.gradeList.size(); ++group) {
        const auto &options = state.gradeList[group].list;
        if (!options)
            continue;
        for (std::size_t item = 0; item < options->size(); ++item) {
            const HomeGradeListBean &option = (*options)[item];
            if (option.key != *stored)
                continue;
            state.gradeKey = *stored;
            state.gradeIndex = int(group);
            state.gradeItemIndex = int(item);
            state.currentGradeLabel = option.value.value_or(kDefaultGradeLabel);
            return state;
        }
    }
    // No option has the stored key, so the kind chosen along with it is dropped; the state goes
    // back unchanged.
    ReadingStorage::clearGradeBook();
    return state;
}

ReadingTabState ReadingTabLoader::restoreSelectedGradeBook(ReadingTabState state,
                                                           const std::vector<BookStageResultBean> &kinds)
{
    // Set first, so that nothing stored and a stored id that no kind has both end as all
    // textbooks.
    state.bookGradeIndex = -1;
    state.currentGradeBook = kAllTextbooks;
    const std::optional<QString> stored = ReadingStorage::gradeBook();
    if (!stored)
        return state;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Ids are compared as decimal text: with ids 7, none and 12, a stored 12 gives index 2.
        // selectedKindId later applies this index to gradeBookList, so that list must have the
        // same order as kinds.
        if (kinds[i].id && QString::number(*kinds[i].id) == *stored) {
            state.bookGradeIndex = int(i);
            state.currentGradeBook = kinds[i].name.value_or(kAllTextbooks);
            break;
        }
    }
    return state;
}

std::optional<QString> ReadingTabLoader::selectedKindId(const ReadingTabState &state)
{
    const int index = state.bookGradeIndex;
    if (index < 0 || std::size_t(index) >= state.gradeBookList.size())
        return std::nullopt;
    const std::optional<qint64> id = state.gradeBookList[std::size_t(index)].id;
    if (!id)
        return std::nullopt;
    return QString::number(*id);
}

// A missing stage, a missing or empty stage list and a missing type list all give an empty result,
// so callers test only for empty.
std::vector<BookTypeResultBean> ReadingTabLoader::getMenuTypeList(const std::optional<ReadBookStageResultBean> &stage)
{
    if (!stage || !stage->bookStageResults || stage->bookStageResults->empty())
        return {};
    return stage->bookStageResults->front().bookTypeList.value_or(std::vector<BookTypeResultBean>{});
}

ReadingTabDisplayBookResult ReadingTabLoader::resolveDisplayBookList(const std::optional<ReadBookStageResultBean> &stage,
                                                                     int)
{
    const std::vector<BookTypeResultBean> types = getMenuTypeList(stage);
    if (types.empty())
        return {};
    // A first type without books still gives type 0 with an empty list; later types are not tried.
    return {.bookTypeIndex = 0, .books = types.front().bookList.value_or(std::vector<TextbookEnglishBean>{})};
}

std::vector<ReadBookStageResultBean> ReadingTabLoader::wrapStageBookList(const std::vector<BookStageResultBean> &stages)
{
    std::vector<ReadBookStageResultBean> menus;
    menus.reserve(stages.size());
    for (const BookStageResultBean &stage : stages) {
        ReadBookStageResultBean menu;
        menu.id = stage.id;
        menu.name = stage.name;
        menu.showStatus = stage.showStatus;
        menu.stageType = stage.stageType;
        // The stage goes in as the sole entry, which is where getMenuTypeList looks for book
        // types.
        menu.bookStageResults = std::vector<BookStageResultBean>{stage};
        menus.push_back(std::move(menu));
    }
    return menus;
}

// A menu carries only its stage's position in readBookList, so it is valid only while that list
// stays the same.
std::vector<ReadingTabStageMenu> ReadingTabLoader::visibleStageMenus(const ReadingTabState &state)
{
    std::vector<ReadingTabStageMenu> menus;
    menus.reserve(state.readBookList.size());
    for (std::size_t i = 0; i < state.readBookList.size(); ++i)
        menus.push_back({.index = int(i)});
    return menus;
}

bool ReadingTabLoader::saveGradeKey(const QString &key)
{
    return ReadingStorage::setGradeText(key);
}

// kindId must be the decimal text that selectedKindId gives, or restoreSelectedGradeBook will not
// match it.
bool ReadingTabLoader::saveGradeBook(const QString &kindId)
{
    return ReadingStorage::setGradeBook(kindId);
}

bool ReadingTabLoader::clearGradeBook()
{
    return ReadingStorage::clearGradeBook();
}

} // namespace movra::features::reading
