#pragma once

// The least form of a reply bean whose fields nobody reads yet: it keeps the
// reply object as it came and writes it back unchanged. Anything but an
// object fails the read. The owning feature replaces it with a bean of its
// own fields.
//
//   struct DisclaimerDataBean : KeptObjectBean<DisclaimerDataBean> {};

#include "platform/json/bean.h"

namespace movra::features::wordbook {

template <class Self>
struct KeptObjectBean
{
    platform::Json object = platform::Json::object();

    static Self fromJson(const platform::Json &json)
    {
        platform::bean_detail::requireObject(json);
        Self bean;
        bean.object = json;
        return bean;
    }
    platform::Json toJson() const { return object; }
    bool operator==(const KeptObjectBean &) const = default;
};

} // namespace movra::features::wordbook
