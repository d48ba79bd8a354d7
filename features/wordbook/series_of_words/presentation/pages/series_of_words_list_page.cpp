/*
 * Shows the list of written articles and runs the flows behind its taps: opening one, ordering
 * another, deleting and refreshing. Notifications from the list controller go through readState,
 * which rebuilds the count map and the rows; a tap brings back a row index, which entryAt resolves
 * against the state shown at that moment. Navigation and the confirm dialog go through replaceable
 * functions, with the container's router and the shared popup as defaults. The flows that wait
 * guard the page with a QPointer and retain the controller while its work runs.
 */
#include "features/wordbook/series_of_words/presentation/pages/series_of_words_list_page.h"

#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

#include <QPointer>

namespace movra::features::wordbook::series_of_words {

namespace {

QVariant seriesListStateVariant(const SeriesListState &state)
{
    return QVariantMap{{QStringLiteral("count"), static_cast<int>(state.list.size())},
                       {QStringLiteral("maxListNum"), state.maxListNum}};
}

// Rows keep the order of state.list, because entryAt takes a row's index straight back into that
// list.
QVariantList seriesListRows(const SeriesListState &state)
{
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(state.list.size()));
    for (std::size_t i = 0; i < state.list.size(); ++i) {
        const WordsWritingListBean &entry = state.list[i];
        const TitleBean title = entry.title.value_or(TitleBean{});
        // A row is keyed by its article; by its place without an id.
        const QString key = entry.autoId ? QStringLiteral("series-%1").arg(*entry.autoId)
                                         : QStringLiteral("series-index-%1").arg(i);
        // Ids and places have different key prefixes, so they cannot clash: an article with id 2
        // gets "series-2", the third entry without an id "series-index-2". A missing id is passed
        // on as autoId 0, and missing texts as empty strings.
        rows.push_back(QVariantMap{{QStringLiteral("key"), key},
                                   {QStringLiteral("autoId"), entry.autoId.value_or(0)},
                                   {QStringLiteral("titleEn"), title.en.value_or(QString())},
                                   {QStringLiteral("titleCn"), title.cn.value_or(QString())},
                                   {QStringLiteral("articleImage"), entry.articleImage.value_or(QString())},
                                   {QStringLiteral("createTimeStr"), entry.createTimeStr.value_or(QString())},
                                   {QStringLiteral("themeDesc"), entry.themeDesc.value_or(QString())},
                                   {QStringLiteral("tagIndex"), seriesTagIndex(entry.theme)}});
    }
    return rows;
}

} // namespace

int seriesTagIndex(std::optional<qint64> theme)
{
    // The remainder takes the sign of the value in C++, so negatives are shifted up to stay within
    // 0 to 3: 6 gives 2, -1 gives -1 and then 3. No theme counts as 0.
    const qint64 value = theme.value_or(0) % 4;
    return static_cast<int>(value < 0 ? value + 4 : value);
}

SeriesOfWordsListPage::SeriesOfWordsListPage(QObject *parent)
    : QObject(parent),
      watch_(
          this, kRecordError,
          [this](platform::Container &scope, const router::SeriesListParams &params) {
              // The provider is keyed by SeriesListKey::of(params), not by the record itself.
              // controller() and retry() have to build the same key, or they would address another
              // controller than the one listened to here.
              return scope.listen(seriesListControllerProvider(SeriesListKey::of(params)),
                                  [this](const platform::AsyncValue<SeriesListState> &) { readState(); });
          },
          [this] { readState(); })
{
    dialogs_.confirm = [](QString title, QString message, shared::ConfirmOptions options) {
        return shared::ConfirmPopupDialog::show(std::move(title), std::move(message), std::move(options));
    };
}

SeriesOfWordsListPage::~SeriesOfWordsListPage() = default;

QCoro::Task<void> SeriesOfWordsListPage::push(platform::Router &router, const router::SeriesListParams &params)
{
    co_await router::navigate(router, router::NavMode::push,
                              params.toLocation(router::SeriesListParams::listPath()));
}

