#pragma once

// The status filter of unit word lists: five members in menu order, each
// with the value sent as "wordsType" and its menu label.

#include <QString>
#include <QStringList>

#include <array>

namespace movra::features::wordbook {

enum class BookCourseWordType { all, unlearned, learned, mastered, collected };

struct BookCourseWordTypeEntry
{
    BookCourseWordType type;
    qint64 wireValue;
    const char *label; // UTF-8
};

// The one table of values and labels, in menu order.
extern const std::array<BookCourseWordTypeEntry, 5> kBookCourseWordTypes;

qint64 wireValueOf(BookCourseWordType type);
QString labelOf(BookCourseWordType type);
// The labels in menu order.
QStringList bookCourseWordTypeLabels();
// The member at a menu position; all for a position outside the menu.
BookCourseWordType bookCourseWordTypeAt(int position);
int positionOf(BookCourseWordType type);

} // namespace movra::features::wordbook
