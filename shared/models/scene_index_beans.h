#pragma once

// The scene index: scene kinds, each with its scene books. Every field is
// optional without a default and read strictly.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::shared {

#define MOVRA_SCENE_BOOK_INFO_BEAN_FIELDS(F)                                                       \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<QString>, bookName)                                                            \
    F(std::optional<qint64>, sceneId)

// One scene book of a kind: its id, name and scene.
struct SceneBookInfoBean
{
    MOVRA_BEAN(SceneBookInfoBean, MOVRA_SCENE_BOOK_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SceneBookInfoBean);

#define MOVRA_SCENE_KIND_V2_BEAN_FIELDS(F) F(std::optional<std::vector<SceneBookInfoBean>>, sceneBookInfoList)

struct SceneKindV2Bean
{
    MOVRA_BEAN(SceneKindV2Bean, MOVRA_SCENE_KIND_V2_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SceneKindV2Bean);

#define MOVRA_SCENE_V2_INDEX_BEAN_FIELDS(F) F(std::optional<std::vector<SceneKindV2Bean>>, sceneKindV2PojoList)

// The reply of "scene/sceneIndexListV2".
struct SceneV2IndexBean
{
    MOVRA_BEAN(SceneV2IndexBean, MOVRA_SCENE_V2_INDEX_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SceneV2IndexBean);

} // namespace movra::shared
