/*
 * Connects a QML page to the list controller of the route's type. State flows out through a
 * subscription: each change becomes a value map for the page and, when there is data, rows for the
 * word model. Calls flow in the other way: a row number is turned into a word id from the current
 * data and handed to the controller, which is retained while an asynchronous call runs. Both need
 * an active subscription, which takes a container and route params; without one the page shows
 * loading and the actions do nothing to the list.
 */
#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_page.h"

#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_controller.h"

#include "features/wordbook/word_kit/presentation/widgets/word_list/remove_word_confirm.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_row_of.h"
#include "features/wordbook/wordbook_entry.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"

#include <QPointer>

namespace movra::features::reading::vocabulary_progress_list {

namespace {

// The words themselves are left out and reach QML through the row model; the map carries only
// their count.
QVariant progressListStateVariant(const VocabularyProgressListState &state)
{
    return QVariantMap{{QStringLiteral("totalSize"), state.totalSize},
                       {QStringLiteral("coverIndex"), static_cast<int>(state.showIndex)},
                       {QStringLiteral("selectIndex"), state.selectIndex},
                       {QStringLiteral("canLoadMore"), state.canLoadMore},
                       {QStringLiteral("isLoading"), state.isLoading},
                       {QStringLiteral("wordCount"), static_cast<int>(state.wordList.size())}};
}

} // namespace

// Tabs are built in list order without skipping any, so `index` names the same word in the list
// and in the tabs. A tab holds just name and id; the details come from the chosen word alone.
std::optional<wordbook::WordLearningPrefill> progressListPrefillOf(const std::vector<UserMasterWordBean> &words,
                                                                   int index)
{
    if (index < 0 || index >= static_cast<int>(words.size()))
        return std::nullopt;
    std::vector<wordbook::WordTabBean> tabs;
    tabs.reserve(words.size());
    for (const UserMasterWordBean &word : words) {
        wordbook::WordTabBean tab;
        tab.wordName = word.wordName;
        tab.wordsBasicId = word.wordsBasicId;
        tabs.push_back(std::move(tab));
    }
    const UserMasterWordBean &word = words[static_cast<std::size_t>(index)];
    return wordbook::WordLearningPrefill::of(word.enLetterSplitDataList, index, std::move(tabs), word.wordName,
                                             word.wordSymbolEn, word.wordTranslateList, word.wordVoiceEn,
                                             word.wordsBasicId.value_or(0), word.collectStatus, word.masterStatus);
}

QString progressListTitle(VocabularyProgressListType type)
{
    return type == VocabularyProgressListType::mastered ? QStringLiteral("累计掌握") : QStringLiteral("累计学词");
}

VocabularyProgressListPage::VocabularyProgressListPage(QObject *parent) : QObject(parent) {}

VocabularyProgressListPage::~VocabularyProgressListPage() = default;

QCoro::Task<void> VocabularyProgressListPage::push(platform::Router &router,
                                                   const router::VocabularyProgressListParams &params)
{
    co_await params.push(router);
}

// Starts watching at once if params are already set, even before the component is complete.
void VocabularyProgressListPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

QVariant VocabularyProgressListPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

// A value of another type is ignored and the params set before stay in force.
void VocabularyProgressListPage::setRouteParams(const QVariant &params)
{
    if (params.canConvert<router::VocabularyProgressListParams>())
        setParams(params.value<router::VocabularyProgressListParams>());
}

// Equal params return early, which keeps the running subscription and the list loaded through it.
void VocabularyProgressListPage::setParams(const router::VocabularyProgressListParams &params)
{
    if (params_ == params)
        return;
    params_ = params;
    // Before completion the params are only stored, and componentComplete starts the watch.
    // Afterwards the watch comes first, so state already belongs to the new list type when
    // routeParamsChanged is emitted.
    if (complete_)
        watch();
    emit routeParamsChanged();
}

QString VocabularyProgressListPage::title() const
{
    return progressListTitle(params_ ? params_->studyType : VocabularyProgressListType::learned);
}

bool VocabularyProgressListPage::mastered() const
{
    return params_ && params_->studyType == VocabularyProgressListType::mastered;
}

// A container set by setContainer wins over the one of the QML engine.
platform::Container *VocabularyProgressListPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// Null without an active subscription. That subscription keeps the autoDispose provider's member
// alive, so a caller that waits must retain the controller, as the page may drop the subscription
// meanwhile.
VocabularyProgressListController *VocabularyProgressListPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive() || !params_)
        return nullptr;
    return &scope->read(vocabularyProgressListControllerProvider(params_->studyType).notifier());
}

