/*
 * Models a study word as a tree of value records built from the leaves up: sentences, dialogue
 * lines, symbols and syllable splits come first, then the word that holds them, then the page that
 * holds the words. Each struct gets its members from a field-list macro passed to MOVRA_BEAN, so
 * the lists fix names, types and order in one place. Only the word record adds logic: const
 * predicates that turn optional fields into yes or no answers, with absent counting as no.
 */
#pragma once

// A word to study with its nested records (example dialogues, phonetic
// symbols, syllable and phonics splits, practice options) and the detail page
// that carries it. Every field is optional without a default: a missing key
// or null stays absent; writers write every key in order, absent as null.

#include "shared/models/bean_text.h"
#include "core/models/book_unit_words_phonics_data_bean.h"
#include "shared/models/unit_sentence_info_bean.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

using core::BookUnitWordsPhonicsDataBean;
using core::BookUnitWordsPhonicsSplitDataBean;
using core::PhonicesLineDataBean;
using shared::SentenceTextWordBean;

// A textbook sentence related to the word.
#define MOVRA_BOOK_UNIT_WORDS_SENTENCES_DATA_BEAN_FIELDS(F)                                        \
    F(std::optional<qint64>, bookFlg)                                                              \
    F(std::optional<QString>, source)                                                              \
    F(std::optional<std::vector<SentenceTextWordBean>>, textList)                                  \
    F(std::optional<QString>, wordColorSentences)                                                  \
    F(std::optional<QString>, wordRelatedSentences)                                                \
    F(std::optional<QString>, wordRelatedSentencesMean)                                            \
    F(std::optional<QString>, wordRelatedSentencesVoiceEn)                                         \
    F(std::optional<QString>, wordRelatedSentencesVoiceUs)

// Stored in the word's wordsSentencesDataList, which hasSentences does not look at. The whole
// sentence and its meaning are strings separate from textList, so either form may be present
// without the other.
struct BookUnitWordsSentencesDataBean
{
    MOVRA_BEAN(BookUnitWordsSentencesDataBean, MOVRA_BOOK_UNIT_WORDS_SENTENCES_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookUnitWordsSentencesDataBean);

// One line of an example dialogue.
#define MOVRA_DIALOGUE_CONTENT_BEAN_FIELDS(F)                                                      \
    F(std::optional<qint64>, collectFlg)                                                           \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<QString>, text)                                                                \
    F(std::optional<QString>, textCh)                                                              \
    F(std::optional<QString>, textImage)                                                           \
    F(std::optional<std::vector<SentenceTextWordBean>>, textList)                                  \
    F(std::optional<QString>, textVoice)                                                           \
    F(std::optional<QString>, textVoiceEn)

