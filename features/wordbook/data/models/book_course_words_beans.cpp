/*
 * Expands the header's field lists into the definitions of the unit word-list beans. Just the
 * single-word bean gets a copyWith(), so a changed word is put into a page by replacing the list
 * element.
 */
#include "features/wordbook/data/models/book_course_words_beans.h"

namespace movra::features::wordbook {

MOVRA_BEAN_DEFINE(BookCourseWordsListBean, MOVRA_BOOK_COURSE_WORDS_LIST_BEAN_FIELDS)
MOVRA_BEAN_COPY_WITH_DEFINE(BookCourseWordsListBean, BookCourseWordsListBeanChanges,
                            MOVRA_BOOK_COURSE_WORDS_LIST_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(BookCourseWordsListBean)
MOVRA_BEAN_DEFINE(BookCourseWordsListPageBean, MOVRA_BOOK_COURSE_WORDS_LIST_PAGE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(BookCourseWordsListPageBean)
MOVRA_BEAN_DEFINE(BookCourseIndexInitBean, MOVRA_BOOK_COURSE_INDEX_INIT_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(BookCourseIndexInitBean)

} // namespace movra::features::wordbook
