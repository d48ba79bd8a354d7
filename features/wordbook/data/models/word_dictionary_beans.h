/*
 * Maps two dictionary replies onto nested structs that are read and written as whole trees.
 * WordDictionaryDetailBean is the root of the entry and WordExamMoreBean the root of the "more"
 * payload; the exam path of the entry runs from WordExamBean through its tabs to either textbook
 * passages or the statistics of one exam. Sentence, passage and coloured-run structs are shared by
 * both trees, so a change to one of them alters both replies. The structs stand in order from leaf
 * to root because each one holds its parts by value and needs them declared first.
 */
#pragma once

// A word's dictionary entry ("bookV2/wordDictionaryDetail") and the exam
// "more" payload ("bookV2/wordDictionaryExamMore"). Every field is optional
// without a default: a missing or null key stays absent, and the writer
// writes every key, absent ones as null. A value of the wrong kind anywhere
// fails the whole read with JsonTypeError.

#include "features/wordbook/data/models/book_unit_sentence_words_mean_bean.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// One run of a coloured sentence; underLine non-zero underlines it.
#define MOVRA_WORD_COLOR_TEXT_BEAN_FIELDS(F)                                                       \
    F(std::optional<QString>, words)                                                               \
    F(std::optional<QString>, wordsColor)                                                          \
    F(std::optional<qint64>, underLine)

// Take care with an absent underLine: an empty optional compared as underLine != 0 gives true and
// would underline the run. Use value_or(0) != 0, which gives false for absent and for 0, and true
// for 1.
struct WordColorTextBean
{
    MOVRA_BEAN(WordColorTextBean, MOVRA_WORD_COLOR_TEXT_BEAN_FIELDS);
};

// The two voice fields are independent, so one can be present without the other and a player has
// to check the one it wants.
#define MOVRA_WORD_TENSE_BEAN_FIELDS(F)                                                            \
    F(std::optional<QString>, tenseName)                                                           \
    F(std::optional<QString>, wordTense)                                                           \
    F(std::optional<QString>, wordVoiceUs)                                                         \
    F(std::optional<QString>, wordVoiceEn)

// One inflected form.
struct WordTenseBean
{
    MOVRA_BEAN(WordTenseBean, MOVRA_WORD_TENSE_BEAN_FIELDS);
};

#define MOVRA_WORD_PHRASE_BEAN_FIELDS(F)                                                           \
    F(std::optional<QString>, wordPhrase)                                                          \
    F(std::optional<QString>, wordMeaning)                                                         \
    F(std::optional<QString>, wordVoiceUs)                                                         \
    F(std::optional<QString>, wordVoiceEn)

// One fixed collocation.
struct WordPhraseBean
{
    MOVRA_BEAN(WordPhraseBean, MOVRA_WORD_PHRASE_BEAN_FIELDS);
};

// An empty JSON object still yields a present bean with all four parts absent. Finding affixData
// set in the entry therefore does not prove that there is anything to show; test the parts.
#define MOVRA_WORD_AFFIX_BEAN_FIELDS(F)                                                            \
    F(std::optional<QString>, wordStory)                                                           \
    F(std::optional<QString>, wordSuffix)                                                          \
    F(std::optional<QString>, wordPrefix)                                                          \
    F(std::optional<QString>, wordRoot)

// The word-root mnemonic.
struct WordAffixBean
{
    MOVRA_BEAN(WordAffixBean, MOVRA_WORD_AFFIX_BEAN_FIELDS);
};

// The sentence can arrive twice, as plain text in wordRelatedSentences and as runs in textList.
// Nothing here ties the two together or fills one from the other, so either may be absent and they
// may differ.
#define MOVRA_WORD_SENTENCE_BEAN_FIELDS(F)                                                         \
    F(std::optional<QString>, wordRelatedSentences)                                                \
    F(std::optional<QString>, wordRelatedSentencesMean)                                            \
    F(std::optional<QString>, source)                                                              \
    F(std::optional<QString>, wordRelatedSentencesVoiceUs)                                         \
    F(std::optional<QString>, wordRelatedSentencesVoiceEn)                                         \
    F(std::optional<std::vector<WordColorTextBean>>, textList)

