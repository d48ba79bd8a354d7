/*
 * Declares two beans from field lists: a list names each type and member once, and MOVRA_BEAN
 * expands it inside the struct. The page bean holds a vector of word beans, so the word bean comes
 * first. All fields are optional, so a reader has to choose what an absent value means.
 */
#pragma once

// The page of a unit's words that the recognition result lists, read from
// the reply of "bookV2/getBookCourseWordsListByPage".

#include "shared/models/bean_text.h"
#include "shared/models/words_syllable_split_data_bean.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook::textbook_recognition_result {

// One word of a unit; autoId is the paging cursor.
#define MOVRA_RECOGNITION_COURSE_WORD_BEAN_FIELDS(F)                                               \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<std::vector<shared::WordsSyllableSplitDataBean>>, enLetterSplitDataList)       \
    F(std::optional<QStringList>, wordTranslateList)

struct RecognitionCourseWordBean
{
    MOVRA_BEAN(RecognitionCourseWordBean, MOVRA_RECOGNITION_COURSE_WORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(RecognitionCourseWordBean);

// A row is F(type, name). A type with a comma outside parentheses, such as a two-argument
// template, would be split into extra macro arguments and needs an alias first.
#define MOVRA_RECOGNITION_WORDS_PAGE_BEAN_FIELDS(F)                                                \
    F(std::optional<std::vector<RecognitionCourseWordBean>>, bookCourseWordsListDtoList)           \
    F(std::optional<qint64>, wordsTotal)

struct RecognitionWordsPageBean
{
    MOVRA_BEAN(RecognitionWordsPageBean, MOVRA_RECOGNITION_WORDS_PAGE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(RecognitionWordsPageBean);

} // namespace movra::features::wordbook::textbook_recognition_result
