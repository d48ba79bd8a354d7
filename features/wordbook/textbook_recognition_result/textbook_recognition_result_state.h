#pragma once

#include "features/wordbook/data/models/book_course_words_beans.h"
#include "features/wordbook/data/models/catalogue_beans.h"
#include "features/wordbook/data/models/home_beans.h"

#include <vector>

namespace movra::features::wordbook::textbook_recognition_result {

// The books found for a cover photo, the one shown with its units, and the
// words of the shown unit loaded so far. No candidates: empty lists, both
// indexes 0, canLoadmore true.
struct TextbookRecognitionResultState
{
    std::vector<TextbookEnglishBean> bookList;
    int currentBookIndex = 0;
    std::vector<BookCourseBean> tabsList;
    int tabCurrentIndex = 0;
    std::vector<BookCourseWordsListBean> wordList;
    bool canLoadmore = true;
    bool isLoadingMore = false;

    bool operator==(const TextbookRecognitionResultState &) const = default;
};

} // namespace movra::features::wordbook::textbook_recognition_result
