/*
 * Writes a model request as JSON. The nested beans come from their field lists, while the request
 * itself is assembled by hand, so that "text" is left out when it is unset.
 */
#include "shared/ai/ark_request_params.h"

namespace movra::shared {

MOVRA_BEAN_DEFINE(ArkMessageParams, MOVRA_ARK_MESSAGE_PARAMS_FIELDS)
MOVRA_BEAN_DEFINE(ArkTextFormatParams, MOVRA_ARK_TEXT_FORMAT_PARAMS_FIELDS)
MOVRA_BEAN_DEFINE(ArkTextConfigParams, MOVRA_ARK_TEXT_CONFIG_PARAMS_FIELDS)

platform::Json ArkResponseParams::toJson() const
{
    platform::Json json = platform::Json::object();
    json["model"] = model.toStdString();
    json["input"] = platform::toJsonValue(input);
    json["stream"] = stream;
    json["store"] = false;
    if (text)
        json["text"] = text->toJson();
    return json;
}

} // namespace movra::shared
