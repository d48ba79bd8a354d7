#pragma once

// What the sentence editor shows: the unit's pages, the current one and its
// sentences. Replaced as a whole.

#include "features/sentence/data/models/textbook_beans.h"

#include "shared/models/unit_sentence_info_bean.h"

#include <exception>
#include <vector>

namespace movra::features::wordbook::my_book {

struct SentenceContentEditorState
{
    std::vector<sentence::UnitPageInfoBean> pageList;
    int currentPageIndex = 0;
    std::vector<shared::UnitSentenceInfoBean> sentenceList;
    // A page switch is loading the new page's sentences.
    bool loadingSentences = false;
    // The current page's sentences failed to load: the area shows the error
    // and a retry, not an empty page.
    std::exception_ptr sentenceError;

    bool operator==(const SentenceContentEditorState &) const = default;

    const sentence::UnitPageInfoBean *currentPage() const
    {
        if (currentPageIndex < 0 || currentPageIndex >= static_cast<int>(pageList.size()))
            return nullptr;
        return &pageList[static_cast<std::size_t>(currentPageIndex)];
    }
};

} // namespace movra::features::wordbook::my_book