// Stored in the word's bookWordsSentencesDataList, the list that hasSentences tests, although its
// name resembles that of the textbook sentence list. collectFlg belongs to this line alone; the
// word's isCollected does not reflect it.
struct DialogueContentBean
{
    MOVRA_BEAN(DialogueContentBean, MOVRA_DIALOGUE_CONTENT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(DialogueContentBean);

// One phonetic symbol; symbolFile names its clip in the "man" voice folder.
#define MOVRA_BOOK_UNIT_WORDS_IPA_DATA_BEAN_FIELDS(F)                                              \
    F(std::optional<QString>, symbol)                                                              \
    F(std::optional<QString>, symbolFile)                                                          \
    F(std::optional<QString>, video)                                                               \
    F(std::optional<QString>, videoCover)

// Serves both enIpaDataList and ipaDataList of a word. The video here belongs to a single symbol
// and has no effect on hasSceneVideo, which reads the word's own wordsVideo.
struct BookUnitWordsIpaDataBean
{
    MOVRA_BEAN(BookUnitWordsIpaDataBean, MOVRA_BOOK_UNIT_WORDS_IPA_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookUnitWordsIpaDataBean);

// One syllable with the letter groups inside it.
#define MOVRA_BOOK_UNIT_WORDS_SYLLABLE_SPLIT_DATA_BEAN_FIELDS(F)                                   \
    F(std::optional<QString>, letterSymbol)                                                        \
    F(std::optional<QString>, letterVoice)                                                         \
    F(std::optional<std::vector<BookUnitWordsPhonicsSplitDataBean>>, phonicsSplitDataList)         \
    F(std::optional<QString>, wordsLetter)                                                         \
    F(std::optional<QString>, wordsSymbolColor)

// A walk from a word down to a letter group passes through letterSplitDataList and then
// phonicsSplitDataList, with an optional to test at each step before dereferencing.
struct BookUnitWordsSyllableSplitDataBean
{
    MOVRA_BEAN(BookUnitWordsSyllableSplitDataBean, MOVRA_BOOK_UNIT_WORDS_SYLLABLE_SPLIT_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookUnitWordsSyllableSplitDataBean);

// A syllable split with the colour lines under its letter groups.
#define MOVRA_BOOK_UNIT_WORDS_SYLLABLE_DATA_BEAN_FIELDS(F)                                         \
    F(std::optional<std::vector<BookUnitWordsSyllableSplitDataBean>>, letterSplitDataList)         \
    F(std::optional<std::vector<PhonicesLineDataBean>>, lineList)                                  \
    F(std::optional<QString>, phonetic)                                                            \
    F(std::optional<QString>, wordVoice)

// Four fields of a word share this type, so the compiler does not notice when one split is passed
// in place of another. lineList sits beside letterSplitDataList rather than inside its entries,
// and nothing here forces the two lists to have the same length.
struct BookUnitWordsSyllableDataBean
{
    MOVRA_BEAN(BookUnitWordsSyllableDataBean, MOVRA_BOOK_UNIT_WORDS_SYLLABLE_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookUnitWordsSyllableDataBean);

// One answer option of a word (of a studied word and of an exercise word).
#define MOVRA_WORDS_EXERCISES_RESULT_BEAN_FIELDS(F)                                                \
    F(std::optional<QStringList>, chinese)                                                         \
    F(std::optional<QString>, chineseVoice)                                                        \
    F(std::optional<QString>, letter)                                                              \
    F(std::optional<QString>, letterEn)                                                            \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<bool>, rightFlg)                                                               \
    F(std::optional<QString>, voice)                                                               \
    F(std::optional<QString>, voiceEn)

// rightFlg has three states: absent, false and true. A bare if (rightFlg) asks only whether a
// value is present, so an option carrying false would pass as right; compare it with true instead.
// The exercise word's optionsList uses this same type, so a change to the field list reaches both.
struct WordsExercisesResultBean
{
    MOVRA_BEAN(WordsExercisesResultBean, MOVRA_WORDS_EXERCISES_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordsExercisesResultBean);

// One word; autoId is its basic id (wordsBasicId everywhere else).
#define MOVRA_BOOK_UNIT_WORD_BEAN_FIELDS(F)                                                        \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<std::vector<DialogueContentBean>>, bookWordsSentencesDataList)                 \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<std::vector<BookUnitWordsIpaDataBean>>, enIpaDataList)                         \
    F(std::optional<BookUnitWordsSyllableDataBean>, enSyllableSplitData)                           \
    F(std::optional<BookUnitWordsSyllableDataBean>, enSyllableSplitPhonicsData)                    \
    F(std::optional<BookUnitWordsPhonicsDataBean>, exercisePhonicsSplitData)                       \
    F(std::optional<std::vector<BookUnitWordsIpaDataBean>>, ipaDataList)                           \
    F(std::optional<qint64>, masterStatus)                                                         \
    F(std::optional<qint64>, newWordsStatus)                                                       \
    F(std::optional<std::vector<WordsExercisesResultBean>>, optionsList)                           \
    F(std::optional<BookUnitWordsPhonicsDataBean>, phonicsSplitData)                               \
    F(std::optional<qint64>, studyStatus)                                                          \
    F(std::optional<BookUnitWordsSyllableDataBean>, syllableSplitData)                             \
    F(std::optional<BookUnitWordsSyllableDataBean>, syllableSplitPhonicsData)                      \
    F(std::optional<qint64>, topListIndex)                                                         \
    F(std::optional<QString>, wordBookPhonetic)                                                    \
    F(std::optional<QString>, wordBookPhoneticEn)                                                  \
    F(std::optional<QStringList>, wordBookTranslateList)                                           \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QString>, wordSymbolUs)                                                        \
    F(std::optional<QString>, wordVideoCover)                                                      \
    F(std::optional<QString>, wordVoiceCh)                                                         \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<QString>, wordVoiceUs)                                                         \
    F(std::optional<QString>, wordsImage)                                                          \
    F(std::optional<std::vector<BookUnitWordsSentencesDataBean>>, wordsSentencesDataList)          \
    F(std::optional<QString>, wordsVideo)

// Copying a word copies its nested vectors too, so pass it by const reference where no copy is
// needed. enIpaDataList and ipaDataList share one type, as do phonicsSplitData and
// exercisePhonicsSplitData, so only the name tells them apart.
struct BookUnitWordBean
{
    MOVRA_BEAN(BookUnitWordBean, MOVRA_BOOK_UNIT_WORD_BEAN_FIELDS);

    // An empty optional never equals 1, so an absent status reads as not collected, as do 0 and 2,
    // without a separate presence test.
    bool isCollected() const { return collectStatus == 1; }
    // Reads masterStatus alone; studyStatus and newWordsStatus do not affect the answer.
    bool isMastered() const { return masterStatus == 1; }
    // The presence test must come first: && stops there for an absent list, and dereferencing an
    // empty optional is undefined behaviour. Absent and empty lists both give false, while a
    // single dialogue line gives true.
    bool hasSentences() const { return bookWordsSentencesDataList && !bookWordsSentencesDataList->empty(); }
    // An empty string counts as no video, just like an absent one, so after a true result
    // wordsVideo can be dereferenced and has text. wordVideoCover is not consulted.
    bool hasSceneVideo() const { return wordsVideo && !wordsVideo->isEmpty(); }
};
MOVRA_SHARED_BEAN_EXTRAS(BookUnitWordBean);

// A page of words around the asked word; wordIndex is its place in data.
#define MOVRA_BOOK_WORD_DETAIL_BEAN_FIELDS(F)                                                      \
    F(std::optional<std::vector<BookUnitWordBean>>, data)                                          \
    F(std::optional<qint64>, wordIndex)

// data and wordIndex are independent optionals, and nothing here checks one against the other.
// Before indexing, test both and then the range: with three words only 0, 1 and 2 are valid. Check
// for a negative value before converting to the unsigned vector index, where -1 would become a
// huge number.
struct BookWordDetailBean
{
    MOVRA_BEAN(BookWordDetailBean, MOVRA_BOOK_WORD_DETAIL_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookWordDetailBean);

} // namespace movra::features::wordbook
