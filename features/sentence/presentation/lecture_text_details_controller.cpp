/*
 * Holds the state of a view that shows a textbook unit page by page, and loads its parts through a
 * repository and a loader. build and retry share initialLoad; after that a change takes a copy of
 * the current state, edits it and publishes it whole. Loads suspend, so generation_ marks the set
 * of pages a load began with, and a result is dropped if that set has been replaced meanwhile.
 * unitId_ starts from the params and moves with advanceUnit, so code that needs the unit on show
 * must read it and not params_.
 */
#include "features/sentence/presentation/lecture_text_details_controller.h"

#include "features/sentence/data/repositories/textbook_repository.h"
#include "features/sentence/data/stores/sentence_setting_storage.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <utility>

// Lets the params serve as a key in the standard unordered containers. Equal params must hash
// alike, so a field used here must also count in their equality.
std::size_t std::hash<movra::router::LectureTextDetailsParams>::operator()(
    const movra::router::LectureTextDetailsParams &params) const noexcept
{
    return qHashMulti(0, params.unitId, params.bookId, int(params.dataType), params.bookName, params.title,
                      int(params.storageType));
}

namespace movra::features::sentence {

namespace {

bool lectureIndexIn(int index, std::size_t size)
{
    return index >= 0 && std::size_t(index) < size;
}

} // namespace

LectureTextDetailsController::LectureTextDetailsController(router::LectureTextDetailsParams params)
    : params_(std::move(params))
{
}

// Gives a copy, so edits stay unseen until publish. It is empty when unmounted, while loading or
// without a value, which is how the setters below come to do nothing in those states.
std::optional<LectureTextDetailsState> LectureTextDetailsController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue() || current.isLoading())
        return std::nullopt;
    return current.value();
}

void LectureTextDetailsController::publish(LectureTextDetailsState state)
{
    setState(platform::AsyncValue<LectureTextDetailsState>::data(std::move(state)));
}

// Clearing the map does not stop loads that are under way; they run to their end, see the changed
// generation_ and drop their result.
void LectureTextDetailsController::resetPageLoads()
{
    ++generation_;
    pageLoads_.clear();
}

QCoro::Task<LectureTextDetailsState> LectureTextDetailsController::build()
{
    retrying_ = {};
    repository_ = ref().read(textbookRepositoryProvider);
    auto loading = initialLoad();
    co_return co_await std::move(loading);
}

QCoro::Task<LectureTextDetailsState> LectureTextDetailsController::initialLoad()
{
    resetPageLoads();
    // Set from the params on each run, so a retry after advanceUnit goes back to the unit the view
    // was opened with.
    unitId_ = params_.unitId;
    bookId_ = params_.bookId;
    dataType_ = router::wireText(params_.dataType);
    loader_ = std::make_shared<LectureTextDetailsLoader>(repository_, dataType_, bookId_);
    const auto repository = repository_;
    // The local pointer keeps this loader for the whole coroutine, even if a later run replaces
    // loader_ during an await.
    const auto loader = loader_;

    std::vector<shared::UnitInfoBean> units;
    try {
        auto asking = repository->getBookUnitInfo(bookId_);
        units = (co_await std::move(asking)).data.unitList.value_or(std::vector<shared::UnitInfoBean>{});
    } catch (...) {
        // Without the units the page works; it only cannot move on.
    }
    // A failure here is not caught, so it reaches build's caller or runRetry, which turns it into
    // the error state.
    auto reading = loader->loadPageData(unitId_);
    auto [pages, sentencePages] = co_await std::move(reading);

    LectureTextDetailsState state;
    state.unitName = params_.bookName;
    state.pageList = std::move(pages);
    state.sentencePages = std::move(sentencePages);
    state.unitList = std::move(units);
    co_return state;
}

QCoro::Task<void> LectureTextDetailsController::retry()
{
    auto self = retain();
    auto joined = retrying_.run([this] { return runRetry(); });
    co_await std::move(joined);
}

