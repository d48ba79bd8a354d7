/*
 * Turns input text into a published WordSearchState and keeps the opened words in WordbookStorage
 * as one JSON array. onKeywordChanged hands a non-blank text to search(), which publishes a
 * loading state, waits for the repository and publishes hits or a failure; a blank text reloads
 * the history instead. latestKey_ links these paths: it is set before the wait and compared after
 * it, so its last change decides which outcome may still touch the state.
 */
#include "features/wordbook/word_search/word_search_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "platform/json/json.h"

namespace movra::features::wordbook {

WordSearchState WordSearchController::build(platform::Ref &)
{
    // latestKey_ lives outside the state, so a fresh state does not reset it by itself.
    latestKey_.clear();
    std::vector<WordsSearchListBean> history = loadHistory();
    WordSearchState first;
    first.showHistory = !history.empty();
    first.list = std::move(history);
    return first;
}

std::vector<WordsSearchListBean> WordSearchController::loadHistory()
{
    const std::optional<QString> stored = WordbookStorage::searchHistory();
    if (!stored || stored->isEmpty())
        return {};
    // Text that does not parse, or an entry whose fromJson throws a std::exception, gives up the
    // whole list and not just that entry.
    try {
        const platform::Json list = platform::Json::parse(stored->toStdString());
        if (!list.is_array())
            return {};
        std::vector<WordsSearchListBean> history;
        for (const platform::Json &entry : list)
            history.push_back(WordsSearchListBean::fromJson(entry));
        return history;
    } catch (const std::exception &) {
        return {};
    }
}

void WordSearchController::onKeywordChanged(const QString &text)
{
    if (!text.trimmed().isEmpty()) {
        // Starting from a copy keeps the old rows in place until the reply replaces them.
        WordSearchState next = state();
        next.searchKey = text;
        next.showHistory = false;
        setState(std::move(next));
        // The lambda captures nothing: its parameters are copied into the coroutine frame, while
        // captures would die with this temporary at the end of the statement, with the search
        // still waiting.
        [](WordSearchController *controller, QString key) -> QCoro::Task<void> {
            co_await controller->search(std::move(key));
        }(this, text);
        return;
    }
    latestKey_.clear();
    std::vector<WordsSearchListBean> history = loadHistory();
    // Starting from a default state also drops a running search's loading flag and an old error.
    WordSearchState next;
    next.searchKey = text;
    next.showHistory = !history.empty();
    next.list = std::move(history);
    setState(std::move(next));
}

QCoro::Task<void> WordSearchController::search(QString key)
{
    auto self = retain();
    latestKey_ = key;
    WordSearchState loading = state();
    loading.loading = true;
    loading.errorMessage.reset();
    setState(std::move(loading));
    try {
        // The key is passed without a move because the failure branch still compares it.
        const auto reply = co_await ref().read(wordBookRepositoryProvider)->wordsSearchList(key);
        // With "ap" sent and then "app", the reply echoing "ap" stops here and leaves loading set
        // for the "app" search.
        if (!mounted() || reply.data.searchKey.value_or(QString()) != latestKey_)
            co_return;
        WordSearchState next = state();
        next.list = reply.data.wordsSearchListDtos.value_or(std::vector<WordsSearchListBean>{});
        next.loading = false;
        setState(std::move(next));
    } catch (...) {
        core::AppLog::debug(QStringLiteral("WordSearchController.search 失败: ")
                            + core::errorText(std::current_exception()));
        // A failure carries no echoed keyword, so this call's own key is compared.
        if (!mounted() || key != latestKey_)
            co_return;
        WordSearchState next = state();
        next.loading = false;
        next.errorMessage = kFailedMessage;
        setState(std::move(next));
    }
}

void WordSearchController::saveHistory(const WordsSearchListBean &item)
{
    std::vector<WordsSearchListBean> history = loadHistory();
    std::erase_if(history, [&](const WordsSearchListBean &entry) { return entry.wordsBasicId == item.wordsBasicId; });
    history.insert(history.begin(), item);
    // The list grows by at most one, so one removal is enough: ten entries plus a new word make
    // eleven, cut to ten, while reopening a stored word goes to nine and back to ten.
    if (history.size() > static_cast<std::size_t>(kHistoryLimit))
        history.pop_back();
    platform::Json list = platform::Json::array();
    for (const WordsSearchListBean &entry : history)
        list.push_back(entry.toJson());
    if (!WordbookStorage::setSearchHistory(QString::fromStdString(list.dump())))
        core::AppLog::warning(QStringLiteral("WordSearchController.saveHistory: 写入失败"));
}

void WordSearchController::clearHistory()
{
    WordbookStorage::clearSearchHistory();
    WordSearchState next = state();
    next.showHistory = false;
    next.list.clear();
    setState(std::move(next));
}

} // namespace movra::features::wordbook