// The object belongs to the controller and changes with it, which is why the property is announced
// through stateChanged.
wordbook::WordCardSelectionController *VocabularyProgressListPage::selection() const
{
    VocabularyProgressListController *shown = controller();
    return shown ? &shown->selection() : nullptr;
}

// Skips the watch if setContainer has already started one.
void VocabularyProgressListPage::componentComplete()
{
    complete_ = true;
    if (!subscription_.isActive())
        watch();
}

// The old subscription is dropped before the new one is made, so a change of list type leaves no
// callback from the former list. Reading at the end brings state_ up to date even when no
// container or params are there to listen with.
void VocabularyProgressListPage::watch()
{
    subscription_ = {};
    platform::Container *scope = container();
    if (scope && params_) {
        subscription_ = scope->listen(vocabularyProgressListControllerProvider(params_->studyType),
                                      [this](const platform::AsyncValue<VocabularyProgressListState> &) { readState(); });
    }
    readState();
}

// An error hides the data only while no load is running; during a new load, data the value still
// carries stays usable. The pointer is valid until the next state change.
const VocabularyProgressListState *VocabularyProgressListPage::shownData() const
{
    if (!subscription_.isActive())
        return nullptr;
    const auto &value = subscription_.read();
    return value.hasError() && !value.isLoading() ? nullptr : value.valueOrNull();
}

// Without data the row model keeps its former rows, so a row number from QML may not fit the
// current list; wordIdAt checks it against the data.
void VocabularyProgressListPage::readState()
{
    state_ = subscription_.isActive()
        ? shared::QmlAsyncValue::from(subscription_.read(), progressListStateVariant)
        : shared::QmlAsyncValue::from(platform::AsyncValue<VocabularyProgressListState>::loading(),
                                      progressListStateVariant);
    if (const VocabularyProgressListState *data = shownData()) {
        std::vector<wordbook::WordListItemData> rows;
        rows.reserve(data->wordList.size());
        for (const UserMasterWordBean &word : data->wordList)
            rows.push_back(wordbook::wordListRowOf(word, static_cast<int>(data->showIndex), wordbook::WordBadgeType::none));
        words_.setItems(std::move(rows));
    }
    emit stateChanged();
}

// Gives none for a row outside the list, but 0 for a word without an id. The controller's
// selecting, toggling and removing all ignore an id of 0.
std::optional<qint64> VocabularyProgressListPage::wordIdAt(int row) const
{
    const VocabularyProgressListState *data = shownData();
    if (!data || row < 0 || row >= static_cast<int>(data->wordList.size()))
        return std::nullopt;
    return data->wordList[static_cast<std::size_t>(row)].wordsBasicId.value_or(0);
}

void VocabularyProgressListPage::callDone(const QJSValue &done)
{
    if (done.isCallable())
        QJSValue(done).call({true});
}

// The coroutine lambda takes the controller as a parameter, since captures would end with the
// temporary lambda while its frame still runs. The reference stays good through `keep`, even if
// the page goes away during the retry.
void VocabularyProgressListPage::retry()
{
    if (VocabularyProgressListController *shown = controller()) {
        [](VocabularyProgressListController &controller) -> QCoro::Task<void> {
            const auto keep = controller.retain();
            co_await controller.retry();
        }(*shown);
    }
}

// Takes the controller's refresh or loadMore as a member pointer, so both share the same handling
// of failure and `done`. When the controller refuses the load, for instance while another runs,
// `done` is called right away.
void VocabularyProgressListPage::runListLoad(const QJSValue &done,
                                             QCoro::Task<void> (VocabularyProgressListController::*load)())
{
    VocabularyProgressListController *shown = controller();
    if (!shown) {
        // The caller is waiting for its pull or end to finish, so `done` is called even when there
        // is nothing to load from.
        callDone(done);
        return;
    }
    [](QPointer<VocabularyProgressListPage> page, VocabularyProgressListController &controller,
       QCoro::Task<void> (VocabularyProgressListController::*load)(), QJSValue done) -> QCoro::Task<void> {
        const auto keep = controller.retain();
        try {
            co_await (controller.*load)();
        } catch (...) {
            // The list stays; the list view shows the load ended.
        }
        // The page may be destroyed during the load, and the callback is then dropped; the
        // QPointer turns null in that case.
        if (page)
            callDone(done);
    }(this, *shown, load, done);
}

void VocabularyProgressListPage::refresh(const QJSValue &done)
{
    runListLoad(done, &VocabularyProgressListController::refresh);
}

