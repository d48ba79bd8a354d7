/*
 * Turns the history controller's async value into what QML can bind to: a small variant map for
 * the flags and a list model for the cards. watch() subscribes to the provider in the resolved
 * container, and a notification runs readState(), which refreshes both and emits stateChanged.
 * Work goes the other way through loadMoreNow() and chooseNow(): they do nothing without an active
 * subscription, retain the controller while they await it, and leave toasts, navigation and the
 * QML callback to the textbook choice flow.
 */
#include "features/wordbook/select_history_textbook/select_history_textbook_page.h"

#include "features/wordbook/select_history_textbook/select_history_textbook_controller.h"
#include "features/wordbook/select_history_textbook/textbook_choice_flow.h"

#include "platform/state/engine_container.h"

#include "router/nav_mode.h"

#include "platform/state/container.h"

namespace movra::features::wordbook::select_history_textbook {

namespace {

// canLoadMore() and loadingMore() read these keys back by name, so a renamed key has to change
// there too.
QVariant historyPageStateVariant(const SelectHistoryTextbookState &state)
{
    return QVariantMap{{QStringLiteral("count"), static_cast<int>(state.bookList.size())},
                       {QStringLiteral("canLoadMore"), state.canLoadMore},
                       {QStringLiteral("loadingMore"), state.loadingMore},
                       {QStringLiteral("selecting"), state.selecting}};
}

std::vector<HistoryBookRow> historyPageRows(const SelectHistoryTextbookState &state)
{
    std::vector<HistoryBookRow> rows;
    rows.reserve(state.bookList.size());
    for (std::size_t i = 0; i < state.bookList.size(); ++i) {
        const TextbookEnglishBean &book = state.bookList[i];
        HistoryBookRow row;
        row.autoId = book.autoId.value_or(0);
        row.bookName = book.bookName.value_or(QString());
        row.bookDesc = book.bookDesc.value_or(QString());
        row.bookCover = book.bookCover.value_or(QString());
        row.wordsNum = book.wordsNum.value_or(0);
        // A book without an entry keeps the row's default counts. A missing id is looked up as 0,
        // the same fallback pairHistoryProgress() stores under.
        if (auto it = state.progressMap.find(row.autoId); it != state.progressMap.end()) {
            row.studyNum = it->second.studyNum.value_or(0);
            row.masterNum = it->second.masterNum.value_or(0);
        }
        // Position alone marks the book being studied, which is why chooseNow() turns index 0
        // away.
        row.isCurrent = i == 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

SelectHistoryTextbookPage::SelectHistoryTextbookPage(QObject *parent) : QObject(parent) {}

SelectHistoryTextbookPage::~SelectHistoryTextbookPage() = default;

QCoro::Task<void> SelectHistoryTextbookPage::push(platform::Router &router)
{
    co_await router::navigate(router, router::NavMode::push, QString::fromLatin1(kPath));
}

void SelectHistoryTextbookPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

void SelectHistoryTextbookPage::setGoHome(GoHome goHome)
{
    goHome_ = std::move(goHome);
}

platform::Container *SelectHistoryTextbookPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void SelectHistoryTextbookPage::componentComplete()
{
    // setContainer() may have subscribed already; watching again would only drop that subscription
    // and rebuild it.
    if (!subscription_.isActive())
        watch();
}

void SelectHistoryTextbookPage::watch()
{
    // Dropped first, so that without a container the page ends up unsubscribed and no longer
    // follows the former one.
    subscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(selectHistoryTextbookControllerProvider,
                                      [this](const platform::AsyncValue<SelectHistoryTextbookState> &) { readState(); });
        readState();
    }
}

void SelectHistoryTextbookPage::readState()
{
    // subscription_ is assigned only when listen() returns; a callback that came earlier would
    // have nothing to read and ends here.
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    state_ = shared::QmlAsyncValue::from(value, historyPageStateVariant);
    // Without data, as after a failed first load, the model keeps its rows while state_ still
    // takes the new value.
    if (const SelectHistoryTextbookState *data = value.valueOrNull())
        books_.setRows(historyPageRows(*data));
    emit stateChanged();
}

bool SelectHistoryTextbookPage::canLoadMore() const
{
    // When state_ holds no map, the missing key reads as false.
    return state_.value.toMap().value(QStringLiteral("canLoadMore")).toBool();
}

bool SelectHistoryTextbookPage::loadingMore() const
{
    return state_.value.toMap().value(QStringLiteral("loadingMore")).toBool();
}

void SelectHistoryTextbookPage::retry()
{
    if (platform::Container *scope = container())
        scope->invalidate(selectHistoryTextbookControllerProvider);
}

void SelectHistoryTextbookPage::loadMore(const QJSValue &done)
{
    // A QCoro task starts at once and runs on after its Task object is dropped, so nothing has to
    // await it here.
    answerLoadMore(this, loadMoreNow(), done);
}

QCoro::Task<bool> SelectHistoryTextbookPage::loadMoreNow()
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        co_return false;
    SelectHistoryTextbookController &controller = scope->read(selectHistoryTextbookControllerProvider.notifier());
    // Lives in the coroutine frame until the await ends, so the controller reference stays valid
    // even if the page goes away meanwhile.
    const auto keep = controller.retain();
    co_return co_await loadedWithoutThrowing(controller.loadMore());
}

void SelectHistoryTextbookPage::choose(int index)
{
    chooseNow(index);
}

QCoro::Task<void> SelectHistoryTextbookPage::chooseNow(int index)
{
    platform::Container *scope = container();
    if (index == 0 || !scope || !subscription_.isActive())
        co_return;
    SelectHistoryTextbookController &controller = scope->read(selectHistoryTextbookControllerProvider.notifier());
    const auto keep = controller.retain();
    // goHome_ is copied into the coroutine, but the container goes by reference and has to outlive
    // the choice.
    co_await finishTextbookChoice(this, controller.selectBook(index), goHome_, *scope);
}

} // namespace movra::features::wordbook::select_history_textbook

#include "moc_select_history_textbook_page.cpp"
