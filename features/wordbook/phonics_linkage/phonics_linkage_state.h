#pragma once

// What the phonics linkage page shows: the split with its selected piece and
// link group, and the two paged word lists (the current book's and the other
// books') with the tip line and the lesson video from the book list.

#include "features/wordbook/data/models/reply_beans.h"

#include "core/models/book_unit_words_phonics_data_bean.h"

#include <QString>

#include <vector>

namespace movra::features::wordbook::phonics_linkage {

struct PhonicsLinkageState
{
    core::BookUnitWordsPhonicsDataBean phonicsSplitData;
    QString wordName;
    int playLetterSplitIndex = 0;
    std::vector<qint64> letterHighlightIndexArr;
    std::vector<PhonicsWordBean> bookWords;
    qint64 bookPageNo = 1;
    qint64 bookHaveNextPage = 0;
    int bookSelectIndex = -1;
    bool bookLoading = false;
    QString configText;
    QString configTextColor;
    QString configTextMonogram;
    QString configTextPhonics;
    QString defaultColor;
    std::vector<PhonicsWordBean> otherWords;
    qint64 otherPageNo = 1;
    qint64 otherHaveNextPage = 0;
    int otherSelectIndex = -1;
    qint64 totalSize = 0;
    QString videoUrl;
    QString videoCover;

    bool operator==(const PhonicsLinkageState &) const = default;
};

} // namespace movra::features::wordbook::phonics_linkage