void VocabularyProgressListPage::loadMore(const QJSValue &done)
{
    runListLoad(done, &VocabularyProgressListController::loadMore);
}

// A filter load overtaken by a newer one ends without an exception, so quick changes of filter
// raise a toast only for a failure of the newest.
QCoro::Task<void> VocabularyProgressListPage::changeFilterNow(int index)
{
    VocabularyProgressListController *shown = controller();
    if (!shown)
        co_return;
    const auto keep = shown->retain();
    QPointer<VocabularyProgressListPage> self(this);
    try {
        co_await shown->selectModelChange(index);
    } catch (...) {
        // No toast if the page is gone or the error counts as already notified, which avoids a
        // second message for one failure.
        if (self && !core::wasNetworkErrorNotified(std::current_exception()))
            core::AppToast::show(QString::fromUtf8(kFilterFailed));
    }
}

void VocabularyProgressListPage::changeCover(int switchIndex)
{
    if (VocabularyProgressListController *shown = controller())
        shown->sectionChange(progressListShowTypeOf(switchIndex));
}

// Needs no retain, because the controller handles the selection without waiting.
void VocabularyProgressListPage::selectWord(int row)
{
    VocabularyProgressListController *shown = controller();
    if (const auto id = wordIdAt(row); shown && id)
        shown->selectWordChange(*id);
}

QCoro::Task<void> VocabularyProgressListPage::toggleMasterNow(int row)
{
    // The row has asked before marking (WordListItem's guarded toggle).
    VocabularyProgressListController *shown = controller();
    // The row is turned into an id before any wait; later the same row number may stand for
    // another word.
    const auto id = wordIdAt(row);
    if (!shown || !id)
        co_return;
    const auto keep = shown->retain();
    co_await shown->toggleMaster(*id);
}

// Starts the toggle and returns at once. The controller handles the failures itself, so nothing is
// caught here.
void VocabularyProgressListPage::toggleCollect(int row)
{
    VocabularyProgressListController *shown = controller();
    if (const auto id = wordIdAt(row); shown && id) {
        [](VocabularyProgressListController &controller, qint64 wordId) -> QCoro::Task<void> {
            const auto keep = controller.retain();
            co_await controller.toggleCollect(wordId);
        }(*shown, *id);
    }
}

// Does nothing on the learned list, matching the check in the controller's removeSingle.
QCoro::Task<void> VocabularyProgressListPage::removeWordNow(int row)
{
    VocabularyProgressListController *shown = controller();
    const auto id = wordIdAt(row);
    if (!shown || !id || !mastered())
        co_return;
    const auto keep = shown->retain();
    // Records the word before the question is shown. Confirming runs removeSingle, which reads the
    // id recorded here, and cancelling clears it. Both callbacks hold `keep`, so the controller
    // outlives the page if the dialog does.
    shown->deleteModalShow(*id);
    co_await wordbook::showRemoveWordConfirmFlow(
        QPointer<QObject>(this), [shown, keep]() { shown->delModalCancel(); },
        [shown, keep]() { return shown->removeSingle(); });
}

// Opens at the selected word, or at the first one when none is selected. Only loaded words become
// tabs: with 20 loaded of 35, there are 20.
QCoro::Task<void> VocabularyProgressListPage::startStudyNow()
{
    const VocabularyProgressListState *data = shownData();
    VocabularyProgressListController *shown = controller();
    platform::Container *scope = container();
    if (!data || !shown || !scope || data->wordList.empty() || !params_)
        co_return;
    // The empty list was ruled out above, so even the fallback index 0 names a real word.
    const int index = shown->startStudyIndex();
    // A copy, because `data` points into the state, which a load or toggle may replace while the
    // learning page is open.
    const std::vector<UserMasterWordBean> words = data->wordList;
    const qint64 wordId = words[static_cast<std::size_t>(index)].wordsBasicId.value_or(0);
    const wordbook::WordLearningType type =
        mastered() ? wordbook::WordLearningType::master : wordbook::WordLearningType::study;
    const std::shared_ptr<platform::Router> router = scope->read(router::appRouterProvider);
    if (!router)
        co_return;
    // The filter's wordsType goes along with the title and list type, so the learning page is told
    // which filtered list the word comes from.
    co_await wordbook::openWordLearning(
        *router, wordbook::WordLearningParamsFactory::filteredList(title(), type, wordId, data->wordsType),
        progressListPrefillOf(words, index));
}

} // namespace movra::features::reading::vocabulary_progress_list

#include "moc_vocabulary_progress_list_page.cpp"
