/*
 * Connects the QML search page to the WordSearchController of its container. Input goes through
 * the debounce to the controller; state comes back through a subscription whose callback,
 * readState(), refreshes state_ and rows_ before emitting stateChanged. Calls on the controller
 * need an active subscription, which watch() sets up from setContainer() or componentComplete().
 * Without one, typing, retrying, opening and clearing do nothing.
 */
#include "features/wordbook/word_search/word_search_page.h"

#include "features/wordbook/word_search/word_search_highlight.h"

#include "platform/state/engine_container.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "shared/widgets/confirm_popup_dialog.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "platform/router/route_page_item.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/nav_mode.h"

#include <QPointer>

namespace movra::features::wordbook {

namespace {

// Builds the plain maps QML reads, with a missing name or meaning as empty text and a missing id
// as 0. History rows get one plain span each when the search key is blank.
QVariantList wordSearchRows(const WordSearchState &state)
{
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(state.list.size()));
    for (const WordsSearchListBean &entry : state.list) {
        const QString word = entry.wordName.value_or(QString());
        QVariantList spans;
        for (const WordSearchSpan &span : wordSearchHighlightSpans(word, state.searchKey))
            spans.push_back(QVariantMap{{QStringLiteral("text"), span.text},
                                        {QStringLiteral("highlighted"), span.highlighted}});
        rows.push_back(QVariantMap{{QStringLiteral("wordName"), word},
                                   {QStringLiteral("meaning"), entry.chinese.value_or(QStringList{}).join(QString())},
                                   {QStringLiteral("wordsBasicId"), entry.wordsBasicId.value_or(0)},
                                   {QStringLiteral("spans"), spans}});
    }
    return rows;
}

} // namespace

WordSearchPage::WordSearchPage(QObject *parent)
    : QObject(parent),
      debounce_([this](const QString &text) {
          if (WordSearchController *owner = controller())
              owner->onKeywordChanged(text);
      })
{
}

WordSearchPage::~WordSearchPage() = default;

QCoro::Task<void> WordSearchPage::push(platform::Router &router)
{
    co_await router::navigate(router, router::NavMode::push, QString::fromLatin1(kPath));
}

void WordSearchPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

void WordSearchPage::setOpenWord(OpenWord openWord)
{
    openWord_ = std::move(openWord);
}

platform::Container *WordSearchPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

WordSearchController *WordSearchPage::controller() const
{
    platform::Container *scope = container();
    // Also null while a container exists but watch() has not subscribed to it yet, so callers must
    // check the result.
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(wordSearchControllerProvider.notifier());
}

void WordSearchPage::componentComplete()
{
    // setContainer() may have subscribed before the component completed; that subscription is
    // kept.
    if (!subscription_.isActive())
        watch();
}

void WordSearchPage::watch()
{
    // Dropped first, so that nothing stays bound to the former container even when no new one is
    // found.
    subscription_ = {};
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(wordSearchControllerProvider, [this](const WordSearchState &) { readState(); });
        // Loads the current value now instead of waiting for the next change.
        readState();
    }
}

void WordSearchPage::readState()
{
    // Until listen() returns, subscription_ is still the empty one set in watch(), and there is
    // nothing to read from it.
    if (!subscription_.isActive())
        return;
    state_ = subscription_.read();
    // The rows are rebuilt before the signal, so bindings that read them on stateChanged see rows
    // and state of the same moment.
    rows_ = wordSearchRows(state_);
    emit stateChanged();
}

QString WordSearchPage::searchKey() const
{
    return state_.searchKey;
}

bool WordSearchPage::showHistory() const
{
    return state_.showHistory;
}

bool WordSearchPage::loading() const
{
    return state_.loading;
}

QString WordSearchPage::errorMessage() const
{
    return state_.errorMessage.value_or(QString());
}

void WordSearchPage::textChanged(const QString &text)
{
    debounce_.changed(text);
}

void WordSearchPage::clearInput()
{
    debounce_.cleared();
}

void WordSearchPage::retry()
{
    // Goes straight to search(), past the debounce and the blank check. The key is the one in the
    // state, not a text still waiting in the debounce.
    if (WordSearchController *owner = controller())
        owner->search(state_.searchKey);
}

void WordSearchPage::openEntry(int index)
{
    WordSearchController *owner = controller();
    // The index comes from QML and may refer to a list that has since been replaced by a shorter
    // one.
    if (!owner || index < 0 || index >= static_cast<int>(state_.list.size()))
        return;
    const WordsSearchListBean entry = state_.list[static_cast<std::size_t>(index)];
    // Recorded before opening, so the word enters the history whichever way it is opened below.
    owner->saveHistory(entry);
    const WordLearningParams params =
        WordLearningParamsFactory::singleWord(kDetailTitle, entry.wordsBasicId.value_or(0), 0);
    if (openWord_) {
        openWord_(params);
        return;
    }
    const platform::RoutePageItem *page = platform::RoutePageItem::of(this);
    if (platform::Router *router = page ? page->router() : nullptr)
        WordLearningPage::push(*router, params);
}

void WordSearchPage::clearHistory()
{
    // The task is not kept: a QCoro task starts at once and runs on after its handle is dropped.
    clearHistoryNow();
}

QCoro::Task<void> WordSearchPage::clearHistoryNow()
{
    // The page can be destroyed while the dialog is open, so after the wait members are reached
    // through this pointer, once it has been tested.
    QPointer<WordSearchPage> self(this);
    std::optional<bool> confirmed;
    try {
        shared::ConfirmOptions options;
        options.confirmLabel = QStringLiteral("清空");
        confirmed = co_await shared::ConfirmPopupDialog::show(QString(), QStringLiteral("确定要清空历史记录吗？"),
                                                              options);
    } catch (...) {
        core::AppLog::debug(QStringLiteral("WordSearchPage.clearHistory 失败: ") +
                            core::errorText(std::current_exception()));
        co_return;
    }
    // An optional compared with true rejects both a refusal and a dialog closed without an answer.
    if (!self || confirmed != true)
        co_return;
    if (WordSearchController *owner = self->controller())
        owner->clearHistory();
}

} // namespace movra::features::wordbook

#include "moc_word_search_page.cpp"
