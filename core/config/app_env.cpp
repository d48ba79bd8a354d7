/*
 * Maps the environment to its text and back; matching is case-sensitive, so "Product" reads as
 * develop.
 */
#include "core/config/app_env.h"

namespace movra::core {

QString appEnvText(AppEnv env)
{
    return env == AppEnv::product ? QStringLiteral("product") : QStringLiteral("develop");
}

AppEnv appEnvFromValue(QStringView text)
{
    return text == u"product" ? AppEnv::product : AppEnv::develop;
}

} // namespace movra::core
