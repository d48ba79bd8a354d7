/*
 * Declares the three reply types from field lists. Each list macro states the types and names of a
 * bean's fields once; the struct passes it to MOVRA_BEAN here and the source file passes it to
 * MOVRA_BEAN_DEFINE, so both halves follow one edit. The extras macro comes after each struct,
 * outside it, and has its own counterpart in the source file.
 */
#pragma once

// The replies of a scene's detail, a scene book's sentences and its words.
// Every field is optional without a default and read strictly: a scene's
// autoId must be a JSON string.

#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

// The chat tab opens with prologue as the first message's content and prologueList as its tokens,
// and sends aliAppId with its chat requests. Each has a fallback there, because any of them may be
// absent.
#define MOVRA_SCENE_DETAIL_BEAN_FIELDS(F)                                                          \
    F(std::optional<QString>, aliAppId)                                                            \
    F(std::optional<QString>, autoId)                                                              \
    F(std::optional<QString>, desc)                                                                \
    F(std::optional<QString>, icon)                                                                \
    F(std::optional<qint64>, kindId)                                                               \
    F(std::optional<QString>, name)                                                                \
    F(std::optional<QString>, prologue)                                                            \
    F(std::optional<QStringList>, prologueList)

struct SceneDetailBean
{
    MOVRA_BEAN(SceneDetailBean, MOVRA_SCENE_DETAIL_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SceneDetailBean);

// An absent list and an empty list stay distinct: nullopt against a vector of size 0.
#define MOVRA_SCENE_BOOK_SENTENCE_BEAN_FIELDS(F)                                                   \
    F(std::optional<QString>, bookTopImage)                                                        \
    F(std::optional<std::vector<SceneBookSentenceItemBean>>, sceneBookSentenceList)

struct SceneBookSentenceBean
{
    MOVRA_BEAN(SceneBookSentenceBean, MOVRA_SCENE_BOOK_SENTENCE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SceneBookSentenceBean);

#define MOVRA_SCENE_BOOK_WORD_BEAN_FIELDS(F) F(std::optional<std::vector<SceneBookWordItemBean>>, sceneBookWordBeans)

struct SceneBookWordBean
{
    MOVRA_BEAN(SceneBookWordBean, MOVRA_SCENE_BOOK_WORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SceneBookWordBean);

} // namespace movra::features::sentence::ai_speaking_detail
