#pragma once

// The word search's reply: the keyword it belongs to, as the server echoes
// it, and the hits with their Chinese meanings. Every field is optional
// without a default; the writers write every key, absent ones as null.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

#define MOVRA_WORDS_SEARCH_LIST_BEAN_FIELDS(F)                                                     \
    F(std::optional<QStringList>, chinese)                                                         \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<qint64>, wordsBasicId)

struct WordsSearchListBean
{
    MOVRA_BEAN(WordsSearchListBean, MOVRA_WORDS_SEARCH_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordsSearchListBean);

#define MOVRA_WORDS_SEARCH_RESULT_BEAN_FIELDS(F)                                                   \
    F(std::optional<QString>, searchKey)                                                           \
    F(std::optional<std::vector<WordsSearchListBean>>, wordsSearchListDtos)

struct WordsSearchResultBean
{
    MOVRA_BEAN(WordsSearchResultBean, MOVRA_WORDS_SEARCH_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordsSearchResultBean);

} // namespace movra::features::wordbook
