/*
 * Declares a flat value type of four optional texts for one piece of a word. Its members come from
 * the field macro, which the source file expands again for the definitions; hash and debug text
 * follow the JSON form.
 */
#pragma once

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::shared {

#define MOVRA_WORDS_SYLLABLE_SPLIT_DATA_BEAN_FIELDS(F)                                             \
    F(std::optional<QString>, letterSymbol)                                                        \
    F(std::optional<QString>, letterVoice)                                                         \
    F(std::optional<QString>, wordsLetter)                                                         \
    F(std::optional<QString>, wordsSymbolColor)

// One syllable piece of a word.
struct WordsSyllableSplitDataBean
{
    MOVRA_BEAN(WordsSyllableSplitDataBean, MOVRA_WORDS_SYLLABLE_SPLIT_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordsSyllableSplitDataBean);

} // namespace movra::shared
