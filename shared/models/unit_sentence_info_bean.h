#pragma once

// One sentence of a textbook text with its displayed words, word timings,
// grammar spans and phonemes. Every field is optional: an absent key or null
// reads as absent and is written back as null. Copies are plain value copies;
// change a field of the copy (std::nullopt makes it absent).

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::shared {

#define MOVRA_SENTENCE_PHONE_BEAN_FIELDS(F)                                                        \
    F(std::optional<QString>, ipaId)                                                               \
    F(std::optional<QString>, phone)                                                               \
    F(std::optional<qint64>, phoneScore)                                                           \
    F(std::optional<QString>, phoneSymbol)                                                         \
    F(std::optional<QString>, wordsColor)

// One phoneme of a word with its score.
struct SentencePhoneBean
{
    MOVRA_BEAN(SentencePhoneBean, MOVRA_SENTENCE_PHONE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SentencePhoneBean);

#define MOVRA_SENTENCE_VOICE_BEAN_FIELDS(F)                                                        \
    F(std::optional<qint64>, beginTime)                                                            \
    F(std::optional<qint64>, endTime)                                                              \
    F(std::optional<QString>, word)

// The timing of one spoken word, in milliseconds.
struct SentenceVoiceBean
{
    MOVRA_BEAN(SentenceVoiceBean, MOVRA_SENTENCE_VOICE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SentenceVoiceBean);

#define MOVRA_UNIT_SENTENCE_GRAMMAR_INFO_BEAN_FIELDS(F)                                            \
    F(std::optional<QString>, backgroundColor)                                                     \
    F(std::optional<QString>, tagName)                                                             \
    F(std::optional<QString>, tagType)                                                             \
    F(std::optional<QString>, text)                                                                \
    F(std::optional<qint64>, textId)

// One grammar span of a sentence: its words and the colour that marks them.
struct UnitSentenceGrammarInfoBean
{
    MOVRA_BEAN(UnitSentenceGrammarInfoBean, MOVRA_UNIT_SENTENCE_GRAMMAR_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UnitSentenceGrammarInfoBean);

#define MOVRA_SENTENCE_TEXT_WORD_BEAN_FIELDS(F)                                                    \
    F(std::optional<std::vector<SentencePhoneBean>>, phoneList)                                    \
    F(std::optional<qint64>, underLine)                                                            \
    F(std::optional<QString>, wordScore)                                                           \
    F(std::optional<QString>, words)                                                               \
    F(std::optional<QString>, wordsBackgroundColor)                                                \
    F(std::optional<QString>, wordsColor)

// One displayed word (or punctuation piece) of a sentence. The timing and
// the grammar colour are filled in by the word merge; they are compared but
// never read from or written to JSON.
struct SentenceTextWordBean
{
    MOVRA_BEAN(SentenceTextWordBean, MOVRA_SENTENCE_TEXT_WORD_BEAN_FIELDS);
    std::optional<qint64> beginTime;
    std::optional<qint64> endTime;
    std::optional<QString> grammarBackgroundColor;
};
MOVRA_SHARED_BEAN_EXTRAS(SentenceTextWordBean);

#define MOVRA_UNIT_SENTENCE_INFO_BEAN_FIELDS(F)                                                    \
    F(std::optional<std::vector<UnitSentenceGrammarInfoBean>>, grammarList)                        \
    F(std::optional<QString>, nameCn)                                                              \
    F(std::optional<QString>, nameEn)                                                              \
    F(std::optional<qint64>, sentenceId)                                                           \
    F(std::optional<QString>, sentenceWordsTime)                                                   \
    F(std::optional<std::vector<SentenceVoiceBean>>, sentenceWordsTimeData)                        \
    F(std::optional<qint64>, showOrder)                                                            \
    F(std::optional<qint64>, startMillisecond)                                                     \
    F(std::optional<QString>, startTime)                                                           \
    F(std::optional<std::vector<SentenceTextWordBean>>, textList)                                  \
    F(std::optional<std::vector<SentenceTextWordBean>>, wordList)                                  \
    F(std::optional<QStringList>, digWordsList)                                                    \
    F(std::optional<QString>, voiceUsUrl)                                                          \
    F(std::optional<QString>, imgUrl)

// One sentence of a textbook text. The pupil's result of reading it after
// the recording is kept beside the JSON fields: compared, never read from
// or written to JSON.
struct UnitSentenceInfoBean
{
    MOVRA_BEAN(UnitSentenceInfoBean, MOVRA_UNIT_SENTENCE_INFO_BEAN_FIELDS);
    std::optional<qint64> score;
    // The stars.
    std::optional<double> rate;
    std::optional<qint64> pronFluency;
    std::optional<qint64> pronAccuracy;
    std::optional<qint64> pronCompletion;
    // The path of the pupil's recording.
    std::optional<QString> myAudio;
};
MOVRA_SHARED_BEAN_EXTRAS(UnitSentenceInfoBean);

} // namespace movra::shared
