/*
 * Turns the JSON objects behind the wordbook home into typed structs. Each macro list names a
 * struct's fields once, and MOVRA_BEAN builds the struct from that list, so a field is added or
 * removed in the list alone. The member name doubles as the JSON key, so renaming a member changes
 * what is read from the server. Structs nest by value: title entries sit in BookHaveUnitBean and
 * courses in HomeUnitTrainingInfoBean, so the inner struct has to be declared before the outer
 * list is used. No state is shared between them.
 */
#pragma once

// What the wordbook home reads about a book: unit availability, progress
// numbers, the self-textbook section, the units and the unit-training
// numbers. Every field is optional without a default; "havaUnit" is the
// server's spelling.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// One entry of the course-study area of the home.
#define MOVRA_BOOK_UNIT_TITLE_DATA_BEAN_FIELDS(F)                                                  \
    F(std::optional<QString>, bgColor)                                                             \
    F(std::optional<QString>, titleDesc)                                                           \
    F(std::optional<QString>, titleIcon)                                                           \
    F(std::optional<QString>, titleName)                                                           \
    F(std::optional<qint64>, titleType)

struct BookUnitTitleDataBean
{
    MOVRA_BEAN(BookUnitTitleDataBean, MOVRA_BOOK_UNIT_TITLE_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookUnitTitleDataBean);

// A field type goes through the preprocessor as one macro argument, so a type with a comma of its
// own, such as a map of two types, would be split in two. A // comment inside the list would
// swallow the continued lines after it.
#define MOVRA_BOOK_HAVE_UNIT_BEAN_FIELDS(F)                                                        \
    F(std::optional<QString>, disclaimer)                                                          \
    F(std::optional<qint64>, havaUnit)                                                             \
    F(std::optional<std::vector<BookUnitTitleDataBean>>, titleDataList)                            \
    F(std::optional<QString>, unitTitle)

// showsCourseStudy() compares the optional itself with 1, so an absent havaUnit counts as "no"
// without being dereferenced. The list is tested for presence before empty() is called on it, and
// that order must stay. With havaUnit 1 and two titles it is true; with havaUnit 1 and an empty
// list, or havaUnit 0 and two titles, it is false.
struct BookHaveUnitBean
{
    MOVRA_BEAN(BookHaveUnitBean, MOVRA_BOOK_HAVE_UNIT_BEAN_FIELDS);

    // The home's course-study entry: havaUnit 1 and a non-empty title list.
    bool showsCourseStudy() const { return havaUnit == 1 && titleDataList && !titleDataList->empty(); }
};
MOVRA_SHARED_BEAN_EXTRAS(BookHaveUnitBean);

// Progress numbers of one book.
#define MOVRA_HOME_BOOK_INFO_BEAN_FIELDS(F)                                                        \
    F(std::optional<qint64>, bookId)                                                               \
    F(std::optional<qint64>, masterNum)                                                            \
    F(std::optional<qint64>, planStudyNum)                                                         \
    F(std::optional<qint64>, studyNum)

// An absent number differs from zero: a studyNum of 0 in the reply gives an optional holding 0, a
// missing one gives an empty optional. Callers choose the fallback themselves, for instance with
// value_or(0).
struct HomeBookInfoBean
{
    MOVRA_BEAN(HomeBookInfoBean, MOVRA_HOME_BOOK_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(HomeBookInfoBean);

// The self-textbook section of the home; showSelfBook 1 shows it.
#define MOVRA_SHOW_SELF_BOOK_BEAN_FIELDS(F)                                                        \
    F(std::optional<QString>, disclaimer)                                                          \
    F(std::optional<QString>, iconImage)                                                           \
    F(std::optional<qint64>, showSelfBook)                                                         \
    F(std::optional<QString>, title)                                                               \
    F(std::optional<QString>, titleDesc)                                                           \
    F(std::optional<QString>, titleIcon)                                                           \
    F(std::optional<QString>, titleName)

// There is no helper for the flag here. Comparing showSelfBook with 1 treats an absent flag as
// hidden, while dereferencing it when absent is undefined behaviour.
struct ShowSelfBookBean
{
    MOVRA_BEAN(ShowSelfBookBean, MOVRA_SHOW_SELF_BOOK_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ShowSelfBookBean);

// One unit (course) of a textbook.
#define MOVRA_BOOK_COURSE_BEAN_FIELDS(F)                                                           \
    F(std::optional<qint64>, courseId)                                                             \
    F(std::optional<QString>, courseName)

struct BookCourseBean
{
    MOVRA_BEAN(BookCourseBean, MOVRA_BOOK_COURSE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookCourseBean);

#define MOVRA_HOME_UNIT_TRAINING_INFO_BEAN_FIELDS(F)                                               \
    F(std::optional<std::vector<BookCourseBean>>, courseList)                                      \
    F(std::optional<qint64>, planNum)                                                              \
    F(std::optional<qint64>, planReviewNum)                                                        \
    F(std::optional<qint64>, studyDay)

// courseList can be absent or present but empty, so check both before taking its first course.
struct HomeUnitTrainingInfoBean
{
    MOVRA_BEAN(HomeUnitTrainingInfoBean, MOVRA_HOME_UNIT_TRAINING_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(HomeUnitTrainingInfoBean);

} // namespace movra::features::wordbook
