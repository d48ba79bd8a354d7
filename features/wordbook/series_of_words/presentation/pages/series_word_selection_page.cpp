/*
 * Turns the selection controller's state into values QML can bind to and passes taps back to that
 * controller. The watch subscribes with the route's record; its listener and its own callback both
 * end in readState, which refreshes the state and the word rows before one signal announces both.
 * Taps and the confirmation flow reach the controller through controller(), so they do nothing
 * while that answers null. The flow awaits a dialog or the theme sheet and then the request, and
 * the page may be gone after each wait.
 */
#include "features/wordbook/series_of_words/presentation/pages/series_word_selection_page.h"

#include "platform/router/route_page_item.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

#include <QPointer>

namespace movra::features::wordbook::series_of_words {

namespace {

QVariant selectionStateVariant(const SeriesWordSelectionState &state)
{
    return QVariantMap{
        {QStringLiteral("checkedAll"), state.checkedAll},
        {QStringLiteral("chosenCount"), static_cast<int>(state.selectWordList.size())},
        {QStringLiteral("generating"), state.generating},
        {QStringLiteral("maxCheckNum"), state.maxCheckNum},
        {QStringLiteral("topImageUrl"), state.topImageUrl},
        {QStringLiteral("topImageUrlPhone"), state.topImageUrlPhone},
        {QStringLiteral("heading"), QStringLiteral("请选择要生成的文章的单词（最多") + QString::number(state.maxCheckNum) +
                                        QStringLiteral("词）")},
        {QStringLiteral("wordCount"), static_cast<int>(state.wordList.size())}};
}

// Gives one row per word in the order of wordList, skipping none, so a row's position equals the
// word's position in the state. A missing name or translation list becomes an empty value.
QVariantList selectionRows(const SeriesWordSelectionState &state)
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

SeriesWordSelectionPage::SeriesWordSelectionPage(QObject *parent)
    : QObject(parent),
      watch_(
          this, kRecordError,
          [this](platform::Container &scope, const router::SeriesWordSelectionParams &params) {
              return scope.listen(seriesWordSelectionControllerProvider(params),
                                  [this](const platform::AsyncValue<SeriesWordSelectionState> &) { readState(); });
          },
          [this] { readState(); })
{
    hooks_.confirm = [](QString title, QString message, shared::ConfirmOptions options) {
        return shared::ConfirmPopupDialog::show(std::move(title), std::move(message), std::move(options));
    };
    hooks_.chooseTheme = [](SelectThemePopup::Options options) { return SelectThemePopup::show(std::move(options)); };
    hooks_.close = [this] { closePage(); };
}

SeriesWordSelectionPage::~SeriesWordSelectionPage() = default;

QString SeriesWordSelectionPage::bannerFor(const SeriesWordSelectionState &state, double windowWidth)
{
    // Exactly 480 still takes the phone image.
    return windowWidth > 480 ? state.topImageUrl : state.topImageUrlPhone;
}

void SeriesWordSelectionPage::setContainer(platform::Container *container)
{
    watch_.setContainer(container);
}

void SeriesWordSelectionPage::setHooks(Hooks hooks)
{
    // Replaces all three hooks together: one left empty in the argument does not fall back to its
    // default, and calling an empty std::function throws.
    hooks_ = std::move(hooks);
}

void SeriesWordSelectionPage::setRouteParams(const QVariant &params)
{
    if (watch_.setVariant(params))
        emit routeParamsChanged();
}

void SeriesWordSelectionPage::setParams(const router::SeriesWordSelectionParams &params)
{
    if (watch_.set(params))
        emit routeParamsChanged();
}

// Looks the controller up anew on each call and does not own it; code that uses the pointer across
// a co_await must also hold retain(), as confirmNow does.
SeriesWordSelectionController *SeriesWordSelectionPage::controller() const
{
    platform::Container *scope = watch_.container();
    if (!scope || !watch_.params() || !watch_.active())
        return nullptr;
    return &scope->read(seriesWordSelectionControllerProvider(*watch_.params()).notifier());
}

void SeriesWordSelectionPage::readState()
{
    state_ = watch_.value(selectionStateVariant);
    // While an active watch has nothing to show, the previous rows stay; they are cleared only
    // once the watch is inactive.
    if (const SeriesWordSelectionState *data = watch_.shown())
        words_ = selectionRows(*data);
    else if (!watch_.active())
        words_.clear();
    emit stateChanged();
}

void SeriesWordSelectionPage::selectWord(int index)
{
    if (SeriesWordSelectionController *owner = controller())
        owner->selectWord(index);
}

void SeriesWordSelectionPage::checkAll()
{
    if (SeriesWordSelectionController *owner = controller())
        owner->handleCheckAll();
}

void SeriesWordSelectionPage::retry()
{
    platform::Container *scope = watch_.container();
    // With a container and a record there is a provider to invalidate; with either missing there
    // is none to name, so the watch itself is tried again.
    if (scope && watch_.params())
        scope->invalidate(seriesWordSelectionControllerProvider(*watch_.params()));
    else
        watch_.watch();
}

QString SeriesWordSelectionPage::banner(double windowWidth) const
{
    const SeriesWordSelectionState *data = watch_.shown();
    return data ? bannerFor(*data, windowWidth) : QString();
}

QCoro::Task<void> SeriesWordSelectionPage::confirmNow()
{
    const SeriesWordSelectionState *data = watch_.shown();
    if (!data)
        co_return;
    QPointer<SeriesWordSelectionPage> self(this);
    // With nothing chosen the answer to the dialog is dropped, so either button ends the flow
    // without a theme sheet or a request.
    if (data->selectWordList.empty()) {
        shared::ConfirmOptions options;
        options.cancelLabel = QStringLiteral("取消");
        options.confirmLabel = QStringLiteral("确定");
        try {
            auto asking = hooks_.confirm(QStringLiteral("提示"), SeriesWordSelectionController::kNoWords, options);
            co_await std::move(asking);
        } catch (const std::exception &) {
        }
        co_return;
    }
    // Filled before the wait because data points to state that may change while the sheet is open;
    // it must not be read after the co_await.
    SelectThemePopup::Options options{.largest = data->maxArticleNum, .themes = data->themeConfigList};
    std::optional<ThemeChoice> choice;
    try {
        auto choosing = hooks_.chooseTheme(std::move(options));
        choice = co_await std::move(choosing);
    } catch (const std::exception &) {
        co_return;
    }
    // Tests self before any member is touched, since the page can be destroyed while the sheet is
    // open. No choice ends the flow quietly.
    if (!self || !choice)
        co_return;
    SeriesWordSelectionController *owner = controller();
    if (!owner)
        co_return;
    // Keeps the controller alive until the request has ended, even if the page goes first; self is
    // then tested again before hooks_ is read.
    const auto keep = owner->retain();
    const bool generated = co_await owner->generate(choice->numberLimit, choice->theme);
    if (self && generated)
        hooks_.close();
}

void SeriesWordSelectionPage::closePage()
{
    const platform::RoutePageItem *page = platform::RoutePageItem::of(this);
    platform::Router *router = page ? page->router() : nullptr;
    // Pops only while this page's route is the current one; otherwise the pop would remove a
    // different page that lies on top.
    if (router && router->currentPage() == page->route())
        router->pop();
}

} // namespace movra::features::wordbook::series_of_words

#include "moc_series_word_selection_page.cpp"
