#pragma once

#include "core/database/compressed_json_codec.h"
#include "platform/json/json.h"

namespace movra::core {

// A JSON object as it stands. Both directions throw nlohmann's type_error for
// any other JSON value.
class JsonMapCodec final : public CompressedJsonCodec<platform::Json>
{
public:
    platform::Json toJson(const platform::Json &value) const override;
    platform::Json fromJson(platform::Json json) const override;
};

} // namespace movra::core
