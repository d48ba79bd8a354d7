/*
 * Connects the QML page to the controller of one book. watch() subscribes to the provider for
 * bookId_, and each change passes through readState() into state_ for the view and words_ for the
 * rows. Taps go the other way, through controller(), which gives null without a subscription, so
 * they then do nothing or report at once. The free functions turn the shown state and the selected
 * word into the parameters of the learning and training pages.
 */
#include "features/wordbook/frequency_heatmap/frequency_heatmap_page.h"

#include "features/wordbook/frequency_heatmap/frequency_heatmap_controller.h"

#include "features/wordbook/data/models/book_course_word_type.h"
#include "features/wordbook/word_kit/data/wordbook_navigator.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QQuickItem>

namespace movra::features::wordbook::frequency_heatmap {

namespace {

const QString kNoWords = QStringLiteral("暂无单词！");
const QString kNoData = QStringLiteral("暂无数据");

QVariantMap option(qint64 id, const char *name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), QString::fromUtf8(name)}};
}

// The status options: the unit word lists' status filter.
QVariantList statusOptions()
{
    QVariantList options;
    for (const BookCourseWordTypeEntry &entry : kBookCourseWordTypes)
        options << option(entry.wireValue, entry.label);
    return options;
}

// The field text is the key that QML hands back to changeFilter(), so it has to match the names
// compared in newFilter() and the keys in heatmapStateVariant().
QVariantMap section(const char *title, const char *field, QVariantList options)
{
    return {{QStringLiteral("title"), QString::fromUtf8(title)},
            {QStringLiteral("field"), QString::fromUtf8(field)},
            {QStringLiteral("options"), options}};
}

// Carries the word count but not the words, which reach QML through words_; this map is rebuilt on
// each state change.
QVariant heatmapStateVariant(const FrequencyHeatmapState &state)
{
    return QVariantMap{{QStringLiteral("showType"), state.showType},
                       {QStringLiteral("wordStageId"), state.filter.wordStageId},
                       {QStringLiteral("wordRangeId"), state.filter.wordRangeId},
                       {QStringLiteral("wordStatusId"), state.filter.wordStatusId},
                       {QStringLiteral("wordsTotal"), state.wordsTotal},
                       {QStringLiteral("loading"), state.loading},
                       {QStringLiteral("canLoadMore"), state.canLoadMore},
                       {QStringLiteral("wordCount"), static_cast<int>(state.wordList.size())}};
}

// The callback is optional: an undefined value from QML is not callable and is skipped.
void callDone(const QJSValue &done, bool ok)
{
    if (done.isCallable())
        QJSValue(done).call({ok});
}

// Nobody awaits this task, so a failure is caught here and only logged. Session and text are taken
// by value because the coroutine outlives the tap that started it.
QCoro::Task<void> playWithoutWaiting(std::shared_ptr<vanto_audio::AudioSession> session, QString voice)
{
    vanto_audio::AudioRequest request{vanto_audio::UrlAudioSource{voice}, vanto_audio::AudioPurpose::word};
    try {
        co_await session->playRequest(std::move(request));
    } catch (...) {
        core::AppLog::debug(QStringLiteral("FrequencyHeatmapPage word sound: ") + core::errorText(std::current_exception()));
    }
}

} // namespace

QVariantList frequencyFilterSections()
{
    return {section("阶段：", "wordStageId",
                    {option(1, "中考"), option(2, "高考"), option(3, "四级"), option(4, "六级"), option(5, "考研")}),
            section("范围：", "wordRangeId",
                    {option(4, "全部"), option(1, "高频词"), option(2, "核心词"), option(3, "低频词")}),
            section("状态：", "wordStatusId", statusOptions())};
}

// Replaces one of the three ids and keeps the other two: "wordRangeId" with 2 leaves stage and
// status as they were. An unknown field gives the filter back unchanged.
FrequencyHeatmapFilter newFilter(FrequencyHeatmapFilter filter, const QString &field, qint64 id)
{
    if (field == QLatin1String("wordStageId"))
        filter.wordStageId = id;
    else if (field == QLatin1String("wordRangeId"))
        filter.wordRangeId = id;
    else if (field == QLatin1String("wordStatusId"))
        filter.wordStatusId = id;
    return filter;
}