// One example sentence, also as coloured runs.
struct WordSentenceBean
{
    MOVRA_BEAN(WordSentenceBean, MOVRA_WORD_SENTENCE_BEAN_FIELDS);
};

// The meanings use the same WordMeaningsBean as the entry's own wordDictionaryMeaningsData, so a
// change to that struct reaches both places.
#define MOVRA_WORD_DERIVATIVE_BEAN_FIELDS(F)                                                       \
    F(std::optional<QString>, wordDerivative)                                                      \
    F(std::optional<QString>, wordVoiceUs)                                                         \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<std::vector<WordMeaningsBean>>, derivativesMeanData)

// One derived word with its meanings.
struct WordDerivativeBean
{
    MOVRA_BEAN(WordDerivativeBean, MOVRA_WORD_DERIVATIVE_BEAN_FIELDS);
};

// The ratio is already scaled to per cent: 12.5 stands for 12.5 %, not for 1250 %. Neither its
// range nor the sum over the categories is checked on this side.
#define MOVRA_WORD_EXAM_FREQ_INFO_FIELDS(F)                                                        \
    F(std::optional<double>, ratio)                                                                \
    F(std::optional<QString>, name)

// One category of the exam distribution; ratio in per cent.
struct WordExamFreqInfo
{
    MOVRA_BEAN(WordExamFreqInfo, MOVRA_WORD_EXAM_FREQ_INFO_FIELDS);
};

// Used in two places: directly in the exam statistics of a tab, and inside the groups of the
// "more" payload.
#define MOVRA_WORD_EXAM_SENSE_FIELDS(F)                                                            \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<QString>, zh)                                                                  \
    F(std::optional<QString>, source)                                                              \
    F(std::optional<QString>, voiceUrl)                                                            \
    F(std::optional<std::vector<WordColorTextBean>>, textList)

// One exam sentence.
struct WordExamSense
{
    MOVRA_BEAN(WordExamSense, MOVRA_WORD_EXAM_SENSE_FIELDS);
};

// Serves both the textbook tab of the entry and the passage list of the "more" payload, so its
// keys have to fit both replies.
#define MOVRA_WORD_EXAM_BOOK_BEAN_FIELDS(F)                                                        \
    F(std::optional<QString>, picUrl)                                                              \
    F(std::optional<QString>, audioUrl)                                                            \
    F(std::optional<std::vector<WordColorTextBean>>, textList)                                     \
    F(std::optional<QString>, zh)                                                                  \
    F(std::optional<QString>, videoNameZh)

// One textbook passage that holds the word.
struct WordExamBookBean
{
    MOVRA_BEAN(WordExamBookBean, MOVRA_WORD_EXAM_BOOK_BEAN_FIELDS);
};

// Here examSenseList is a flat list of sentences. The "more" payload uses the same key for a list
// of groups, so the two fields cannot be swapped or share one type.
#define MOVRA_WORD_EXAM_STUDY_BEAN_FIELDS(F)                                                       \
    F(std::optional<qint64>, yearRanges)                                                           \
    F(std::optional<qint64>, totalExamFreq)                                                        \
    F(std::optional<double>, importantScore)                                                       \
    F(std::optional<std::vector<WordExamFreqInfo>>, examFreqInfoList)                              \
    F(std::optional<std::vector<WordExamSense>>, examSenseList)

// The statistics of one exam kind and its exam sentences.
struct WordExamStudyBean
{
    MOVRA_BEAN(WordExamStudyBean, MOVRA_WORD_EXAM_STUDY_BEAN_FIELDS);
};

