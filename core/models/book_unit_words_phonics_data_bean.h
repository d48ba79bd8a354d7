#pragma once

// A word's phonics split: the letter groups with their sounds, and the
// colour lines that join groups belonging together.

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::core {

#define MOVRA_PHONICES_LINE_DATA_BEAN_FIELDS(F)                                                    \
    F(std::optional<QString>, lineColor)                                                           \
    F(std::optional<std::vector<qint64>>, lineIndex)

// One colour line under the letter groups it spans (the name is spelt so).
struct PhonicesLineDataBean
{
    MOVRA_BEAN(PhonicesLineDataBean, MOVRA_PHONICES_LINE_DATA_BEAN_FIELDS);
};

#define MOVRA_BOOK_UNIT_WORDS_PHONICS_SPLIT_DATA_BEAN_FIELDS(F)                                    \
    F(std::optional<std::vector<qint64>>, letterIndex)                                             \
    F(std::optional<QString>, letterSymbol)                                                        \
    F(std::optional<QString>, letterSymbolFile)                                                    \
    F(std::optional<QString>, letterSymbolShow)                                                    \
    F(std::optional<QString>, searchWordsLetter)                                                   \
    F(std::optional<QString>, wordsLetter)                                                         \
    F(std::optional<QString>, wordsSymbolColor)

// One letter group of the split with its sound.
struct BookUnitWordsPhonicsSplitDataBean
{
    MOVRA_BEAN(BookUnitWordsPhonicsSplitDataBean, MOVRA_BOOK_UNIT_WORDS_PHONICS_SPLIT_DATA_BEAN_FIELDS);
};

#define MOVRA_BOOK_UNIT_WORDS_PHONICS_DATA_BEAN_FIELDS(F)                                          \
    F(std::optional<std::vector<BookUnitWordsPhonicsSplitDataBean>>, letterSplitDataList)          \
    F(std::optional<std::vector<PhonicesLineDataBean>>, lineList)                                  \
    F(std::optional<QString>, phonetic)                                                            \
    F(std::optional<QString>, wordVoice)                                                           \
    F(std::optional<QString>, wordVoiceEn)

// Every field optional: the empty split has none of them.
struct BookUnitWordsPhonicsDataBean
{
    MOVRA_BEAN(BookUnitWordsPhonicsDataBean, MOVRA_BOOK_UNIT_WORDS_PHONICS_DATA_BEAN_FIELDS);
};

} // namespace movra::core
