#pragma once

// The reading panel cache's keys, age limits and the payloads of the stage
// panels and of the user's shelf. Pure; the loader runs them on workers.

#include "features/reading/data/models/reading_catalogue_beans.h"
#include "features/reading/data/models/reading_home_beans.h"

#include "platform/json/json.h"

#include <chrono>
#include <vector>

namespace movra::features::reading {

inline constexpr const char *kReadingPanelCacheKey = "READING_PANEL_CACHE_V2";
inline constexpr const char *kUserHomeReadingCacheKey = "READING_PANEL_CACHE_V2_user_home_reading";
inline constexpr std::chrono::milliseconds kReadingPanelTtl{43'200'000};   // 12 hours
inline constexpr std::chrono::milliseconds kUserHomeReadingTtl{300'000}; // 5 minutes

// {"readBookList": [the stage menus]}.
platform::Json buildStagePanelPayload(const std::vector<ReadBookStageResultBean> &readBookList);
// The stage menus; a missing or null "readBookList" gives none. A menu that
// does not read is a JsonTypeError naming its path.
std::vector<ReadBookStageResultBean> parseStagePanelPayload(const platform::Json &payload);
// {"userReadList": [...], "kindList": [...]}, absent lists as empty arrays;
// "more" is not kept.
platform::Json buildUserHomePayload(const UserReadHomeResultBean &home);

// The beans of a JSON array under `key` of `payload` (missing or null:
// none); an element that does not read fails with "key[i]..." in its path.
template<typename Bean>
std::vector<Bean> readBeanArray(const platform::Json &payload, const char *key);

// A JSON array of the beans' own JSON.
template<typename Bean>
platform::Json writeBeanArray(const std::vector<Bean> &beans)
{
    platform::Json array = platform::Json::array();
    for (const Bean &bean : beans)
        array.push_back(bean.toJson());
    return array;
}

} // namespace movra::features::reading
