/*
 * Connects the learning record's QML page to its controller. The page listens to the provider for
 * its route record; each change runs readState, which refills the word model, aligns the tab
 * controller and then signals QML. Calls from QML name words by row, which wordIdAt turns into ids
 * for the controller. The subscription comes first: without it there is no controller, the page
 * shows as loading and the actions have nothing to act on. Training, fast learning and study each
 * build their arguments from the current state before they open a page.
 */
#include "features/wordbook/learn_record/learn_record_page.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_row_of.h"

#include "features/wordbook/learn_record/learn_record_controller.h"

#include "features/wordbook/word_kit/data/wordbook_navigator.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"

namespace movra::features::wordbook::learn_record {

namespace {

const QString kNoWords = QStringLiteral("暂无单词！");
const QString kNoData = QStringLiteral("暂无数据");

// Carries only the number of words; the words themselves reach QML through the words_ model.
QVariant learnRecordStateVariant(const LearnRecordState &state)
{
    QStringList tabs;
    for (const TabBean1Bean &tab : state.tabsList)
        tabs << tab.title.value_or(QString());
    return QVariantMap{{QStringLiteral("tabs"), tabs},
                       {QStringLiteral("tabCurrentIndex"), state.tabCurrentIndex},
                       {QStringLiteral("wordsTotal"), state.wordsTotal},
                       {QStringLiteral("showCurrentIndex"), state.showCurrentIndex},
                       {QStringLiteral("canLoadMore"), state.canLoadMore},
                       {QStringLiteral("loadingMore"), state.loadingMore},
                       {QStringLiteral("wordCount"), static_cast<int>(state.wordList.size())}};
}

} // namespace

// Makes one row for each word in the same order. wordIdAt depends on this, as it uses the row
// number as an index into wordList.
std::vector<WordListItemData> learnRecordRowsOf(const LearnRecordState &state)
{
    std::vector<WordListItemData> rows;
    rows.reserve(state.wordList.size());
    for (const BookCourseWordsListBean &word : state.wordList) {
        const WordBadgeType badge = word.reviewed == 1 ? WordBadgeType::reviewed : WordBadgeType::none;
        rows.push_back(wordListRowOf(word, state.showCurrentIndex, badge));
    }
    return rows;
}

std::optional<UnitTrainingSource> learnRecordTrainingSourceOf(qint64 bookId, const LearnRecordState &state)
{
    if (state.wordList.empty())
        return std::nullopt;
    // A negative index becomes a very large unsigned number, so the single size check below covers
    // both ends and gives type 0.
    const auto index = static_cast<std::size_t>(state.tabCurrentIndex);
    UnitTrainingSource source;
    source.selectType = static_cast<qint64>(router::FastSelectType::bookStudy);
    source.bookId = bookId;
    source.bookType = 0;
    source.selfBookId = bookId;
    source.wordsType = index < state.tabsList.size() ? state.tabsList[index].type.value_or(0) : 0;
    return source;
}

router::FastLearningParams learnRecordFastLearningParams(const LearnRecordFastLearningArgs &args)
{
    router::FastLearningParams params;
    params.selectType = router::FastSelectType::bookStudy;
    params.bookId = args.bookId;
    params.bookType = 0;
    params.wordsType = args.wordsType;
    params.courseId = 0;
    params.selfBookId = 0;
    params.unitId = 0;
    params.reviewDay = QString();
    params.frequencyNumType = 0;
    params.frequencyType = 0;
    params.initWordsBasicId = args.wordsBasicId;
    params.index = args.index;
    return params;
}

LearnRecordPage::LearnRecordPage(QObject *parent) : QObject(parent) {}

LearnRecordPage::~LearnRecordPage() = default;

QCoro::Task<void> LearnRecordPage::push(platform::Router &router, const router::LearnRecordParams &params)
{
    co_await params.push(router);
}

void LearnRecordPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

QVariant LearnRecordPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

void LearnRecordPage::setRouteParams(const QVariant &params)
{
    // A variant of another type is ignored and the earlier record stays.
    if (params.canConvert<router::LearnRecordParams>())
        setParams(params.value<router::LearnRecordParams>());
}

void LearnRecordPage::setParams(const router::LearnRecordParams &params)
{
    // An equal record must not subscribe again, since that would drop the subscription to a
    // controller that is still wanted.
    if (params_ == params)
        return;
    params_ = params;
    // Before the component is complete the record is only stored, and componentComplete subscribes
    // later.
    if (complete_)
        watch();
    emit routeParamsChanged();
}

QString LearnRecordPage::title() const
{
    return params_ ? params_->title : QString();
}

platform::Container *LearnRecordPage::container() const
{
    // A container set by hand goes before the one of the QML engine.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

std::shared_ptr<platform::Router> LearnRecordPage::router() const
{
    platform::Container *scope = container();
    return scope ? scope->read(router::appRouterProvider) : nullptr;
}

LearnRecordController *LearnRecordPage::controller() const
{
    platform::Container *scope = container();
    // The provider disposes itself when nobody listens, so the controller is handed out only while
    // this page's subscription holds it. Callers that wait must retain it themselves.
    if (!scope || !subscription_.isActive() || !params_)
        return nullptr;
    return &scope->read(learnRecordControllerProvider(*params_).notifier());
}

WordCardSelectionController *LearnRecordPage::selection() const
{
    LearnRecordController *shown = controller();
    return shown ? &shown->selection() : nullptr;
}

void LearnRecordPage::componentComplete()
{
    complete_ = true;
    // Setting a container may already have subscribed, and a second round would only replace that
    // subscription.
    if (!subscription_.isActive())
        watch();
}

void LearnRecordPage::watch()
{
    // Drops the old subscription first, so a missing container, a missing record or a book id of 0
    // or less leaves none, and the page then shows as loading.
    subscription_ = {};
    platform::Container *scope = container();
    if (scope && params_ && params_->bookId > 0) {
        subscription_ = scope->listen(learnRecordControllerProvider(*params_),
                                      [this](const platform::AsyncValue<LearnRecordState> &) { readState(); });
    }
    emit routeParamsChanged();
    // Shows the state as it is now, without waiting for the first change to be reported.
    readState();
}

const LearnRecordState *LearnRecordPage::shownData() const
{
    if (!subscription_.isActive())
        return nullptr;
    const auto &value = subscription_.read();
    // An error hides the data unless a new load is running; during a reload the earlier value, if
    // there is one, stays visible.
    return value.hasError() && !value.isLoading() ? nullptr : value.valueOrNull();
}

void LearnRecordPage::readState()
{
    state_ = subscription_.isActive()
        ? shared::QmlAsyncValue::from(subscription_.read(), learnRecordStateVariant)
        : shared::QmlAsyncValue::from(platform::AsyncValue<LearnRecordState>::loading(), learnRecordStateVariant);
    // Without data the rows and the tabs stay as they were. Both are updated before stateChanged,
    // so QML handlers find the new rows together with the new state.
    if (const LearnRecordState *data = shownData()) {
        words_.setItems(learnRecordRowsOf(*data));
        syncTabController(static_cast<int>(data->tabsList.size()), data->tabCurrentIndex);
    }
    emit stateChanged();
}

void LearnRecordPage::syncTabController(int count, int index)
{
    if (count <= 0)
        return;
    // The tab controller has a fixed length, so it is replaced only when the number of tabs
    // changes; otherwise just its index is moved. If moving it reports a selection, the
    // controller's switchTab ignores an index that is already current.
    if (!tabs_ || tabs_->length() != count) {
        tabs_ = shared::replaceTabController(count, tabs_, this, 0, [this](int selected) { switchTab(selected); });
        emit tabControllerChanged();
    }
    shared::syncTabIndex(*tabs_, index);
}

std::optional<qint64> LearnRecordPage::wordIdAt(int row) const
{
    const LearnRecordState *data = shownData();
    if (!data || row < 0 || row >= static_cast<int>(data->wordList.size()))
        return std::nullopt;
    // A word without an id gives 0, which the controller's selectWord and toggle both turn away.
    return data->wordList[static_cast<std::size_t>(row)].wordsBasicId.value_or(0);
}

void LearnRecordPage::retry()
{
    if (LearnRecordController *shown = controller()) {
        // The controller is a parameter and not a capture: captures live in the lambda object,
        // which is gone after this statement, while parameters are kept in the coroutine frame.
        // The reference stays valid through retain.
        [](LearnRecordController &controller) -> QCoro::Task<void> {
            const auto keep = controller.retain();
            try {
                co_await controller.refreshWords();
            } catch (...) {
                // The error view shows the failure again.
            }
        }(*shown);
    }
}

void LearnRecordPage::routeVisible()
{
    // The task can be dropped, because the controller logs its own failures and does not throw
    // them on.
    if (LearnRecordController *shown = controller())
        shown->refreshTabsAndWords();
}

void LearnRecordPage::switchTab(int index)
{
    if (LearnRecordController *shown = controller())
        shown->switchTab(index);
}

void LearnRecordPage::changeCoverMode(int mode)
{
    if (LearnRecordController *shown = controller())
        shown->sectionChange(mode);
}

void LearnRecordPage::loadMore(const QJSValue &done)
{
    LearnRecordController *shown = controller();
    if (!shown) {
        // The list is answered even without a controller, so that its wait for more words ends.
        if (done.isCallable())
            QJSValue(done).call({true});
        return;
    }
    [](QPointer<LearnRecordPage> page, LearnRecordController &controller, QJSValue done) -> QCoro::Task<void> {
        const auto keep = controller.retain();
        co_await controller.loadMore();
        // Called after success and after failure alike, so true means that the attempt is over,
        // not that words arrived. Nothing is called once the page is destroyed.
        if (page && done.isCallable())
            done.call({true});
    }(this, *shown, done);
}

void LearnRecordPage::selectWord(int row)
{
    LearnRecordController *shown = controller();
    if (const auto id = wordIdAt(row); shown && id)
        shown->selectWord(*id);
}

void LearnRecordPage::toggleCollect(int row)
{
    // Goes through collectNow, which waits for the result; toggleMaster starts the controller's
    // task and leaves it.
    if (const auto id = wordIdAt(row))
        collectNow(*id);
}

void LearnRecordPage::toggleMaster(int row)
{
    LearnRecordController *shown = controller();
    if (const auto id = wordIdAt(row); shown && id)
        shown->toggleMaster(*id);
}

QCoro::Task<void> LearnRecordPage::collectNow(qint64 wordId)
{
    LearnRecordController *shown = controller();
    if (!shown)
        co_return;
    // Keeps the controller alive until the toggle ends, even if the page unsubscribes or changes
    // its record meanwhile.
    const auto keep = shown->retain();
    QPointer<LearnRecordPage> self(this);
    // The controller rolls back and reports a failed send itself, so this handler is for failures
    // that escape it.
    try {
        co_await shown->toggleCollect(wordId);
    } catch (...) {
        core::AppLog::debug(QStringLiteral("LearnRecordPage.collect 失败: ") + core::errorText(std::current_exception()));
        if (self)
            core::AppToast::show(QString::fromUtf8(kCollectFailed));
    }
}

QCoro::Task<void> LearnRecordPage::openUnitTrainingNow()
{
    const LearnRecordState *data = shownData();
    // The source is a copy made before the first wait, because data points into the subscription's
    // state, which can be replaced later.
    const auto source = data && params_ ? learnRecordTrainingSourceOf(params_->bookId, *data) : std::nullopt;
    auto navigator = router();
    if (!source || !navigator) {
        core::AppToast::show(kNoWords);
        co_return;
    }
    co_await UnitTrainingModal::show(pushOn(navigator), *source);
}

QCoro::Task<void> LearnRecordPage::fastLearningNow()
{
    LearnRecordController *shown = controller();
    const auto args = shown ? shown->buildFastLearningArgs() : std::nullopt;
    // The local share keeps the router alive while the pushed page is open.
    auto navigator = router();
    if (!args || !navigator) {
        core::AppToast::show(kNoData);
        co_return;
    }
    co_await learnRecordFastLearningParams(*args).push(*navigator);
}

QCoro::Task<void> LearnRecordPage::startStudyNow()
{
    LearnRecordController *shown = controller();
    const auto args = shown ? shown->buildStartStudyArgs() : std::nullopt;
    auto navigator = router();
    if (!args || !navigator) {
        core::AppToast::show(kNoData);
        co_return;
    }
    // Built without a wait after the arguments, so both come from the same list and the first word
    // is found in it. shown cannot be null here, since arguments exist only when there is a
    // controller.
    auto prefill = shown->buildStartStudyPrefill(args->wordsBasicId);
    co_await WordLearningPage::push(
        *navigator, WordLearningParamsFactory::studyRecord(args->bookId, args->title, args->wordsBasicId, args->wordsType),
        std::move(prefill));
}

} // namespace movra::features::wordbook::learn_record

#include "moc_learn_record_page.cpp"
