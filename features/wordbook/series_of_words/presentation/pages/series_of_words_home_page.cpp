/*
 * Turns the state of the article order's controller into values for the view and passes the view's
 * taps back to that controller. A notification runs through readState, which rebuilds the state
 * map and the word rows, signals the view and then, for a finished article, queues the replacement
 * of this page by the article detail. Taps look the controller up afresh from the current record
 * and do nothing while there is none. confirmNow opens the theme sheet, whose confirm callback
 * orders the article and closes the sheet only on success.
 */
#include "features/wordbook/series_of_words/presentation/pages/series_of_words_home_page.h"

#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include "core/toast/app_toast.h"
#include "platform/router/route_page_item.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

#include <QPointer>

namespace movra::features::wordbook::series_of_words {

namespace {

// The errorMessage entry is filled even when the state holds no error, so the view has to go by
// content to tell an error from the fallback text. With maxCheckNum 10 the heading reads
// "请选择要生成的文章的单词（最多10词）".
QVariant homeStateVariant(const SeriesOfWordsHomeState &state)
{
    return QVariantMap{
        {QStringLiteral("content"), SeriesOfWordsHomePage::contentOf(state)},
        {QStringLiteral("errorMessage"), state.errorMessage.value_or(SeriesOfWordsHomePage::kUnknownStatus)},
        {QStringLiteral("percentage"), state.percentage},
        {QStringLiteral("loadding"), state.loadding},
        {QStringLiteral("checkedAll"), state.checkedAll},
        {QStringLiteral("chosenCount"), static_cast<int>(state.selectWordList.size())},
        {QStringLiteral("maxCheckNum"), state.maxCheckNum},
        {QStringLiteral("topImageUrl"), state.topImageUrl},
        {QStringLiteral("topImageUrlPhone"), state.topImageUrlPhone},
        {QStringLiteral("heading"), QStringLiteral("请选择要生成的文章的单词（最多") + QString::number(state.maxCheckNum) +
                                        QStringLiteral("词）")},
        {QStringLiteral("wordCount"), static_cast<int>(state.wordList.size())}};
}

// Row i stands for wordList[i]. The selected flag is worked out here once per build, so a changed
// choice shows only after readState has run again.
QVariantList homeRows(const SeriesOfWordsHomeState &state)
{
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(state.wordList.size()));
    for (const WordWritingBean &word : state.wordList) {
        rows.push_back(QVariantMap{{QStringLiteral("wordName"), word.wordName.value_or(QString())},
                                   {QStringLiteral("translations"), word.wordTranslateList.value_or(QStringList())},
                                   {QStringLiteral("selected"), state.isChosen(word)}});
    }
    return rows;
}

} // namespace

SeriesOfWordsHomePage::SeriesOfWordsHomePage(QObject *parent)
    : QObject(parent),
      watch_(
          this, kRecordError,
          [this](platform::Container &scope, const router::SeriesListParams &params) {
              // The listener drops the value it is given and rereads through watch_, so a
              // controller change and a change reported by watch_ itself end in the same rebuild.
              return scope.listen(seriesOfWordsHomeControllerProvider(params),
                                  [this](const platform::AsyncValue<SeriesOfWordsHomeState> &) { readState(); });
          },
          [this] { readState(); })
{
    hooks_.chooseTheme = [](SelectThemePopup::Options options) { return SelectThemePopup::show(std::move(options)); };
}

SeriesOfWordsHomePage::~SeriesOfWordsHomePage() = default;

QString SeriesOfWordsHomePage::bannerFor(const SeriesOfWordsHomeState &state, double windowWidth)
{
    // The bound is exclusive: a window of exactly 480 still gets the phone image, 481 the wide
    // one.
    return windowWidth > 480 ? state.topImageUrl : state.topImageUrlPhone;
}

QString SeriesOfWordsHomePage::contentOf(const SeriesOfWordsHomeState &state)
{
    // An error outranks the status: a state with articleStatus 1 and an errorMessage shows
    // "error", and readState does not hand it over either.
    if (state.errorMessage)
        return QStringLiteral("error");
    switch (state.articleStatus) {
    case 0:
        return QStringLiteral("generating");
    case 1:
        return QStringLiteral("done");
    case SeriesOfWordsHomeState::kChoosing:
        return QStringLiteral("choosing");
    default:
        return QStringLiteral("unknown");
    }
}

void SeriesOfWordsHomePage::setContainer(platform::Container *container)
{
    watch_.setContainer(container);
}

void SeriesOfWordsHomePage::setHooks(Hooks hooks)
{
    hooks_ = std::move(hooks);
}

void SeriesOfWordsHomePage::setRouteParams(const QVariant &params)
{
    if (watch_.setVariant(params))
        emit routeParamsChanged();
}

void SeriesOfWordsHomePage::setParams(const router::SeriesListParams &params)
{
    if (watch_.set(params))
        emit routeParamsChanged();
}

SeriesOfWordsHomeController *SeriesOfWordsHomePage::controller() const
{
    platform::Container *scope = watch_.container();
    // Null until there is a container, a record and an active watch; callers have to check. The
    // provider is built from the same record the constructor's listener uses, so both reach the
    // same controller.
    if (!scope || !watch_.params() || !watch_.active())
        return nullptr;
    return &scope->read(seriesOfWordsHomeControllerProvider(*watch_.params()).notifier());
}

