#pragma once

// What the learning record shows: the book's server-defined tabs, the words
// of the selected tab loaded so far, the cover mode and the flags of the
// loads and toggles.

#include "features/wordbook/data/models/reply_beans.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::learn_record {

// The word lists the record knows, by their wire value.
enum class BookStudyWordType { learned = 1, unlearned = 2, mastered = 3, collected = 4, alphabet = 5, unmastered = 6 };
std::optional<BookStudyWordType> bookStudyWordTypeFromValue(std::optional<qint64> value);
QString bookStudyWordTypeLabel(BookStudyWordType type);

struct LearnRecordState
{
    static constexpr qint64 kPageSize = 15;

    qint64 bookId = 0;
    QString bookName;
    qint64 tabIndex = -1;
    std::vector<TabBean1Bean> tabsList;
    int tabCurrentIndex = 0;
    std::vector<BookCourseWordsListBean> wordList;
    qint64 wordsTotal = 0;
    // 0 nothing covered, 1 Chinese covered, 2 English covered.
    int showCurrentIndex = 0;
    qint64 pageNo = 1;
    qint64 pageSize = kPageSize;
    bool loadingMore = false;
    bool canLoadMore = true;
    bool collectLoading = false;
    bool masterLoading = false;

    bool operator==(const LearnRecordState &) const = default;
};

// Word learning from the record: its first loaded word.
struct LearnRecordStudyArgs
{
    qint64 bookId = 0;
    QString title;
    qint64 wordsBasicId = 0;
    qint64 wordsType = 0;
    bool operator==(const LearnRecordStudyArgs &) const = default;
};

// Fast learning from the record: at the selected word.
struct LearnRecordFastLearningArgs
{
    qint64 bookId = 0;
    qint64 index = 0;
    qint64 wordsBasicId = 0;
    qint64 wordsType = 0;
    bool operator==(const LearnRecordFastLearningArgs &) const = default;
};

} // namespace movra::features::wordbook::learn_record
