#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::core {

// The server's answer to the version check; canUpdate 1 offers an update.
#define MOVRA_APP_UPDATE_BEAN_FIELDS(F)                                                            \
    F(std::optional<qint64>, canUpdate)                                                            \
    F(std::optional<qint64>, appSwitch)                                                            \
    F(std::optional<QString>, updateMsg)                                                           \
    F(std::optional<QString>, appLink)

struct AppUpdateBean
{
    MOVRA_BEAN(AppUpdateBean, MOVRA_APP_UPDATE_BEAN_FIELDS);
};

// What the update dialog shows: the offered update (none when nothing is
// offered), whether an installation runs, and the last installation error.
struct AppUpdateState
{
    std::optional<AppUpdateBean> update;
    bool installing = false;
    std::optional<QString> errorMessage;

    bool operator==(const AppUpdateState &) const = default;
};

} // namespace movra::core