void SeriesOfWordsHomePage::readState()
{
    state_ = watch_.value(homeStateVariant);
    const SeriesOfWordsHomeState *data = watch_.shown();
    // Without a shown state the old rows stay as long as the watch is active, so the words do not
    // vanish in between; they are cleared once it is inactive.
    if (data)
        words_ = homeRows(*data);
    else if (!watch_.active())
        words_.clear();
    emit stateChanged();
    // Comes after stateChanged, so the view has the finished state before the page is replaced.
    if (data && data->articleStatus == 1 && !data->errorMessage)
        handOver(*data);
}

platform::Router *SeriesOfWordsHomePage::router() const
{
    // The router that carries this page goes first; the container's is the fallback when the page
    // stands in no route item.
    if (const platform::RoutePageItem *page = platform::RoutePageItem::of(this))
        return page->router();
    platform::Container *scope = watch_.container();
    return scope ? scope->read(router::appRouterProvider).get() : nullptr;
}

void SeriesOfWordsHomePage::handOver(const SeriesOfWordsHomeState &state)
{
    // State notifications can repeat with articleStatus 1; the flag keeps a second replace from
    // being queued.
    if (handedOver_)
        return;
    platform::Router *appRouter = router();
    const platform::RoutePageItem *page = platform::RoutePageItem::of(this);
    // Only the page on top gives its place away.
    if (!appRouter || (page && appRouter->currentPage() != page->route()))
        return;
    // Set only after the checks above, so a page covered by another one, or without a router,
    // tries again at the next notification. The location is built now because the state reference
    // need not outlive this call.
    handedOver_ = true;
    const QString location = state.detailParams().toLocation(router::SeriesDetailParams::path());
    // After this listener returns: the replace disposes the controller that
    // is telling it.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<SeriesOfWordsHomePage>(this), location] {
            if (platform::Router *target = self ? self->router() : nullptr)
                router::navigate(*target, router::NavMode::replace, location);
        },
        Qt::QueuedConnection);
}

void SeriesOfWordsHomePage::selectWord(int index)
{
    SeriesOfWordsHomeController *owner = controller();
    // The toast belongs to a refusal by the controller; with no controller the tap is dropped
    // silently.
    if (owner && !owner->selectWord(index))
        core::AppToast::show(QStringLiteral("单词数量超过限制"));
}

void SeriesOfWordsHomePage::checkAll()
{
    if (SeriesOfWordsHomeController *owner = controller())
        owner->handleCheckAll();
}

void SeriesOfWordsHomePage::refresh()
{
    if (SeriesOfWordsHomeController *owner = controller())
        owner->refresh();
}

void SeriesOfWordsHomePage::retry()
{
    platform::Container *scope = watch_.container();
    // Invalidating drops the provider's current result for a new load. Without a container or
    // record there is no provider to invalidate, so the watch itself is started again.
    if (scope && watch_.params())
        scope->invalidate(seriesOfWordsHomeControllerProvider(*watch_.params()));
    else
        watch_.watch();
}

QString SeriesOfWordsHomePage::banner(double windowWidth) const
{
    const SeriesOfWordsHomeState *data = watch_.shown();
    return data ? bannerFor(*data, windowWidth) : QString();
}

QCoro::Task<void> SeriesOfWordsHomePage::confirmNow()
{
    const SeriesOfWordsHomeState *data = watch_.shown();
    if (!data)
        co_return;
    // Checked before the sheet opens, so an order never starts from an empty choice here.
    if (data->selectWordList.empty()) {
        core::AppToast::show(QStringLiteral("请选择单词"));
        co_return;
    }
    QPointer<SeriesOfWordsHomePage> self(this);
    // Limits and themes are copied into the options now; data points into the controller's state
    // and is not used after the suspension below.
    SelectThemePopup::Options options{.largest = data->maxArticleNum, .themes = data->themeConfigList};
    options.onConfirm = [self](qint64 theme, qint64 numberLimit, std::function<void()> close) {
        // The coroutine lambda captures nothing and takes everything as parameters: those live in
        // its frame, whereas captures would be gone with the temporary lambda at the first
        // suspension.
        [](QPointer<SeriesOfWordsHomePage> page, qint64 theme, qint64 numberLimit,
           std::function<void()> close) -> QCoro::Task<void> {
            SeriesOfWordsHomeController *owner = page ? page->controller() : nullptr;
            if (!owner)
                co_return;
            // Holds the controller over the await, even if the page goes away while the order is
            // under way.
            const auto keep = owner->retain();
            const bool generated = co_await owner->confirmGenerate(numberLimit, theme);
            // A refused order leaves the sheet open for another try; a page that has gone leaves
            // close uncalled.
            if (generated && page && close)
                close();
        }(self, theme, numberLimit, std::move(close));
    };
    // A sheet that fails with an exception counts as one closed without an order, since the order
    // itself runs in onConfirm.
    try {
        auto choosing = hooks_.chooseTheme(std::move(options));
        co_await std::move(choosing);
    } catch (const std::exception &) {
    }
}

} // namespace movra::features::wordbook::series_of_words

#include "moc_series_of_words_home_page.cpp"
