/*
 * Declares the chapter request body and the reply types. Each reply is a field list macro handed
 * to MOVRA_BEAN inside its struct, with MOVRA_SHARED_BEAN_EXTRAS applied after it. Types held in
 * lists come before their holders, so sentences precede chapters and courses precede categories.
 * Because reply fields are optional, an absent value can be told from 0 or an empty text, and code
 * that reads one must allow for its absence.
 */
#pragma once

// The replies of extracurricular books and of the course center: a book's
// chapter list, a chapter with its media and sentences, a chapter's
// sentences with their blanks, a page of a chapter's words and the course
// categories, and the body that names a chapter. Every field is optional
// without a default and read strictly; course ids are texts on the wire.

#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"

#include "shared/models/bean_text.h"
#include "shared/models/unit_sentence_info_bean.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::sentence {

// The body of a chapter request; both ids as numbers.
struct BookCatalogueParams
{
    // Plain numbers, unlike the optional ids of the replies: an id left unset is sent as 0, not
    // left out.
    qint64 bookId = 0;
    qint64 catalogueId = 0;

    // Each inner pair becomes one member of a JSON object, so bookId 12 and catalogueId 7 give
    // {"bookId":12,"catalogueId":7}.
    platform::Json toJson() const { return platform::Json{{"bookId", bookId}, {"catalogueId", catalogueId}}; }
    bool operator==(const BookCatalogueParams &) const = default;
};

// F is a macro supplied by whoever expands the list, and it receives a type and a name for each
// field. A type with a bare comma, such as a map, would split into extra arguments. Every line but
// the last needs its backslash, and a line comment inside the list would swallow the fields after
// it.
#define MOVRA_BOOK_CATALOGUE_LIST_BEAN_FIELDS(F)                                                             \
    F(std::optional<qint64>, catalogueId)                                                                    \
    F(std::optional<QString>, catalogueName)

