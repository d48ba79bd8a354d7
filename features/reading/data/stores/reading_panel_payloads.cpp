/*
 * Converts reading beans to cache payloads and back. The builders put bean arrays under fixed
 * keys, and readBeanArray reads such an array, naming the place of a bad entry in its error. The
 * stage panel's builder and parser must use the same key.
 */
#include "features/reading/data/stores/reading_panel_payloads.h"

#include "platform/json/json_type_error.h"

#include <string>

namespace movra::features::reading {

using platform::Json;

template<typename Bean>
std::vector<Bean> readBeanArray(const Json &payload, const char *key)
{
    if (!payload.is_object())
        throw platform::JsonTypeError(std::string("expected a payload object, got ") + payload.type_name());
    // A missing or null key counts as an empty list; only a value of another type is an error.
    const auto found = payload.find(key);
    if (found == payload.end() || found->is_null())
        return {};
    if (!found->is_array())
        throw platform::JsonTypeError(std::string("expected an array, got ") + found->type_name()).inside(key);
    std::vector<Bean> beans;
    beans.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i) {
        try {
            beans.push_back(Bean::fromJson((*found)[i]));
        } catch (const platform::JsonTypeError &error) {
            // The position is added first and the key around it, so a bad third entry is reported
            // at [2] within key.
            throw error.inside("[" + std::to_string(i) + "]").inside(key);
        }
    }
    return beans;
}

// The template's body is in this file, so another bean type used elsewhere needs its own line here
// to link.
template std::vector<ReadBookStageResultBean> readBeanArray(const Json &, const char *);
template std::vector<BookStageResultBean> readBeanArray(const Json &, const char *);
template std::vector<TextbookEnglishBean> readBeanArray(const Json &, const char *);

Json buildStagePanelPayload(const std::vector<ReadBookStageResultBean> &readBookList)
{
    return Json{{"readBookList", writeBeanArray(readBookList)}};
}

std::vector<ReadBookStageResultBean> parseStagePanelPayload(const Json &payload)
{
    return readBeanArray<ReadBookStageResultBean>(payload, "readBookList");
}

Json buildUserHomePayload(const UserReadHomeResultBean &home)
{
    // Absent lists are written as empty ones, so both keys are present.
    return Json{{"userReadList", writeBeanArray(home.userReadList.value_or(std::vector<UserReadHomeItemBean>{}))},
                {"kindList", writeBeanArray(home.kindList.value_or(std::vector<ReadHomeKindBean>{}))}};
}

} // namespace movra::features::reading
