/*
 * Answers whether the process counts as a develop build, from the app config unless an override is
 * stored, through one object shared by C++ and QML.
 */
#include "shared/widgets/app_build.h"

#include "core/config/app_config.h"

#include <QJSEngine>

namespace movra::shared {

AppBuild &AppBuild::instance()
{
    static AppBuild build;
    return build;
}

AppBuild *AppBuild::create(QQmlEngine *, QJSEngine *)
{
    AppBuild *build = &instance();
    // Without this the QML engine may take ownership and try to delete a function static.
    QJSEngine::setObjectOwnership(build, QJSEngine::CppOwnership);
    return build;
}

bool AppBuild::develop() const
{
    return override_.value_or(!core::AppConfig::isProduction());
}

void AppBuild::setDevelopForTests(std::optional<bool> develop)
{
    const bool before = this->develop();
    override_ = develop;
    // Compares effective answers, so an override equal to the config's answer emits nothing.
    if (this->develop() != before)
        emit developChanged();
}

} // namespace movra::shared

#include "moc_app_build.cpp"
