#pragma once

// One candy-rush board as the server sends it: the English cards, the
// Chinese cards (an English and a Chinese card with the same id are a pair)
// and the number of words of the whole game. Reading is strict: a value of
// the wrong kind anywhere fails the whole board. Writers write every key,
// absent as null.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

#define MOVRA_WORDS_CRUSH_RESULT_BEAN_FIELDS(F)                                                    \
    F(std::optional<qint64>, id)                                                                   \
    F(std::optional<QString>, value)                                                               \
    F(std::optional<QString>, voiceEn)

struct WordsCrushResultBean
{
    MOVRA_BEAN(WordsCrushResultBean, MOVRA_WORDS_CRUSH_RESULT_BEAN_FIELDS);

    // A card without id counts as 0, the id of no selection.
    qint64 cardId() const { return id.value_or(0); }
};
MOVRA_SHARED_BEAN_EXTRAS(WordsCrushResultBean);

#define MOVRA_WORDS_CRUSH_RESULT_FIELDS(F)                                                         \
    F(std::optional<std::vector<qint64>>, idList)                                                  \
    F(std::optional<QString>, ids)                                                                 \
    F(std::optional<std::vector<WordsCrushResultBean>>, wordsCrushName)                            \
    F(std::optional<qint64>, wordsNum)                                                             \
    F(std::optional<std::vector<WordsCrushResultBean>>, wordsTranslation)

struct WordsCrushResult
{
    MOVRA_BEAN(WordsCrushResult, MOVRA_WORDS_CRUSH_RESULT_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordsCrushResult);

} // namespace movra::features::wordbook
