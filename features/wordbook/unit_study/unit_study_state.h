#pragma once

// What the unit study page shows: the units of a book, the words of the
// shown unit under a status filter loaded so far, the cover mode and the
// paging flags.

#include "features/wordbook/data/models/book_course_word_type.h"
#include "features/wordbook/data/models/book_course_words_beans.h"
#include "features/wordbook/data/models/home_beans.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook::unit_study {

// The position is the cover switch's segment and each card's cover index.
enum class CoverMode { none, coverChinese, coverEnglish };

// none for a segment outside the switch.
CoverMode coverModeAt(int segment);

struct UnitStudyState
{
    std::vector<BookCourseBean> courses;
    int currentCourseIndex = 0;
    std::vector<BookCourseWordsListBean> words;
    qint64 wordsTotal = 0;
    CoverMode coverMode = CoverMode::none;
    BookCourseWordType filter = BookCourseWordType::all;
    bool isLoadingMore = false;
    bool hasMore = false;

    bool operator==(const UnitStudyState &) const = default;

    qint64 wordsType() const { return wireValueOf(filter); }
    std::optional<BookCourseBean> currentCourse() const;
};

} // namespace movra::features::wordbook::unit_study