QCoro::Task<void> LectureTextDetailsController::runRetry()
{
    auto self = retain();
    const quint64 load = ++loads_;
    // While this state holds, currentValue is empty, so setters and page loads are passed over
    // until the retry ends.
    setState(platform::AsyncValue<LectureTextDetailsState>::loading());
    std::optional<LectureTextDetailsState> loaded;
    std::exception_ptr failure;
    try {
        auto loading = initialLoad();
        loaded = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    // The controller may have been unmounted during the await, or a newer retry may have begun;
    // only the latest one may set the state.
    if (mounted() && load == loads_) {
        if (loaded)
            publish(std::move(*loaded));
        else
            setState(platform::AsyncValue<LectureTextDetailsState>::error(failure));
    }
}

QCoro::Task<void> LectureTextDetailsController::ensurePageLoaded(int index)
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || !lectureIndexIn(index, current->pageList.size())
        || !lectureIndexIn(index, current->sentencePages.size()))
        co_return;
    const SentencePage &slot = current->sentencePages[std::size_t(index)];
    // A slot that failed before falls through and is loaded again. One that is loading goes on
    // too, to wait for the running load.
    if (slot.hasValue() && !slot.isLoading() && !slot.hasError())
        co_return;
    auto running = pageLoads_.find(index);
    if (running == pageLoads_.end() || running->second.isFinished()) {
        // The task starts running when called and can end before it returns. Its own erase then
        // came before any insert, so storing it now would leave a finished entry behind.
        platform::SharedFuture<void> load(loadPage(index));
        if (load.isFinished()) {
            pageLoads_.erase(index);
            co_return;
        }
        running = pageLoads_.insert_or_assign(index, std::move(load)).first;
    }
    // A copy, because loadPage erases the map entry before it finishes and a reference into the
    // map would dangle during the wait.
    const platform::SharedFuture<void> waiting = running->second;
    co_await waiting.get();
}

QCoro::Task<void> LectureTextDetailsController::loadPage(int index)
{
    auto self = retain();
    const quint64 generation = generation_;
    auto current = currentValue();
    if (!current)
        co_return;
    // Copied before the state is moved into publish, as the fetch below still needs the page list.
    const std::vector<UnitPageInfoBean> pages = current->pageList;
    // The index needs no check here: ensurePageLoaded has just checked it against the same state,
    // with no suspension in between.
    current->sentencePages[std::size_t(index)] = SentencePage::loading();
    publish(std::move(*current));

    const auto loader = loader_;
    SentencePage outcome;
    try {
        auto fetching = loader->fetchPageSentences(unitId_, index, pages);
        outcome = SentencePage::data(co_await std::move(fetching));
    } catch (...) {
        // The error is kept in this page's slot, so the other pages stay usable and a later
        // ensurePageLoaded can try again.
        outcome = SentencePage::error(std::current_exception());
    }
    // This must come before the erase: after a reset, the entry under this index may belong to a
    // load of the new pages.
    if (!mounted() || generation != generation_)
        co_return;
    pageLoads_.erase(index);
    // Read again, since other pages, the cover or the word size may have changed during the fetch.
    // Publishing the earlier copy would undo those changes.
    auto now = currentValue();
    if (!now || !lectureIndexIn(index, now->sentencePages.size()))
        co_return;
    now->sentencePages[std::size_t(index)] = std::move(outcome);
    publish(std::move(*now));
}

QCoro::Task<void> LectureTextDetailsController::advanceUnit()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || current->unitList.empty())
        co_return;
    const auto &units = current->unitList;
    const auto here = std::find_if(units.begin(), units.end(),
                                   [this](const shared::UnitInfoBean &unit) { return unit.unitId == unitId_; });
    // With units 11, 12 and 13, unit 12 leads to 13 and unit 13 wraps round to 11. A current unit
    // that is not in the list also leads to the first.
    const shared::UnitInfoBean &next = (here == units.end() || here + 1 == units.end()) ? units.front() : *(here + 1);
    // A next unit without an id reloads the current one.
    const qint64 target = next.unitId.value_or(unitId_);
    const std::optional<QString> nextName = next.unitName;

    const quint64 generation = generation_;
    const auto loader = loader_;
    auto reading = loader->loadPageData(target);
    auto pageData = co_await std::move(reading);
    if (!mounted() || generation != generation_ || !currentValue())
        co_return;
    // Moved only after the pages have arrived, so a failed load throws to the caller and leaves
    // the old unit in place.
    unitId_ = target;
    showUnitPages(std::move(pageData), nextName);
}

