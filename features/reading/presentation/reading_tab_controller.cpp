/*
 * Drives the reading tab: a build loads the home lists and the active panel, and the user's
 * actions then publish changed copies of the state or load a panel again. A panel comes from the
 * cache when a fitting entry is there, otherwise from the repository. Gates number the builds,
 * panel requests and refreshes; a request notes its numbers before it waits and publishes only
 * while they still hold, so a slow reply cannot replace a newer choice. The choose methods only
 * move a selection, and the confirm methods store it and load.
 */
#include "features/reading/presentation/reading_tab_controller.h"

#include "features/reading/data/stores/sqlite_reading_cache_store.h"

#include "core/auth/current_account_provider.h"
#include "platform/async/wait_all.h"

#include <algorithm>

namespace movra::features::reading {

namespace {

using Books = std::vector<TextbookEnglishBean>;
using BookList = platform::AsyncValue<Books>;

// Shown after a grade change, when no kind is chosen yet, and for a kind without a name.
const QString kAllTextbooks = QStringLiteral("全部教材");
// The label for a grade option that brings no text of its own.
const QString kDefaultGradeLabel = QStringLiteral("三年级");

// A decimal text as the integer the server takes; none when it is no number.
std::optional<qint64> integerOf(const QString &text)
{
    // "12" gives 12; the empty text gives none, so a missing kind id reaches the server as an
    // absent value.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// A payload's value as text; none or another kind gives the empty text.
QString payloadText(const platform::Json &payload, const char *key)
{
    const auto found = payload.find(key);
    return found != payload.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// The stage kind a module's panel asks for.
std::optional<qint64> moduleKindId(int moduleIndex)
{
    // Module 3 has no kind either, but fetchPanel sends it to a request that takes none.
    if (moduleIndex == 1)
        return 14;
    if (moduleIndex == 2)
        return 1;
    return std::nullopt;
}

template<typename T>
std::vector<T> orEmpty(const std::optional<std::vector<T>> &list)
{
    return list.value_or(std::vector<T>{});
}

} // namespace

const platform::AsyncNotifierProvider<ReadingTabController> readingTabControllerProvider{
    {.name = "readingTabControllerProvider"}};

QCoro::Task<ReadingTabState> ReadingTabController::build()
{
    // Done before any wait, so requests still running for an earlier build become stale at once.
    buildGate_.invalidate();
    panelGate_.invalidate();
    // Watching makes a change of account or repository run the build again. Both are watched
    // before the signed-out return, so that the dependencies are the same on either path.
    const std::optional<QString> account = ref().watch(core::currentAccountProvider);
    ref().watch(readingRepositoryProvider);
    if (!account)
        co_return ReadingTabState::signedOut();
    auto loading = loadInitial(ReadingTabState{}, false);
    co_return co_await std::move(loading);
}

// Starts from `base`: a build passes a fresh state, while a refresh passes the one shown, so its
// active module and other fields not replaced below carry over.
QCoro::Task<ReadingTabState> ReadingTabController::loadInitial(ReadingTabState base, bool forceRefresh)
{
    const auto repository = ref().read(readingRepositoryProvider);
    // Made before the first wait, so the loader is bound to the gate numbers this request started
    // under.
    const ReadingTabLoader tabLoader = loader();
    // Named first: arguments are evaluated in no fixed order.
    auto homeInfo = repository->getReadHomeInfo();
    auto bookKinds = repository->getReadBookKindAll();
    auto gradeList = repository->getReadHomeGradeList();
    auto userHomeReading = repository->loadUserHomeReading();
    // None of the four requests needs another's reply, so they are awaited together.
    auto waiting = platform::waitAll(std::move(homeInfo), std::move(bookKinds), std::move(gradeList),
                                     std::move(userHomeReading));
    auto [home, kinds, grades, userHome] = co_await std::move(waiting);
    // The failure of the first request that failed, in request order.
    platform::rethrowFirstFailure(home, kinds, grades, userHome);

    ReadingTabState state = std::move(base);
    const ReadHomeResultBean &info = home.value().data;
    const UserReadHomeResultBean &user = userHome.value().data;
    state.readHomeList = orEmpty(info.list);
    state.menuList = orEmpty(info.kindList);
    state.shelfList = orEmpty(user.userReadList);
    state.readClassifyList = orEmpty(user.kindList);
    // An empty kind goes in front of the server's kinds, so kind i sits at page i + 1.
    state.pageList = {ReadHomeKindBean{}};
    const auto &allKinds = kinds.value().data;
    state.pageList.insert(state.pageList.end(), allKinds.begin(), allKinds.end());
    state.gradeList = grades.value().data;
    // Comes after the grade list is in the state it receives, and before the panel is fetched,
    // because the textbook requests use the grade key.
    state = ReadingTabLoader::restoreGrade(std::move(state));
    auto fetching = fetchPanel(std::move(state), repository, tabLoader, forceRefresh, true);
    co_return co_await std::move(fetching);
}

// Works on its own copy and publishes nothing; the caller decides whether the result is still
// wanted. With forceRefresh the cache is not read, but the new reply is still saved.
QCoro::Task<ReadingTabState> ReadingTabController::fetchPanel(ReadingTabState state,
                                                              std::shared_ptr<ReadingRepository> repository,
                                                              ReadingTabLoader tabLoader, bool forceRefresh,
                                                              bool restoreSelection)
{
    const int module = state.activeModuleIndex;
    if (module == 0) {
        auto fetching = fetchTextbooks(std::move(state), repository, tabLoader, forceRefresh, restoreSelection);
        co_return co_await std::move(fetching);
    }
    const std::optional<qint64> kindId = moduleKindId(module);
    const QString key = ReadingTabLoader::moduleCacheKey(module);
    std::optional<platform::Json> cached;
    if (!forceRefresh)
        cached = co_await tabLoader.readTimedCache(key);
    std::optional<std::vector<ReadBookStageResultBean>> menus;
    if (cached) {
        try {
            menus = co_await tabLoader.parseStagePanelReadBookList(std::move(*cached));
        } catch (const std::exception &) {
            // A payload that does not read counts as missing.
        }
    }
    if (!menus) {
        // This reply already holds menus. The other modules return a flat list, which is wrapped
        // into the same shape so that the code below and the cache see one form.
        if (module == 3) {
            auto asking = repository->getReadBookExpansionStageAll();
            menus = orEmpty((co_await std::move(asking)).data.readBookStageResult);
        } else {
            auto asking = repository->getReadBookStageByKind(kindId);
            menus = ReadingTabLoader::wrapStageBookList(orEmpty((co_await std::move(asking)).data.bookStageResults));
        }
        // Saved only after a request, so reading an entry does not extend its age.
        co_await tabLoader.saveStagePanel(key, *menus);
    }
    // Keeps the chosen menu if it still exists: index 5 with 3 menus becomes 2. The empty list is
    // handled apart, since clamp needs an upper bound that is not below the lower.
    const int menuIndex = menus->empty() ? 0 : std::clamp(state.menuIndex, 0, int(menus->size()) - 1);
    // A copy, so the whole list can be moved into the state further down. No menu at all is passed
    // on as none.
    const std::optional<ReadBookStageResultBean> menu =
        menus->empty() ? std::nullopt : std::optional(menus->at(std::size_t(menuIndex)));
    ReadingTabDisplayBookResult shown = ReadingTabLoader::resolveDisplayBookList(menu, module);
    state.displayBookList = BookList::data(std::move(shown.books));
    state.menuIndex = menuIndex;
    state.bookTypeIndex = shown.bookTypeIndex;
    state.readBookList = std::move(*menus);
    state.currentKindId = kindId;
    co_return state;
}

// The cache can answer in full, supply only the grade's kinds, or not help at all. Kinds depend on
// the grade alone and books on grade and kind, which is why the two are decided separately.
QCoro::Task<ReadingTabState> ReadingTabController::fetchTextbooks(ReadingTabState state,
                                                                  std::shared_ptr<ReadingRepository> repository,
                                                                  ReadingTabLoader tabLoader, bool forceRefresh,
                                                                  bool restoreSelection)
{
    const QString key = ReadingTabLoader::moduleCacheKey(0);
    std::optional<platform::Json> cached;
    if (!forceRefresh)
        cached = co_await tabLoader.readTimedCache(key);
    std::optional<TextbookModuleCacheData> entry;
    // The key names only the module, so one entry serves all grades in turn: an entry saved for
    // grade "4" is passed over when the state has "3".
    if (cached && payloadText(*cached, "gradeKey") == state.gradeKey) {
        // Taken out now because the payload is moved into the parser below.
        const QString cachedKindId = payloadText(*cached, "selectedKindId");
        try {
            entry = co_await tabLoader.parseTextbookModuleCache(std::move(*cached));
        } catch (const std::exception &) {
            // A payload that does not read counts as missing.
        }
        if (entry) {
            state.gradeBookList = entry->gradeBookList;
            // The stored choice must be restored before the comparison below, which takes the kind
            // id from the state.
            if (restoreSelection)
                state = ReadingTabLoader::restoreSelectedGradeBook(std::move(state), entry->gradeBookList);
            // No kind is the empty text on both sides, so an entry saved without a kind fits a
            // state without one.
            if (cachedKindId == ReadingTabLoader::selectedKindId(state).value_or(QString())) {
                state.displayBookList = BookList::data(std::move(entry->displayBookList));
                co_return state;
            }
        }
    }
    // An entry whose kind differs still gave the kinds, so only the books are requested then.
    if (!entry) {
        auto asking = repository->loadBookKindByGrade(integerOf(state.gradeKey));
        const std::vector<BookStageResultBean> kinds = orEmpty((co_await std::move(asking)).data.bookStageResults);
        state.gradeBookList = kinds;
        if (restoreSelection)
            state = ReadingTabLoader::restoreSelectedGradeBook(std::move(state), kinds);
    }
    auto asking = repository->loadBookGradeList(integerOf(state.gradeKey),
                                                integerOf(ReadingTabLoader::selectedKindId(state).value_or(QString())));
    state.displayBookList = BookList::data(orEmpty((co_await std::move(asking)).data.sefBookList));
    // Only the cache work is guarded; failures of the requests above reach the caller.
    try {
        platform::Json payload = co_await tabLoader.buildTextbookModuleCachePayload(state);
        co_await tabLoader.writeTimedCache(key, std::move(payload));
    } catch (const std::exception &) {
        // The cache is a help, never a failure.
    }
    co_return state;
}

// Loads the panel for a state that already carries the new choice. That state is published first
// with its books loading, so the view shows the choice without waiting for the reply.
QCoro::Task<void> ReadingTabController::loadPanel(ReadingTabState state, bool forceRefresh, bool restoreSelection)
{
    // Keeps the notifier alive until the coroutine ends, even if nothing else holds it.
    const auto self = retain();
    const Token build = buildGate_.generation();
    // Must come before loader(), which captures the current panel number; a loader made earlier
    // would count as stale right away.
    const Token panel = panelGate_.begin();
    const auto repository = ref().read(readingRepositoryProvider);
    const ReadingTabLoader tabLoader = loader();
    state.displayBookList = BookList::loading();
    publish(state);
    try {
        auto fetching = fetchPanel(std::move(state), repository, tabLoader, forceRefresh, restoreSelection);
        ReadingTabState loaded = co_await std::move(fetching);
        if (isPanelRequestCurrent(build, panel))
            publish(std::move(loaded));
    } catch (...) {
        // The failure goes only into the book list of the state held now, so the rest of the page
        // stays visible.
        if (isPanelRequestCurrent(build, panel) && held()) {
            ReadingTabState failed = *held();
            failed.displayBookList = BookList::error(std::current_exception());
            publish(std::move(failed));
        }
    }
}

// A new build, such as one for another account, or a newer panel request is enough to make a
// request stale.
bool ReadingTabController::isPanelRequestCurrent(Token build, Token panel) const
{
    return isActive(buildGate_, build) && isActive(panelGate_, panel);
}

ReadingTabLoader ReadingTabController::loader() const
{
    std::shared_ptr<ReadingCacheStore> store = ref().read(readingCacheStoreProvider);
    if (!store)
        store = std::make_shared<SqliteReadingCacheStore>();
    const Token build = buildGate_.generation();
    const Token panel = panelGate_.generation();
    // Weak, so a loader still at work does not keep the controller alive. The check locks it
    // before using `this`.
    std::weak_ptr<void> self = retain();
    return ReadingTabLoader(std::move(store), [this, self, build, panel] {
        const auto alive = self.lock();
        return alive && isPanelRequestCurrent(build, panel);
    });
}

// Null both after unmounting and while there is no data. Callers copy what they need from the
// pointer before publish() replaces the state.
const ReadingTabState *ReadingTabController::held() const
{
    if (!mounted())
        return nullptr;
    return state().valueOrNull();
}

void ReadingTabController::publish(ReadingTabState state)
{
    setState(platform::AsyncValue<ReadingTabState>::data(std::move(state)));
}

QCoro::Task<void> ReadingTabController::refresh()
{
    const auto self = retain();
    const ReadingTabState *current = held();
    // While books are loading, the running panel request is left to finish instead.
    if (!current || !current->isLogin || current->displayBookList.isLoading())
        co_return;
    const Token build = buildGate_.generation();
    // Reads the panel number without starting a new one: switching modules during a refresh moves
    // the number on, and the refresh result is then dropped.
    const Token panel = panelGate_.generation();
    // Of two overlapping refreshes, only the later may publish.
    const Token refreshing = refreshGate_.begin();
    auto loading = loadInitial(*current, true);
    // There is no handler here, so a failure goes to the caller and the page shown stays as it is.
    ReadingTabState loaded = co_await std::move(loading);
    if (isPanelRequestCurrent(build, panel) && refreshGate_.isCurrent(refreshing))
        publish(std::move(loaded));
}

// With a page on show this is a refresh; with none, the build itself is run again.
QCoro::Task<void> ReadingTabController::retryPage()
{
    const auto self = retain();
    if (held()) {
        co_await refresh();
        co_return;
    }
    if (!mounted())
        co_return;
    // A new build: this notifier is replaced by the one it makes.
    try {
        co_await rebuildSelfAndWait();
    } catch (...) {
        // The new build's error is its state.
    }
}

QCoro::Task<void> ReadingTabController::retryPanel()
{
    const auto self = retain();
    // Skips the cache and keeps the current choices instead of restoring the stored ones.
    if (const ReadingTabState *current = held())
        co_await loadPanel(*current, true, false);
}

QCoro::Task<void> ReadingTabController::switchModule(int index)
{
    const auto self = retain();
    const ReadingTabState *current = held();
    if (!current || index < 0 || std::size_t(index) >= current->menuList.size())
        co_return;
    ReadingTabState next = *current;
    next.activeModuleIndex = index;
    next.hasManualModuleSwitch = true;
    // Menu and type positions belong to the module being left, so both start again at 0.
    next.menuIndex = 0;
    next.bookTypeIndex = 0;
    // The cache may answer here. Only module 0 has a stored kind to restore.
    co_await loadPanel(std::move(next), false, index == 0);
}

// Needs no request: the menus were loaded with the panel, and only the books taken from them
// change.
void ReadingTabController::handleMenuChange(int index)
{
    const ReadingTabState *current = held();
    // While a panel loads or after it failed, readBookList may still be the former module's, so a
    // menu is picked only from settled books.
    if (!current || current->activeModuleIndex == 0 || !current->displayBookList.hasValue()
        || current->displayBookList.isLoading() || current->displayBookList.hasError())
        return;
    const auto menus = ReadingTabLoader::visibleStageMenus(*current);
    if (index < 0 || std::size_t(index) >= menus.size())
        return;
    // `index` counts visible menus, while the state keeps the position in the full list: if the
    // first visible menu carries 1, choosing 0 selects readBookList[1].
    const int menuIndex = menus[std::size_t(index)].index;
    ReadingTabState next = *current;
    ReadingTabDisplayBookResult shown =
        ReadingTabLoader::resolveDisplayBookList(next.readBookList.at(std::size_t(menuIndex)), next.activeModuleIndex);
    next.displayBookList = BookList::data(std::move(shown.books));
    next.menuIndex = menuIndex;
    next.bookTypeIndex = shown.bookTypeIndex;
    publish(std::move(next));
}

// Only marks the selection. The indexes are taken as given and checked in confirmGrade(), which
// stores and loads.
void ReadingTabController::chooseGrade(int groupIndex, int itemIndex)
{
    const ReadingTabState *current = held();
    if (!current)
        return;
    ReadingTabState next = *current;
    next.gradeIndex = groupIndex;
    next.gradeItemIndex = itemIndex;
    publish(std::move(next));
}

QCoro::Task<void> ReadingTabController::confirmGrade()
{
    const auto self = retain();
    const ReadingTabState *current = held();
    if (!current || current->gradeIndex < 0 || std::size_t(current->gradeIndex) >= current->gradeList.size())
        co_return;
    const auto options = orEmpty(current->gradeList[std::size_t(current->gradeIndex)].list);
    if (current->gradeItemIndex < 0 || std::size_t(current->gradeItemIndex) >= options.size())
        co_return;
    const HomeGradeListBean option = options[std::size_t(current->gradeItemIndex)];
    const Token build = buildGate_.generation();
    const Token panel = panelGate_.generation();
    ReadingTabLoader::saveGradeKey(option.key.value_or(QString()));
    // Kinds belong to a grade, so the kind stored for the former grade must not be restored under
    // the new one.
    ReadingTabLoader::clearGradeBook();
    if (!isPanelRequestCurrent(build, panel))
        co_return;
    // Taken from the state held now, not from the pointer read before storing.
    ReadingTabState next = *held();
    next.gradeKey = option.key.value_or(next.gradeKey);
    next.currentGradeLabel = option.value.value_or(kDefaultGradeLabel);
    // A negative index means no kind; confirmGradeBook() refuses it.
    next.bookGradeIndex = -1;
    next.currentGradeBook = kAllTextbooks;
    // The choice is already in the state, so nothing is restored, and the cache is passed over.
    co_await loadPanel(std::move(next), true, false);
}

// Marks the kind only; its index is checked in confirmGradeBook().
void ReadingTabController::chooseGradeBook(int index)
{
    const ReadingTabState *current = held();
    if (!current)
        return;
    ReadingTabState next = *current;
    next.bookGradeIndex = index;
    publish(std::move(next));
}

QCoro::Task<void> ReadingTabController::confirmGradeBook()
{
    const auto self = retain();
    const ReadingTabState *current = held();
    if (!current || current->bookGradeIndex < 0
        || std::size_t(current->bookGradeIndex) >= current->gradeBookList.size())
        co_return;
    const BookStageResultBean kind = current->gradeBookList[std::size_t(current->bookGradeIndex)];
    const Token build = buildGate_.generation();
    const Token panel = panelGate_.generation();
    // A kind without an id has nothing to store.
    if (kind.id)
        ReadingTabLoader::saveGradeBook(QString::number(*kind.id));
    if (!isPanelRequestCurrent(build, panel))
        co_return;
    ReadingTabState next = *held();
    next.currentGradeBook = kind.name.value_or(kAllTextbooks);
    // Forced, so both the grade's kinds and the books are requested again and the entry is written
    // anew.
    co_await loadPanel(std::move(next), true, false);
}

// Updates the shelf and its kinds without touching the panel, at most as often as the cached mark
// allows.
QCoro::Task<void> ReadingTabController::refreshUserHomeReading()
{
    const auto self = retain();
    const ReadingTabState *current = held();
    if (!current || !current->isLogin)
        co_return;
    const Token build = buildGate_.generation();
    const ReadingTabLoader tabLoader = loader();
    // Only the entry's presence counts, not its content: while one younger than the limit exists,
    // no request is sent.
    const auto mark = co_await tabLoader.readTimedCache(QString::fromLatin1(kUserHomeReadingCacheKey),
                                                        kUserHomeReadingTtl);
    if (mark || !isActive(buildGate_, build))
        co_return;
    const auto repository = ref().read(readingRepositoryProvider);
    auto asking = repository->loadUserHomeReading();
    UserReadHomeResultBean home = (co_await std::move(asking)).data;
    // The panel number is left out on purpose here: the shelf does not depend on the module, so
    // switching modules does not discard the reply.
    if (!isActive(buildGate_, build) || !held())
        co_return;
    // Built on the state held after the wait, so choices made meanwhile survive.
    ReadingTabState next = *held();
    next.shelfList = orEmpty(home.userReadList);
    next.readClassifyList = orEmpty(home.kindList);
    publish(std::move(next));
    // Last, because `home` is moved away here after its lists were copied. The saved entry is the
    // mark that the next call looks for.
    co_await tabLoader.saveUserHome(std::move(home));
}

} // namespace movra::features::reading
