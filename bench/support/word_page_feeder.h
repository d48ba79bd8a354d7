#pragma once

// Hands a word-list model the next page of a fixed word list, as a page
// reply would: `firstPage` words, then `page` a time, appended. QML reads
// hasMore and calls feed() (as a list's load more does).

#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include <QObject>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace movra::bench {

class WordPageFeeder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY fed)

public:
    WordPageFeeder(std::vector<features::wordbook::WordListItemData> words, features::wordbook::WordListItemModel &model,
                   std::size_t firstPage, std::size_t page)
        : words_(std::move(words)), model_(model), firstPage_(firstPage), page_(page)
    {
        feed();
    }

    bool hasMore() const { return shown_ < words_.size(); }

    Q_INVOKABLE void feed()
    {
        if (!hasMore())
            return;
        shown_ = std::min(words_.size(), shown_ + (shown_ == 0 ? firstPage_ : page_));
        model_.setItems({words_.begin(), words_.begin() + std::ptrdiff_t(shown_)});
        emit fed();
    }

signals:
    void fed();

private:
    std::vector<features::wordbook::WordListItemData> words_;
    features::wordbook::WordListItemModel &model_;
    std::size_t firstPage_;
    std::size_t page_;
    std::size_t shown_ = 0;
};

} // namespace movra::bench