void LectureTextDetailsController::showUnitPages(LectureTextDetailsLoader::PageData pageData,
                                                 const std::optional<QString> &unitName)
{
    auto now = currentValue();
    if (!now)
        return;
    // Indexes now mean other pages, so loads begun for the old ones must not write into the new
    // slots.
    resetPageLoads();
    now->pageList = std::move(pageData.first);
    now->sentencePages = std::move(pageData.second);
    // Without a name, as after a deletion, the shown one stays. Cover and word size are kept too;
    // only the revealed sentences start afresh.
    if (unitName)
        now->unitName = unitName;
    now->revealedSentenceIds.clear();
    publish(std::move(*now));
}

QCoro::Task<void> LectureTextDetailsController::deletePage(int index)
{
    auto self = retain();
    const auto current = currentValue();
    // A page without an id cannot be named to the repository, so it is passed over.
    if (!current || !lectureIndexIn(index, current->pageList.size()) || !current->pageList[std::size_t(index)].pageId)
        co_return;
    const qint64 pageId = *current->pageList[std::size_t(index)].pageId;
    const quint64 generation = generation_;
    const auto repository = repository_;
    const auto loader = loader_;
    auto deleting = repository->delUserSelfTextBookUnitPage(pageId);
    co_await std::move(deleting);
    if (!mounted() || generation != generation_)
        co_return;
    // The list is read again because a deletion shifts the indexes of the pages after it. The
    // second check below is needed because this await may also see the pages replaced.
    auto reading = loader->loadPageData(unitId_);
    auto pageData = co_await std::move(reading);
    if (!mounted() || generation != generation_)
        co_return;
    showUnitPages(std::move(pageData), std::nullopt);
}

QCoro::Task<void> LectureTextDetailsController::completeReadTask()
{
    auto self = retain();
    // One report at a time: a call during a running one returns at once. The repository is set by
    // build, so a call before that does nothing.
    if (reportOnTheWire_ || !repository_)
        co_return;
    reportOnTheWire_ = true;
    const auto repository = repository_;
    try {
        auto sending = repository->completeTaskDaily(TextbookRepository::kListenTextTaskId);
        co_await std::move(sending);
    } catch (...) {
        // The report is a bonus; a failure changes nothing for the pupil.
    }
    // Reached after success and failure alike, as the catch swallows the error; otherwise one
    // failed report would block all later ones.
    reportOnTheWire_ = false;
}

void LectureTextDetailsController::setCoverIndex(int index)
{
    auto current = currentValue();
    if (!current)
        return;
    current->coverIndex = index;
    // Sentences uncovered under the old cover are hidden again under the new one.
    current->revealedSentenceIds.clear();
    publish(std::move(*current));
}

void LectureTextDetailsController::setWordSize(double size)
{
    auto current = currentValue();
    if (!current)
        return;
    current->wordSize = size;
    publish(std::move(*current));
}

void LectureTextDetailsController::revealSentence(qint64 sentenceId)
{
    auto current = currentValue();
    // A sentence already revealed is not added twice, and no state is published for it.
    if (!current || current->isRevealed(sentenceId))
        return;
    current->revealedSentenceIds.push_back(sentenceId);
    publish(std::move(*current));
}

std::optional<QString> LectureTextDetailsController::menuKey() const
{
    switch (params_.storageType) {
    case router::SentenceStorageType::textbook:
        return QString::fromLatin1(SentenceSettingStorage::kTextMenuKey);
    case router::SentenceStorageType::selfCreated:
        return QString::fromLatin1(SentenceSettingStorage::kSelfMenuKey);
    case router::SentenceStorageType::unknown:
        break;
    }
    // With no key, savedMenuShow answers true and saveMenuShow stores nothing.
    return std::nullopt;
}

bool LectureTextDetailsController::savedMenuShow() const
{
    const auto key = menuKey();
    return key ? SentenceSettingStorage::getMenuVisible(*key) : true;
}

void LectureTextDetailsController::saveMenuShow(bool show)
{
    const auto key = menuKey();
    // A failed write is thrown to the caller, which must be ready for it; a missing key is not a
    // failure.
    if (key && !SentenceSettingStorage::setMenuVisible(*key, show))
        throw std::runtime_error("Failed to save lecture menu visibility");
}

} // namespace movra::features::sentence