router::SeriesDetailParams SeriesOfWordsListPage::detailParamsOf(router::SeriesWordsListType listType,
                                                                 const WordsWritingListBean &entry)
{
    router::SeriesDetailParams params;
    params.listType = listType;
    // An entry without an id opens with writeId 0. For courseTestArticle only the value 1 means a
    // system example; anything else is treated as custom.
    params.writeId = entry.autoId.value_or(0);
    params.courseTestArticle = entry.courseTestArticle == 1 ? router::CourseTestArticleType::systemExample
                                                            : router::CourseTestArticleType::custom;
    return params;
}

router::SeriesWordSelectionParams SeriesOfWordsListPage::selectionParamsOf(const router::SeriesListParams &params)
{
    // Carries the list's scope over field by field, so a field added to the list record reaches
    // the word selection only if it is copied here. reGenerate is set to 0 whatever the list was
    // opened with.
    router::SeriesWordSelectionParams next;
    next.listType = params.listType;
    next.bookId = params.bookId;
    next.courseId = params.courseId;
    next.bookType = params.bookType;
    next.unitId = params.unitId;
    next.wordsType = params.wordsType;
    next.frequencyNumType = params.frequencyNumType;
    next.frequencyType = params.frequencyType;
    next.studyDay = params.studyDay;
    next.reGenerate = 0;
    return next;
}

void SeriesOfWordsListPage::setContainer(platform::Container *container)
{
    watch_.setContainer(container);
}

void SeriesOfWordsListPage::setNavigation(Navigation navigation)
{
    navigation_ = std::move(navigation);
}

void SeriesOfWordsListPage::setDialogs(Dialogs dialogs)
{
    dialogs_ = std::move(dialogs);
}

void SeriesOfWordsListPage::setRouteParams(const QVariant &params)
{
    if (watch_.setVariant(params))
        emit routeParamsChanged();
}

void SeriesOfWordsListPage::setParams(const router::SeriesListParams &params)
{
    if (watch_.set(params))
        emit routeParamsChanged();
}

SeriesListController *SeriesOfWordsListPage::controller() const
{
    platform::Container *scope = watch_.container();
    // Null until container, record and active watch are all there; the flows below give up or
    // report failure in that case.
    if (!scope || !watch_.params() || !watch_.active())
        return nullptr;
    return &scope->read(seriesListControllerProvider(SeriesListKey::of(*watch_.params())).notifier());
}

std::optional<WordsWritingListBean> SeriesOfWordsListPage::entryAt(int index) const
{
    // Returns a copy, so a flow can keep the entry across a wait while the list is reloaded or
    // shortened. An index outside the shown list, or no shown list, gives nothing.
    const SeriesListState *data = watch_.shown();
    if (!data || index < 0 || index >= static_cast<int>(data->list.size()))
        return std::nullopt;
    return data->list[static_cast<std::size_t>(index)];
}

void SeriesOfWordsListPage::readState()
{
    state_ = watch_.value(seriesListStateVariant);
    // The rows outlive a moment without a shown state while the watch is active, and are cleared
    // only when it is not.
    if (const SeriesListState *data = watch_.shown())
        articles_ = seriesListRows(*data);
    else if (!watch_.active())
        articles_.clear();
    emit stateChanged();
}

void SeriesOfWordsListPage::go(const std::function<void(platform::Router &)> &open)
{
    platform::Container *scope = watch_.container();
    // The local shared pointer keeps the router alive while open runs. Without a container or
    // router the move is dropped silently.
    const std::shared_ptr<platform::Router> router = scope ? scope->read(router::appRouterProvider) : nullptr;
    if (router)
        open(*router);
}

void SeriesOfWordsListPage::openArticle(int index)
{
    const std::optional<WordsWritingListBean> entry = entryAt(index);
    if (!entry || !watch_.params())
        return;
    const router::SeriesDetailParams params = detailParamsOf(watch_.params()->listType, *entry);
    // A navigation function that is set replaces the router's push altogether. Capturing params by
    // reference is fine, as go calls the lambda before it returns.
    if (navigation_.openArticle)
        navigation_.openArticle(params);
    else
        go([&params](platform::Router &router) { params.push(router); });
}

