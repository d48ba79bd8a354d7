/*
 * Describes the upload authorisation as one macro list of fields, used here for the struct and
 * again in the .cpp for its definitions, so a field is added or dropped in a single place.
 */
#pragma once

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::shared {

// A short-lived, server-signed upload authorisation of the object storage.
// Every value comes from the API server at run time; none is stored.
#define MOVRA_ALI_IMG_TOKEN_BEAN_FIELDS(F)                                                         \
    F(std::optional<QString>, accessid)                                                            \
    F(std::optional<QString>, callback)                                                            \
    F(std::optional<QString>, dir)                                                                 \
    F(std::optional<qint64>, expire)                                                               \
    F(std::optional<QString>, fileName)                                                            \
    F(std::optional<QString>, host)                                                                \
    F(std::optional<QString>, policy)                                                              \
    F(std::optional<QString>, showHost)                                                            \
    F(std::optional<QString>, signature)

// Optional fields let a missing value be told from an empty one: uploadToOss() throws without
// host, fileName or showHost, but sends empty text for a missing accessid, policy, signature or
// callback.
struct AliImgTokenBean
{
    MOVRA_BEAN(AliImgTokenBean, MOVRA_ALI_IMG_TOKEN_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(AliImgTokenBean);

} // namespace movra::shared
