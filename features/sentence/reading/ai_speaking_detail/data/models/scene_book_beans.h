/*
 * Builds three plain data types from field-list macros, in which F is applied to each field's
 * type, name and, where needed, read option. The same list is expanded inside the struct and again
 * in the source file, so declaration and definition cannot drift apart. Sentences and words hold
 * further shared beans in lists, which is why the headers of those beans are included here.
 */
#pragma once

// A sentence and a word of a scene (also what the reading lessons' follow
// and word tabs hold) and the reply of a PDF export. Every field is
// optional without a default and read strictly; createTime takes any value
// as its text.

#include "shared/models/bean_text.h"
#include "shared/models/unit_sentence_info_bean.h"
#include "shared/models/words_syllable_split_data_bean.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

// Keep the backslash on each line but the last, and put no // comment inside: the joined lines
// would make the rest of the list part of it. The read option is named from the global namespace
// so that it resolves wherever the list is expanded.
#define MOVRA_SCENE_BOOK_SENTENCE_ITEM_BEAN_FIELDS(F)                                                        \
    F(std::optional<qint64>, autoId)                                                                         \
    F(std::optional<qint64>, bookId)                                                                         \
    F(std::optional<QString>, createTime, .read = ::movra::platform::BeanRead::Lenient)                      \
    F(std::optional<QString>, imgUrl)                                                                        \
    F(std::optional<QString>, sentenceCn)                                                                    \
    F(std::optional<QString>, sentenceEn)                                                                    \
    F(std::optional<QString>, sentenceWordsTime)                                                             \
    F(std::optional<std::vector<shared::SentenceVoiceBean>>, sentenceWordsTimeData)                          \
    F(std::optional<qint64>, showOrder)                                                                      \
    F(std::optional<qint64>, startMillisecond)                                                               \
    F(std::optional<QString>, startTime)                                                                     \
    F(std::optional<qint64>, status)                                                                         \
    F(std::optional<QString>, taskData)                                                                      \
    F(std::optional<QString>, taskId)                                                                        \
    F(std::optional<QString>, userName)                                                                      \
    F(std::optional<QString>, voiceEn)                                                                       \
    F(std::optional<qint64>, voiceGender)                                                                    \
    F(std::optional<QString>, voiceUs)                                                                       \
    F(std::optional<QString>, voiceUser)                                                                     \
    F(std::optional<std::vector<shared::SentenceTextWordBean>>, wordList)

// The members come only from the list above. Check each before use: a missing wordList is nullopt,
// which is not the same as a list with no words.
struct SceneBookSentenceItemBean
{
    MOVRA_BEAN(SceneBookSentenceItemBean, MOVRA_SCENE_BOOK_SENTENCE_ITEM_BEAN_FIELDS);
};
// Stands after the struct at namespace scope and needs its MOVRA_SHARED_BEAN_EXTRAS_DEFINE partner
// in the source file; a new bean needs both.
MOVRA_SHARED_BEAN_EXTRAS(SceneBookSentenceItemBean);

// wordTranslateList is one optional around the whole list, so it can be absent, empty or filled,
// and code that joins or counts translations has to allow for all three.
#define MOVRA_SCENE_BOOK_WORD_ITEM_BEAN_FIELDS(F)                                                            \
    F(std::optional<qint64>, collectStatus)                                                                  \
    F(std::optional<std::vector<shared::WordsSyllableSplitDataBean>>, enLetterSplitDataList)                 \
    F(std::optional<qint64>, masterStatus)                                                                   \
    F(std::optional<QString>, wordName)                                                                      \
    F(std::optional<QString>, wordSymbolEn)                                                                  \
    F(std::optional<QStringList>, wordTranslateList)                                                         \
    F(std::optional<QString>, wordVoiceEn)                                                                   \
    F(std::optional<qint64>, wordsBasicId)

// A status that is absent stays nullopt instead of turning into 0, so the reader decides what a
// missing one means.
struct SceneBookWordItemBean
{
    MOVRA_BEAN(SceneBookWordItemBean, MOVRA_SCENE_BOOK_WORD_ITEM_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SceneBookWordItemBean);

// Even a single field goes through F, because MOVRA_BEAN and MOVRA_BEAN_DEFINE both take a list
// macro.
#define MOVRA_SCENE_EXPORT_PDF_BEAN_FIELDS(F) F(std::optional<QString>, pdfUrl)

// A reply without pdfUrl still gives a bean, so test the field before opening it.
struct ExportPdfBean
{
    MOVRA_BEAN(ExportPdfBean, MOVRA_SCENE_EXPORT_PDF_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ExportPdfBean);

} // namespace movra::features::sentence::ai_speaking_detail
