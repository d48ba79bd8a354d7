#pragma once

// The word search page's state: the text as typed, hits or the recent
// searches, and the outstanding search. A reply is applied only when its
// echoed keyword is exactly the latest one sent, and a failure only when its
// own keyword still is, so a late answer of an older text, or one arriving
// after the input was cleared, changes nothing. The history ("searchHistory",
// newest first, at most 10, one entry per word) records opened words.

#include "features/wordbook/data/models/words_search_beans.h"

#include "platform/state/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

struct WordSearchState
{
    QString searchKey;
    bool showHistory = false;
    std::vector<WordsSearchListBean> list;
    bool loading = false;
    std::optional<QString> errorMessage;

    bool operator==(const WordSearchState &) const = default;
};

class WordSearchController : public platform::Notifier<WordSearchState>
{
public:
    static constexpr int kHistoryLimit = 10;
    static inline const QString kFailedMessage = QStringLiteral("搜索失败，请重试");

    WordSearchState build(platform::Ref &ref) override;

    // The input's text after the pause: a text with letters searches for it
    // as typed; a blank one shows the history again.
    void onKeywordChanged(const QString &text);
    // Never throws.
    QCoro::Task<void> search(QString key);
    // Moves the word to the front of the stored history; the state stays.
    void saveHistory(const WordsSearchListBean &item);
    void clearHistory();

    // The stored history; empty when missing or unreadable.
    static std::vector<WordsSearchListBean> loadHistory();

private:
    QString latestKey_;
};

inline const platform::NotifierProvider<WordSearchController> wordSearchControllerProvider{
    {.autoDispose = true, .name = "wordSearchControllerProvider"}};

} // namespace movra::features::wordbook