// An entry of the chapter list, with just enough to show and to ask for the chapter; media and
// sentences come with BookCatalogueBean.
struct BookCatalogueListBean
{
    // The list's name is passed without parentheses, so MOVRA_BEAN can apply it with a macro of
    // its own. A new field therefore goes into the list above, not into this struct.
    MOVRA_BEAN(BookCatalogueListBean, MOVRA_BOOK_CATALOGUE_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookCatalogueListBean);

// Two pairs look alike but differ in type: sentenceWordsTime is a text and sentenceWordsTimeData a
// list, startMillisecond is a number and startTime a text. Nothing here derives one from the
// other, so either may be absent alone.
#define MOVRA_BOOK_CATALOGUE_SENTENCE_BEAN_FIELDS(F)                                                         \
    F(std::optional<std::vector<shared::UnitSentenceGrammarInfoBean>>, grammarList)                          \
    F(std::optional<QString>, imgUrl)                                                                        \
    F(std::optional<QString>, sentenceCn)                                                                    \
    F(std::optional<QString>, sentenceEn)                                                                    \
    F(std::optional<qint64>, sentenceId)                                                                     \
    F(std::optional<QString>, sentenceWordsTime)                                                             \
    F(std::optional<std::vector<shared::SentenceVoiceBean>>, sentenceWordsTimeData)                          \
    F(std::optional<qint64>, startMillisecond)                                                               \
    F(std::optional<QString>, startTime)                                                                     \
    F(std::optional<std::vector<shared::SentenceTextWordBean>>, textList)

// Held by BookCatalogueBean below and by OutsideReadingSessionState, whose defaulted comparison
// needs this type to be comparable as well.
struct BookCatalogueSentenceBean
{
    MOVRA_BEAN(BookCatalogueSentenceBean, MOVRA_BOOK_CATALOGUE_SENTENCE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookCatalogueSentenceBean);

// A chapter: its one audio or video file and its sentences in reading order.
#define MOVRA_BOOK_CATALOGUE_BEAN_FIELDS(F)                                                                  \
    F(std::optional<QString>, bookCatalogueId)                                                               \
    F(std::optional<QString>, bookCatalogueKey)                                                              \
    F(std::optional<qint64>, catalogueId)                                                                    \
    F(std::optional<QString>, catalogueName)                                                                 \
    F(std::optional<QString>, catalogueTitle)                                                                \
    F(std::optional<qint64>, duration)                                                                       \
    F(std::optional<qint64>, grammarStatus)                                                                  \
    F(std::optional<qint64>, imgCount)                                                                       \
    F(std::optional<QString>, mediaImage)                                                                    \
    F(std::optional<qint64>, mediaType)                                                                      \
    F(std::optional<QString>, mediaUrl)                                                                      \
    F(std::optional<std::vector<BookCatalogueSentenceBean>>, sentenceDtoList)

// bookCatalogueId is a text while catalogueId is a number, and BookCatalogueParams takes the
// number. An absent sentenceDtoList is distinct from an empty one, so test the optional before
// walking the sentences.
struct BookCatalogueBean
{
    MOVRA_BEAN(BookCatalogueBean, MOVRA_BOOK_CATALOGUE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookCatalogueBean);

// A chapter sentence whose blanks are the words with underLine 1.
#define MOVRA_READ_BOOK_SENTENCE_DIG_WORDS_BEAN_FIELDS(F)                                                    \
    F(std::optional<qint64>, autoId)                                                                         \
    F(std::optional<qint64>, bookId)                                                                         \
    F(std::optional<QString>, bookTopImage)                                                                  \
    F(std::optional<qint64>, catalogueId)                                                                    \
    F(std::optional<QStringList>, digWordsList)                                                              \
    F(std::optional<QString>, imgUrl)                                                                        \
    F(std::optional<QString>, sentenceCn)                                                                    \
    F(std::optional<QString>, sentenceEn)                                                                    \
    F(std::optional<QString>, sentenceWordsTime)                                                             \
    F(std::optional<qint64>, startMillisecond)                                                               \
    F(std::optional<QString>, startTime)                                                                     \
    F(std::optional<qint64>, status)                                                                         \
    F(std::optional<std::vector<shared::SentenceTextWordBean>>, wordList)

// The words are in wordList here but in textList in BookCatalogueSentenceBean. Both hold the same
// word type, so sentenceHasSpace and sentenceAllSpacesRight accept either list once it is
// unwrapped.
struct ReadBookSentenceDigWordsBean
{
    MOVRA_BEAN(ReadBookSentenceDigWordsBean, MOVRA_READ_BOOK_SENTENCE_DIG_WORDS_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReadBookSentenceDigWordsBean);

// Wraps the sentence list in a single data field, so there are two levels to check: data may be
// absent, or present and empty.
#define MOVRA_READ_BOOK_SENTENCE_DIG_WORDS_RESULT_BEAN_FIELDS(F)                                             \
    F(std::optional<std::vector<ReadBookSentenceDigWordsBean>>, data)

struct ReadBookSentenceDigWordsResultBean
{
    MOVRA_BEAN(ReadBookSentenceDigWordsResultBean, MOVRA_READ_BOOK_SENTENCE_DIG_WORDS_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReadBookSentenceDigWordsResultBean);

// One page of a chapter's words; haveNextPage 1 when another follows.
#define MOVRA_READ_BOOK_WORD_BEAN_FIELDS(F)                                                                  \
    F(std::optional<qint64>, haveNextPage)                                                                   \
    F(std::optional<std::vector<ai_speaking_detail::SceneBookWordItemBean>>, readBookWordBeans)              \
    F(std::optional<qint64>, wordsNum)

// haveNextPage is an optional number, not a bool, so testing the optional itself only tells
// whether it was sent: a sent 0 would pass as true. Compare the value with 1. The word items are
// the scene book's type, which the first include brings in.
struct ReadBookWordBean
{
    MOVRA_BEAN(ReadBookWordBean, MOVRA_READ_BOOK_WORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReadBookWordBean);

// A course of the course center; every field a text, the ids too.
#define MOVRA_INDEX_MODAL_COURSE_BEAN_FIELDS(F)                                                              \
    F(std::optional<QString>, courseId)                                                                      \
    F(std::optional<QString>, showName)                                                                      \
    F(std::optional<QString>, showImage)                                                                     \
    F(std::optional<QString>, showDesc)                                                                      \
    F(std::optional<QString>, tagImage)                                                                      \
    F(std::optional<QString>, redirectType)                                                                  \
    F(std::optional<QString>, kfUrl)

// Compare courseId and redirectType as texts: "07" and "7" are different values here, though they
// would be equal as numbers.
struct IndexModalCourseBean
{
    MOVRA_BEAN(IndexModalCourseBean, MOVRA_INDEX_MODAL_COURSE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(IndexModalCourseBean);

// index 0 the basic courses, 1 the hot ones, anything else an ordinary list.
#define MOVRA_INDEX_MODAL_CATEGORY_BEAN_FIELDS(F)                                                            \
    F(std::optional<qint64>, index)                                                                          \
    F(std::optional<QString>, name)                                                                          \
    F(std::optional<std::vector<IndexModalCourseBean>>, courseItems)

// index tells the kind of category, not its place in the list. Since 0 already means the basic
// courses, replacing an absent index with 0 would turn an ordinary category into the basic one.
struct IndexModalCategoryBean
{
    MOVRA_BEAN(IndexModalCategoryBean, MOVRA_INDEX_MODAL_CATEGORY_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(IndexModalCategoryBean);

} // namespace movra::features::sentence
