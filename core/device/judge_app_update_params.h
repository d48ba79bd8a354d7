#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::core {

// The body of the server's version checks; all four keys are written, an
// absent brand as null.
#define MOVRA_JUDGE_APP_UPDATE_PARAMS_FIELDS(F)                                                    \
    F(QString, appVersionName)                                                                     \
    F(QString, appVersionCode)                                                                     \
    F(qint64, phoneType)                                                                           \
    F(std::optional<QString>, brand)

struct JudgeAppUpdateParams
{
    MOVRA_BEAN(JudgeAppUpdateParams, MOVRA_JUDGE_APP_UPDATE_PARAMS_FIELDS);
};

} // namespace movra::core
