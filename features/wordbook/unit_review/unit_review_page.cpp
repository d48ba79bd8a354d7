/*
 * Connects the review page to its controller: states flow in through stateArrived, which fills the
 * word rows, the view map and the error toast, and taps flow out as controller calls or pushed
 * routes. Actions look the controller up anew through controller() and do nothing when there is
 * none. The coroutines hold the controller with retain and watch the page through a QPointer,
 * because the page can be destroyed while a request runs, and they check it before using the page
 * again.
 */
#include "features/wordbook/unit_review/unit_review_page.h"

#include "features/wordbook/unit_review/review_word_prefill.h"
#include "features/wordbook/unit_review/review_word_mapping.h"

#include "features/wordbook/deep_review/deep_review_page.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_navigator.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/word_kit/presentation/widgets/unit_training_modal.h"
#include "features/wordbook/review_method/review_method_page.h"
#include "features/wordbook/review_method/review_popup.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "core/logger/app_log.h"
#include "core/logger/log_failure_report.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "router/wordbook_params.h"

#include <QPointer>

namespace movra::features::wordbook::unit_review {

namespace {

QVariantMap viewOf(const UnitReviewState &state)
{
    QStringList tabs;
    // A day without a label still adds an empty entry, so tab positions keep matching tabsList and
    // tabCurrentIndex.
    for (const ReviewDateBean &day : state.tabsList)
        tabs << day.showDay.value_or(QString());
    // The title puts reviewed before total: 3 reviewed of 20 words reads "3/20 词". The total is
    // the server's figure and can exceed wordCount, which counts the loaded words.
    return {{QStringLiteral("tabs"), tabs},
            {QStringLiteral("tabCurrentIndex"), state.tabCurrentIndex},
            {QStringLiteral("title"), QString::number(state.reviewedSize) + QStringLiteral("/")
                                          + QString::number(state.wordsTotal) + QStringLiteral(" 词")},
            {QStringLiteral("coverMode"), state.coverMode},
            {QStringLiteral("loading"), state.loading},
            {QStringLiteral("canLoadMore"), state.canLoadMore},
            {QStringLiteral("errorMessage"), state.errorMessage.value_or(QString())},
            {QStringLiteral("showWordWriting"), state.showWordWriting},
            {QStringLiteral("wordCount"), static_cast<int>(state.wordList.size())}};
}

} // namespace

// Rows keep the order and number of wordList, so a row's index can be passed straight to the
// controller's word methods. The cover mode is stored in each row, which means a change of mode
// rebuilds them all.
std::vector<WordListItemData> unitReviewRows(const UnitReviewState &state)
{
    std::vector<WordListItemData> rows;
    rows.reserve(state.wordList.size());
    for (const ReviewBean &word : state.wordList) {
        WordListItemData row;
        row.wordId = word.wordsBasicId.value_or(0);
        row.word = word.wordName.value_or(QString());
        row.letterSplits = mapReviewSyllableParts(word.enLetterSplitDataList)
                               .value_or(std::vector<shared::WordsSyllableSplitDataBean>{});
        row.meanings = word.wordTranslateList;
        row.phonetic = word.wordSymbolEn;
        row.wordVoice = word.wordVoiceEn;
        row.masterStatus = static_cast<int>(word.masterStatus.value_or(0));
        row.collectStatus = static_cast<int>(word.collectStatus.value_or(0));
        row.coverIndex = state.coverMode;
        row.badge = word.reviewed.value_or(0) == 1 ? WordBadgeType::reviewed : WordBadgeType::none;
        rows.push_back(std::move(row));
    }
    return rows;
}

UnitReviewPage::UnitReviewPage(QObject *parent) : BookWordListPage(QStringLiteral("UnitReviewPage"), parent) {}

UnitReviewPage::~UnitReviewPage() = default;

QCoro::Task<QVariant> UnitReviewPage::push(platform::Router &router, qint64 bookId, qint64 bookType)
{
    router::UnitReviewParams params;
    params.bookId = bookId;
    params.bookType = bookType;
    return params.push(router);
}

void UnitReviewPage::watch(platform::Container &scope)
{
    // The callback captures this, so the subscription must not outlive the page.
    subscription_ = scope.listen(unitReviewControllerProvider(bookId()),
                                 [this](const platform::AsyncValue<UnitReviewState> &value) { stateArrived(value); });
    // Takes in the value that is already there, so the page does not have to wait for the next
    // change.
    stateArrived(subscription_.read());
}

void UnitReviewPage::stateArrived(const platform::AsyncValue<UnitReviewState> &value)
{
    state_ = value;
    // Null when the value carries no data; the rows then stay as they are and view() is passed on
    // in place of a new map.
    const UnitReviewState *now = value.valueOrNull();
    if (now)
        words()->setItems(unitReviewRows(*now));
    showArrived(value, now ? viewOf(*now) : view());
    // A new error text is told once.
    const std::optional<QString> message = now ? now->errorMessage : std::nullopt;
    // States that repeat the same text, for instance after a change of cover mode, stay quiet. A
    // visible reload publishes a state without a message first, so a second failure is told again;
    // a silent reload does not, so its repeated failure is not.
    if (message != lastErrorMessage_) {
        lastErrorMessage_ = message;
        if (message)
            core::AppToast::show(*message);
    }
}

// Null before the page has started, without a container, or when no provider member exists for
// this book, so callers have to test the result.
UnitReviewController *UnitReviewPage::controller() const
{
    platform::Container *scope = container();
    if (!started() || !scope || !scope->exists(unitReviewControllerProvider(bookId())))
        return nullptr;
    return &scope->read(unitReviewControllerProvider(bookId()).notifier());
}

WordCardSelectionController *UnitReviewPage::selectionObject() const
{
    UnitReviewController *owner = controller();
    return owner ? &owner->selection() : nullptr;
}

// Falls back to 0 when nothing is selected or the selected word is no longer listed. For an empty
// list 0 is not a valid index, so callers check for words first.
int UnitReviewPage::selectedIndex(const UnitReviewState &state) const
{
    UnitReviewController *owner = controller();
    const std::optional<qint64> selected = owner ? owner->selection().selectedId() : std::nullopt;
    if (!selected)
        return 0;
    for (std::size_t i = 0; i < state.wordList.size(); ++i) {
        if (state.wordList[i].wordsBasicId.value_or(0) == *selected)
            return static_cast<int>(i);
    }
    return 0;
}

// Rebuilds the provider instead of calling refresh, which does nothing as long as the controller
// has no value.
void UnitReviewPage::retry()
{
    if (platform::Container *scope = container(); scope && started())
        scope->invalidate(unitReviewControllerProvider(bookId()));
}

void UnitReviewPage::refresh()
{
    if (UnitReviewController *owner = controller())
        platform::runAndReport(owner->refresh(), reportAs("refresh"));
}

void UnitReviewPage::loadMore(const QJSValue &done)
{
    UnitReviewController *owner = controller();
    if (!owner)
        return;
    // Load failures are not thrown but end up in errorMessage, so the outcome for done is read
    // from the shown state afterwards. The retained handle goes along because the callback holds
    // only a bare pointer to the controller.
    runLoadMore([owner] { return owner->loadMore(); }, owner->retain(), done, [this] {
        const UnitReviewState *now = shownState();
        return now && !now->errorMessage;
    });
}

void UnitReviewPage::tabsChange(int index) { platform::runAndReport(tabsChangeNow(index), reportAs("tabsChange")); }

QCoro::Task<void> UnitReviewPage::tabsChangeNow(int index)
{
    const QPointer<UnitReviewPage> self(this);
    UnitReviewController *owner = controller();
    if (!owner)
        co_return;
    // The provider disposes itself with its last watcher, so closing the page could otherwise take
    // the controller away in the middle of the request.
    const auto keep = owner->retain();
    co_await owner->tabsChange(index);
    if (self)
        emit self->scrolledToTop();
}

void UnitReviewPage::sectionChange(int coverMode)
{
    if (UnitReviewController *owner = controller())
        owner->sectionChange(coverMode);
}

void UnitReviewPage::selectWord(int index)
{
    if (UnitReviewController *owner = controller())
        owner->selectWordChange(index);
}

void UnitReviewPage::revealWord(int index)
{
    if (UnitReviewController *owner = controller())
        owner->revealWord(index);
}

void UnitReviewPage::toggleCollect(int index)
{
    if (UnitReviewController *owner = controller())
        platform::runAndReport(owner->toggleCollect(index), reportAs("toggleCollect"));
}

void UnitReviewPage::toggleMaster(int index)
{
    if (UnitReviewController *owner = controller())
        platform::runAndReport(owner->toggleMaster(index), reportAs("toggleMaster"));
}

void UnitReviewPage::specialTraining()
{
    const UnitReviewState *now = shownState();
    const auto router = appRouter();
    // A missing state or router ends in the same toast as an empty list.
    if (!now || now->wordList.empty() || !router) {
        core::AppToast::show(QStringLiteral("暂无单词！"));
        return;
    }
    UnitTrainingSource source;
    source.selectType = static_cast<qint64>(router::FastSelectType::review);
    source.bookId = bookId();
    source.bookType = bookType();
    source.selfBookId = bookId();
    source.courseId = -1;
    source.reviewDay = now->studyDay();
    platform::runAndReport(UnitTrainingModal::show(pushOn(router), source), reportAs("specialTraining"));
}

void UnitReviewPage::wordSeries()
{
    const UnitReviewState *now = shownState();
    const auto router = appRouter();
    // Day 0 stands for no shown day or a day without a key, and there is no series to open for it.
    if (!now || now->studyDay() <= 0 || !router)
        return;
    startPush(router::SeriesListParams::review(bookId(), now->studyDay())
                  .pushTo(*router, router::SeriesListParams::listPath()));
}

void UnitReviewPage::quickReview()
{
    const UnitReviewState *now = shownState();
    const auto router = appRouter();
    if (!now || now->wordList.empty() || !router)
        return;
    // Starts from the selected word, or from the first one without a selection. The position and
    // the id sent below belong to the same word.
    const int index = selectedIndex(*now);
    router::FastLearningParams params;
    params.selectType = router::FastSelectType::review;
    params.bookId = bookId();
    params.bookType = bookType();
    params.wordsType = 0;
    params.reviewDay = QString::number(now->studyDay());
    params.initWordsBasicId = now->wordList[static_cast<std::size_t>(index)].wordsBasicId.value_or(0);
    params.index = index;
    startPush(params.push(*router));
}

void UnitReviewPage::deepReview() { platform::runAndReport(deepReviewNow(), reportAs("deepReview")); }

// Asks the server for the day's review type and then opens either deep review or word learning.
// Everything sent on comes from the copy taken before the request, so a tab change or reload
// meanwhile cannot mix two days.
QCoro::Task<void> UnitReviewPage::deepReviewNow()
{
    const QPointer<UnitReviewPage> self(this);
    UnitReviewController *owner = controller();
    const UnitReviewState *shown = shownState();
    if (!owner || !shown || shown->wordList.empty())
        co_return;
    // The day and words of this moment, whatever happens meanwhile.
    const UnitReviewState before = *shown;
    // Worked out before the wait, so it fits the copied list even if the selection changes later.
    const int index = selectedIndex(before);
    const auto keep = owner->retain();
    qint64 type = 0;
    try {
        type = co_await owner->fetchReviewType();
    } catch (...) {
        const auto failure = std::current_exception();
        if (self)
            core::toastUnlessNotified(failure);
        co_return;
    }
    if (!self)
        co_return;
    core::AppLog::debug(QStringLiteral("UnitReviewPage _onDeepReview reviewType=") + QString::number(type));
    const auto router = self->appRouter();
    if (!router)
        co_return;
    const qint64 day = before.studyDay();
    if (type == 1) {
        // Asks for confirmation only when the whole day is done: 20 of 20 shows the popup, 19 of
        // 20 goes straight on.
        if (before.reviewedSize == before.wordsTotal) {
            const bool again = co_await review_method::ReviewPopup::show(self->pageItem());
            // The page may have been closed while the popup was open, so it is checked again along
            // with the answer.
            if (!self || !again)
                co_return;
        }
        platform::runAndReport(deep_review::DeepReviewPage::push(*router, router::DeepReviewParams::unit(self->bookId(), day)),
                               reportAs("push"));
        co_return;
    }
    // The id and the prefill use the same list and index, so the page opens on the word it was
    // prefilled with.
    const qint64 wordId = before.wordList[static_cast<std::size_t>(index)].wordsBasicId.value_or(0);
    startPush(WordLearningPage::push(*router, WordLearningParamsFactory::review(self->bookId(), day, wordId),
                                     toWordLearningPrefill(before.wordList, index)));
}

void UnitReviewPage::openReviewMethod()
{
    if (const auto router = appRouter())
        startPush(review_method::ReviewMethodPage::push(*router));
}

void UnitReviewPage::routeVisible() { platform::runAndReport(routeVisibleNow(), reportAs("routeVisible")); }

// Uploads the review progress first and reloads afterwards; in the reverse order the reloaded
// counts could miss the records just sent.
QCoro::Task<void> UnitReviewPage::routeVisibleNow()
{
    const QPointer<UnitReviewPage> self(this);
    UnitReviewController *owner = controller();
    platform::Container *scope = container();
    const UnitReviewState *shown = shownState();
    if (!owner || !scope || !shown)
        co_return;
    const auto keep = owner->retain();
    const auto progress = scope->read(learningProgressServiceProvider);
    const ReviewScope review{bookId(), false, shown->studyDay()};
    // Without a progress service there is nothing to upload, which counts as sent and shows no
    // toast.
    const bool sent = progress ? co_await progress->flushReview(review) : true;
    if (!self || !owner->mounted())
        co_return;
    if (!sent)
        core::AppToast::show(QStringLiteral("复习记录上传失败，请稍后重试"));
    // Runs after a failed upload too. The old list stays visible meanwhile, and the call is
    // ignored if a visible load is already in progress.
    co_await owner->refreshSilently();
}

} // namespace movra::features::wordbook::unit_review

#include "moc_unit_review_page.cpp"