void SeriesOfWordsListPage::orderMore()
{
    const SeriesListState *data = watch_.shown();
    if (!data || !watch_.params())
        return;
    // A full list stops here with a toast and opens nothing; with maxListNum 10 it reads
    // "最大可生成10篇文章".
    if (data->full()) {
        core::AppToast::show(QStringLiteral("最大可生成") + QString::number(data->maxListNum) +
                             QStringLiteral("篇文章"));
        return;
    }
    const router::SeriesWordSelectionParams params = selectionParamsOf(*watch_.params());
    if (navigation_.orderMore)
        navigation_.orderMore(params);
    else
        go([&params](platform::Router &router) { params.push(router); });
}

QCoro::Task<void> SeriesOfWordsListPage::confirmDeleteNow(int index)
{
    // The entry is fixed before the question is asked, so the article deleted is the one that was
    // tapped, even if the list changes while the dialog is open.
    const std::optional<WordsWritingListBean> entry = entryAt(index);
    if (!entry)
        co_return;
    QPointer<SeriesOfWordsListPage> self(this);
    shared::ConfirmOptions options;
    options.cancelLabel = QStringLiteral("取消");
    options.confirmLabel = QStringLiteral("确认");
    std::optional<bool> confirmed;
    try {
        auto asking = dialogs_.confirm(QStringLiteral("删除文章"), QStringLiteral("确认删除吗？"), options);
        confirmed = co_await std::move(asking);
    } catch (const std::exception &) {
        co_return;
    }
    // Covers both a "no" (false) and a dialog closed without an answer (empty). The page is
    // checked first, since controller() below reads its members.
    if (!self || confirmed != true)
        co_return;
    // Looked up only after the answer, so the deletion goes to the controller of the record as it
    // is now.
    SeriesListController *owner = controller();
    if (!owner)
        co_return;
    // Keeps the controller alive until the deletion has answered, even when the page is closed
    // meanwhile; the result is then not toasted.
    const auto keep = owner->retain();
    const bool deleted = co_await owner->deleteArticle(entry->autoId.value_or(0));
    if (self)
        core::AppToast::show(deleted ? QStringLiteral("删除成功") : QStringLiteral("删除失败"));
}

QCoro::Task<void> SeriesOfWordsListPage::refreshOnReturn()
{
    SeriesListController *owner = controller();
    // Reloads only a list that already has a value; without one there is nothing to bring up to
    // date.
    if (!owner || !watch_.hasValue())
        co_return;
    QPointer<SeriesOfWordsListPage> self(this);
    const auto keep = owner->retain();
    try {
        co_await owner->refresh();
    } catch (const std::exception &error) {
        // A network error the user has already been told about is not toasted again, and neither
        // is one that arrives after the page has gone.
        if (self && !core::wasNetworkErrorNotified(error))
            core::AppToast::show(core::userFacingErrorMessage(error));
    }
}

void SeriesOfWordsListPage::refresh(const QJSValue &done)
{
    // Page and callback are parameters, not captures, so they live in the coroutine's frame until
    // the refresh has ended.
    [](QPointer<SeriesOfWordsListPage> page, QJSValue answer) -> QCoro::Task<void> {
        bool refreshed = false;
        // Without a controller the refresh counts as failed and the callback gets false, as it
        // does after an exception; nothing is toasted here.
        if (SeriesListController *owner = page ? page->controller() : nullptr) {
            const auto keep = owner->retain();
            try {
                co_await owner->refresh();
                refreshed = true;
            } catch (const std::exception &) {
            }
        }
        // Runs on success and failure alike, so the view can end its refresh indicator either way.
        // Once the page has gone the callback is left uncalled.
        if (page && answer.isCallable())
            answer.call({QJSValue(refreshed)});
    }(this, done);
}

void SeriesOfWordsListPage::retry()
{
    platform::Container *scope = watch_.container();
    // A record and container allow a fresh first load through the provider; otherwise the watch is
    // started again, since no key can be built.
    if (scope && watch_.params())
        scope->invalidate(seriesListControllerProvider(SeriesListKey::of(*watch_.params())));
    else
        watch_.watch();
}

} // namespace movra::features::wordbook::series_of_words

#include "moc_series_of_words_list_page.cpp"