// Where learning starts in the loaded list; null only when the list is empty. With autoIds 11, 12
// and 13, a selected 12 gives 1, while no selection, or a 99 that a reload has removed, gives 0.
std::optional<int> jumpIndexOf(const FrequencyHeatmapState &state, const std::optional<qint64> &selectedId)
{
    if (state.wordList.empty())
        return std::nullopt;
    if (!selectedId)
        return 0;
    for (std::size_t i = 0; i < state.wordList.size(); ++i) {
        if (state.wordList[i].autoId.value_or(0) == *selectedId)
            return static_cast<int>(i);
    }
    return 0;
}

std::optional<router::FastLearningParams> fastLearningParamsOf(qint64 bookId, const FrequencyHeatmapState &state,
                                                               const std::optional<qint64> &selectedId)
{
    const std::optional<int> index = jumpIndexOf(state, selectedId);
    if (!index)
        return std::nullopt;
    router::FastLearningParams params;
    params.selectType = router::FastSelectType::exam;
    params.bookId = bookId;
    params.bookType = 0;
    params.wordsType = state.filter.wordStatusId;
    params.courseId = 0;
    params.selfBookId = 0;
    params.unitId = 0;
    params.reviewDay = QString();
    // The range goes into frequencyNumType and the stage into frequencyType; the two are plain ids
    // and easily swapped.
    params.frequencyNumType = state.filter.wordRangeId;
    params.frequencyType = state.filter.wordStageId;
    // The selection is matched by autoId, but the learning page is given the wordsBasicId of the
    // word found, or 0 when it has none.
    params.initWordsBasicId = state.wordList[std::size_t(*index)].wordsBasicId.value_or(0);
    params.index = *index;
    return params;
}

std::optional<HeatmapStudyStart> studyStartOf(qint64 bookId, const FrequencyHeatmapState &state,
                                              const std::optional<qint64> &selectedId)
{
    const std::optional<int> index = jumpIndexOf(state, selectedId);
    if (!index)
        return std::nullopt;
    const qint64 wordsBasicId = state.wordList[std::size_t(*index)].wordsBasicId.value_or(0);
    // The loaded words go along as prefill with the same index, so the start word and the
    // prefilled position agree. Range comes before stage in the argument order.
    return HeatmapStudyStart{WordLearningParamsFactory::exam(bookId, state.filter.wordRangeId,
                                                             state.filter.wordStageId, wordsBasicId,
                                                             state.filter.wordStatusId),
                             toWordLearningPrefill(state.wordList, *index)};
}

// Needs no selected word, only the filter; an empty list gives null, which the caller turns into a
// toast.
std::optional<UnitTrainingSource> unitTrainingSourceOf(qint64 bookId, const FrequencyHeatmapState &state)
{
    if (state.wordList.empty())
        return std::nullopt;
    UnitTrainingSource source;
    source.selectType = static_cast<qint64>(router::FastSelectType::exam);
    source.bookId = bookId;
    source.bookType = 0;
    source.selfBookId = bookId;
    source.wordsType = state.filter.wordStatusId;
    source.frequencyNumType = state.filter.wordRangeId;
    source.frequencyType = state.filter.wordStageId;
    return source;
}

FrequencyHeatmapPage::FrequencyHeatmapPage(QObject *parent) : QObject(parent) {}

FrequencyHeatmapPage::~FrequencyHeatmapPage()
{
    // The audio host is made on the first tap that has a voice, so it may never have existed.
    if (audio_)
        audio_->dispose();
}

// The router is held by reference across the wait, so the caller has to keep it alive until the
// push has finished.
QCoro::Task<void> FrequencyHeatmapPage::push(platform::Router &router, qint64 bookId)
{
    router::FrequencyHeatmapParams params;
    params.bookId = bookId;
    co_await params.push(router);
}

void FrequencyHeatmapPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

void FrequencyHeatmapPage::setBookId(qint64 bookId)
{
    if (bookId == bookId_)
        return;
    bookId_ = bookId;
    emit bookIdChanged();
    // While QML is still setting the initial properties the id is only stored; componentComplete()
    // then subscribes once.
    if (complete_)
        watch();
}

