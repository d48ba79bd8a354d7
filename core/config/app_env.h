#pragma once

#include <QString>
#include <QStringView>

namespace movra::core {

// The build environment, fixed when the application library is built.
enum class AppEnv {
    develop,
    product,
};

// "develop" or "product".
QString appEnvText(AppEnv env);
// The environment whose text equals `text`; develop when none does.
AppEnv appEnvFromValue(QStringView text);

} // namespace movra::core
