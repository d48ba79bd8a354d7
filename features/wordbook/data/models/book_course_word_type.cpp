#include "features/wordbook/data/models/book_course_word_type.h"

namespace movra::features::wordbook {

// The values and labels follow the study-status filter of the exam word
// lists, which skips 4; a value the server confirms otherwise changes here.
const std::array<BookCourseWordTypeEntry, 5> kBookCourseWordTypes{{
    {BookCourseWordType::all, 0, "全部"},
    {BookCourseWordType::unlearned, 1, "未学"},
    {BookCourseWordType::learned, 2, "已学"},
    {BookCourseWordType::mastered, 3, "掌握"},
    {BookCourseWordType::collected, 5, "收藏"},
}};

int positionOf(BookCourseWordType type)
{
    return static_cast<int>(type);
}

qint64 wireValueOf(BookCourseWordType type)
{
    return kBookCourseWordTypes[static_cast<std::size_t>(positionOf(type))].wireValue;
}

QString labelOf(BookCourseWordType type)
{
    return QString::fromUtf8(kBookCourseWordTypes[static_cast<std::size_t>(positionOf(type))].label);
}

QStringList bookCourseWordTypeLabels()
{
    QStringList labels;
    for (const BookCourseWordTypeEntry &entry : kBookCourseWordTypes)
        labels << QString::fromUtf8(entry.label);
    return labels;
}

BookCourseWordType bookCourseWordTypeAt(int position)
{
    if (position < 0 || position >= static_cast<int>(kBookCourseWordTypes.size()))
        return BookCourseWordType::all;
    return kBookCourseWordTypes[static_cast<std::size_t>(position)].type;
}

} // namespace movra::features::wordbook