// A container set by hand wins over the one found through the QML engine. The result can be null,
// so callers check it.
platform::Container *FrequencyHeatmapPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

std::shared_ptr<platform::Router> FrequencyHeatmapPage::router() const
{
    platform::Container *scope = container();
    return scope ? scope->read(router::appRouterProvider) : nullptr;
}

// The provider disposes its controller when nobody watches it, so the pointer is given out only
// while this page's subscription is active. Fetch it anew for each call instead of storing it.
FrequencyHeatmapController *FrequencyHeatmapPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(frequencyHeatmapControllerProvider(bookId_).notifier());
}

WordCardSelectionController *FrequencyHeatmapPage::selection() const
{
    FrequencyHeatmapController *shown = controller();
    return shown ? &shown->selection() : nullptr;
}

void FrequencyHeatmapPage::componentComplete()
{
    complete_ = true;
    // setContainer() may already have subscribed; a second watch() would drop that subscription
    // and start over.
    if (!subscription_.isActive())
        watch();
}

void FrequencyHeatmapPage::watch()
{
    // The old subscription goes first, so the page does not stay attached to the previous book.
    // With no container or a bookId_ of 0 or less it remains empty and readState() shows the
    // loading view.
    subscription_ = {};
    platform::Container *scope = container();
    if (scope && bookId_ > 0) {
        subscription_ = scope->listen(frequencyHeatmapControllerProvider(bookId_),
                                      [this](const platform::AsyncValue<FrequencyHeatmapState> &) { readState(); });
    }
    // The selection object belongs to the controller, so another subscription means another
    // pointer for QML to read.
    emit selectionChanged();
    readState();
}

// Points into the subscription's current value, so copy what is needed before a co_await or a call
// that changes the state. It is null during a first load or a retry, but not during a page load,
// which keeps its words and only raises their loading flag.
const FrequencyHeatmapState *FrequencyHeatmapPage::shownData() const
{
    if (!subscription_.isActive())
        return nullptr;
    const auto &value = subscription_.read();
    return value.isLoading() || value.hasError() ? nullptr : value.valueOrNull();
}

int FrequencyHeatmapPage::showType() const
{
    const FrequencyHeatmapState *data = shownData();
    return data ? data->showType : FrequencyHeatmapState::kGrid;
}

void FrequencyHeatmapPage::readState()
{
    if (!subscription_.isActive()) {
        state_ = shared::QmlAsyncValue::from(platform::AsyncValue<FrequencyHeatmapState>::loading(),
                                             heatmapStateVariant);
        emit stateChanged();
        return;
    }
    const auto &value = subscription_.read();
    // A retry shows the loading view again, not the previous words.
    state_ = value.isLoading() ? shared::QmlAsyncValue::from(platform::AsyncValue<FrequencyHeatmapState>::loading(),
                                                             heatmapStateVariant)
                               : shared::QmlAsyncValue::from(value, heatmapStateVariant);
    // The rows are replaced only when there is data, and before stateChanged, so a handler of that
    // signal finds state_ and words_ in step.
    if (const FrequencyHeatmapState *data = shownData())
        words_.setWords(data->wordList);
    emit stateChanged();
}

std::optional<qint64> FrequencyHeatmapPage::selectedId() const
{
    WordCardSelectionController *cards = selection();
    return cards ? cards->selectedId() : std::nullopt;
}

// Has the provider build again; readState() then switches to the loading view.
void FrequencyHeatmapPage::retry()
{
    if (platform::Container *scope = container(); scope && subscription_.isActive())
        scope->invalidate(frequencyHeatmapControllerProvider(bookId_));
}

// Waits for a load and reports to QML whether it went through. It dereferences controller(), so
// callers check that for null first. A load that loadWords() skipped also counts as ok.
void FrequencyHeatmapPage::loadThen(QCoro::Task<void> load, const QJSValue &done)
{
    // The lambda captures nothing and takes all it needs as parameters: those are kept in the
    // coroutine frame, whereas captures would die with the temporary lambda at the first
    // suspension. The QPointer turns null if the page is destroyed meanwhile, and the callback is
    // then left out.
    [](QPointer<FrequencyHeatmapPage> page, QCoro::Task<void> load, QJSValue done,
       std::shared_ptr<void> keep) -> QCoro::Task<void> {
        // The controller stays while its load runs.
        (void)keep;
        bool ok = true;
        try {
            co_await std::move(load);
        } catch (...) {
            ok = false;
        }
        if (page)
            callDone(done, ok);
    }(this, std::move(load), done, controller()->retain());
}

