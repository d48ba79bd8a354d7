/*
 * Carries a dictionary lookup from JSON into nested value types: a top record holds a list of
 * meanings and at most one example sentence. Each record is described once by a field-list macro
 * that receives another macro F and applies it to every field, so type, member name and order come
 * from a single place. The inner records are defined first because the outer one stores them by
 * value inside std::optional, which needs complete types.
 */
#pragma once

// The meaning of a word tapped in a sentence. Every field is optional without
// a default.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// To add a field, add an F(type, name) entry here and leave the struct alone. Every line but the
// last needs its trailing backslash, and a // comment inside the list would swallow the entries
// joined after it.
#define MOVRA_WORD_MEANINGS_BEAN_FIELDS(F)                                                         \
    F(std::optional<QString>, wordMeaning)                                                         \
    F(std::optional<QString>, wordPos)

// One meaning with its part of speech.
struct WordMeaningsBean
{
    MOVRA_BEAN(WordMeaningsBean, MOVRA_WORD_MEANINGS_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordMeaningsBean);

#define MOVRA_WORD_SENTENCES_BEAN_FIELDS(F)                                                        \
    F(std::optional<QString>, sentenceMeaning)                                                     \
    F(std::optional<QString>, sentencesVoiceEn)                                                    \
    F(std::optional<QString>, sentencesVoiceUs)                                                    \
    F(std::optional<QString>, wordSentence)                                                        \
    F(std::optional<QString>, sceneImage)                                                          \
    F(std::optional<QString>, sceneVideo)

// The example sentence of the looked-up word.
struct WordSentencesBean
{
    MOVRA_BEAN(WordSentencesBean, MOVRA_WORD_SENTENCES_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordSentencesBean);

// existMessage is shown when the word is not in the dictionary.
#define MOVRA_BOOK_UNIT_SENTENCE_WORDS_MEAN_BEAN_FIELDS(F)                                         \
    F(std::optional<qint64>, collectStatus)                                                        \
    F(std::optional<QString>, existMessage)                                                        \
    F(std::optional<qint64>, existStatus)                                                          \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QString>, wordSymbolEn)                                                        \
    F(std::optional<QString>, wordSymbolUs)                                                        \
    F(std::optional<QString>, wordVoiceEn)                                                         \
    F(std::optional<QString>, wordVoiceUs)                                                         \
    F(std::optional<qint64>, wordsBasicId)                                                         \
    F(std::optional<std::vector<WordMeaningsBean>>, wordMeaningsList)                              \
    F(std::optional<WordSentencesBean>, sentencesData)

// An absent wordMeaningsList and a present but empty one are different states, so test the
// optional before dereferencing it and then test for emptiness. sentencesData is a single record
// whose own fields may all be absent.
struct BookUnitSentenceWordsMeanBean
{
    MOVRA_BEAN(BookUnitSentenceWordsMeanBean, MOVRA_BOOK_UNIT_SENTENCE_WORDS_MEAN_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookUnitSentenceWordsMeanBean);

} // namespace movra::features::wordbook