// The struct does not enforce that type matches the content: a "book" tab may come without
// bookList, and another tab without studyBean. Check the member before using it. Because type
// stays a string, a kind unknown to the client is still read and can be sent back as it came.
#define MOVRA_WORD_EXAM_TAB_BEAN_FIELDS(F)                                                         \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<QString>, type)                                                                \
    F(std::optional<std::vector<WordExamBookBean>>, bookList)                                      \
    F(std::optional<WordExamStudyBean>, studyBean)

// One exam tab; type "book" marks the textbook tab (its content is
// bookList). Any type goes back to the server with the "more" request.
struct WordExamTabBean
{
    MOVRA_BEAN(WordExamTabBean, MOVRA_WORD_EXAM_TAB_BEAN_FIELDS);
};

// A reader passes three separate cases before it reaches a tab: wordExam absent in the entry,
// tabList absent in it, and tabList present but empty.
#define MOVRA_WORD_EXAM_BEAN_FIELDS(F) F(std::optional<std::vector<WordExamTabBean>>, tabList)

// The exam-frequency data: the tabs in the server's order.
struct WordExamBean
{
    MOVRA_BEAN(WordExamBean, MOVRA_WORD_EXAM_BEAN_FIELDS);
};

// Nested beans are read along with the entry, so a fault deep down costs all of it. If the ratio
// of one category in one tab's studyBean arrives as a text, the word's name, meanings and phrases
// are lost too, not just that category.
#define MOVRA_WORD_DICTIONARY_DETAIL_BEAN_FIELDS(F)                                                \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QString>, wordSymbolUs)                                                        \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<QString>, wordVoiceUs)                                                         \
    F(std::optional<QString>, wordImg)                                                             \
    F(std::optional<QString>, wordVideoCover)                                                      \
    F(std::optional<QString>, wordsVideo)                                                          \
    F(std::optional<std::vector<WordMeaningsBean>>, wordDictionaryMeaningsData)                    \
    F(std::optional<WordExamBean>, wordExam)                                                       \
    F(std::optional<std::vector<WordTenseBean>>, tensesData)                                       \
    F(std::optional<std::vector<WordPhraseBean>>, phrasesData)                                     \
    F(std::optional<WordAffixBean>, affixData)                                                     \
    F(std::optional<std::vector<WordSentenceBean>>, sentencesData)                                 \
    F(std::optional<QString>, storyData)                                                           \
    F(std::optional<std::vector<WordDerivativeBean>>, derivativesData)

// The entry; phonetics come without slashes.
struct WordDictionaryDetailBean
{
    MOVRA_BEAN(WordDictionaryDetailBean, MOVRA_WORD_DICTIONARY_DETAIL_BEAN_FIELDS);
};

// The heading and the sentences are both optional, so a group can come with a name and no
// senseList, or with sentences and no name.
#define MOVRA_WORD_EXAM_SENSE_GROUP_BEAN_FIELDS(F)                                                 \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<std::vector<WordExamSense>>, senseList)

// One group of exam sentences under its heading.
struct WordExamSenseGroupBean
{
    MOVRA_BEAN(WordExamSenseGroupBean, MOVRA_WORD_EXAM_SENSE_GROUP_BEAN_FIELDS);
};

// In this payload examSenseList holds groups, so reaching a sentence takes two loops: over the
// groups, then over each group's senseList. Two groups of 3 and 2 sentences make a list of size 2
// but 5 sentences, which matters when counting.
#define MOVRA_WORD_EXAM_MORE_BEAN_FIELDS(F)                                                        \
    F(std::optional<std::vector<WordExamSenseGroupBean>>, examSenseList)                           \
    F(std::optional<std::vector<WordExamBookBean>>, bookList)

// The "more" payload: every exam sentence in groups and every passage.
struct WordExamMoreBean
{
    MOVRA_BEAN(WordExamMoreBean, MOVRA_WORD_EXAM_MORE_BEAN_FIELDS);
};

} // namespace movra::features::wordbook