void FrequencyHeatmapPage::refresh(const QJSValue &done)
{
    if (FrequencyHeatmapController *shown = controller())
        loadThen(shown->refresh(), done);
    else
        callDone(done, true);
}

void FrequencyHeatmapPage::loadMore(const QJSValue &done)
{
    if (FrequencyHeatmapController *shown = controller())
        loadThen(shown->loadMore(), done);
    else
        callDone(done, true);
}

void FrequencyHeatmapPage::changeModel(int showType)
{
    if (FrequencyHeatmapController *shown = controller(); shown && showType != this->showType())
        shown->changeModel(showType);
}

void FrequencyHeatmapPage::changeFilter(const QString &field, qint64 id)
{
    FrequencyHeatmapController *shown = controller();
    const FrequencyHeatmapState *data = shownData();
    // The new filter is built from the shown one, so a choice made while no data is shown has no
    // effect.
    if (shown && data)
        shown->changeFilter(newFilter(data->filter, field, id));
}

void FrequencyHeatmapPage::tapCell(int index)
{
    FrequencyHeatmapController *shown = controller();
    if (!shown)
        return;
    // The word is selected even when it has no voice; only the sound is left out then.
    const std::optional<QString> voice = shown->gridChange(index);
    if (!voice || voice->isEmpty())
        return;
    // Made on first use and kept for later taps. The cast gives null when the page's parent is not
    // a QQuickItem.
    if (!audio_)
        audio_ = std::make_unique<vanto_audio::AudioSessionHost>(qobject_cast<QQuickItem *>(parent()));
    if (!audio_->isDisposed())
        playWithoutWaiting(audio_->audioSession(), *voice);
}

void FrequencyHeatmapPage::selectRow(int index)
{
    if (FrequencyHeatmapController *shown = controller())
        shown->selectWordChange(index);
}

void FrequencyHeatmapPage::toggleCollect(int index)
{
    if (FrequencyHeatmapController *shown = controller())
        shown->toggleCollect(index);
}

void FrequencyHeatmapPage::toggleMaster(int index)
{
    if (FrequencyHeatmapController *shown = controller())
        shown->toggleMaster(index);
}

QCoro::Task<void> FrequencyHeatmapPage::openUnitTrainingNow()
{
    const FrequencyHeatmapState *data = shownData();
    // Copied out of the shown state before the wait, as the data pointer may not survive it.
    const auto source = data ? unitTrainingSourceOf(bookId_, *data) : std::nullopt;
    auto navigator = router();
    if (!source || !navigator) {
        core::AppToast::show(kNoWords);
        co_return;
    }
    co_await UnitTrainingModal::show(pushOn(navigator), *source);
}

QCoro::Task<void> FrequencyHeatmapPage::jumpNow(bool fast)
{
    const FrequencyHeatmapState *data = shownData();
    // This shared pointer stays in the coroutine frame and keeps the router alive while the pushes
    // below hold a plain reference to it.
    auto navigator = router();
    if (!data || data->wordList.empty() || !navigator) {
        core::AppToast::show(kNoData);
        co_return;
    }
    if (fast) {
        // The dereference here and the one for studyStartOf() rely on the empty check above, since
        // both functions give null only for an empty list. The parameters are complete before the
        // first co_await, so a later reload does not alter them.
        const router::FastLearningParams params = *fastLearningParamsOf(bookId_, *data, selectedId());
        co_await params.push(*navigator);
        co_return;
    }
    auto start = *studyStartOf(bookId_, *data, selectedId());
    co_await WordLearningPage::push(*navigator, std::move(start.params), std::move(start.prefill));
}

} // namespace movra::features::wordbook::frequency_heatmap

#include "moc_frequency_heatmap_page.cpp"
