/*
 * Fills an EngineProject from a data folder, picking the library's file name by platform, and
 * turns relative paths into clean ones under the program's folder.
 */
#include "runner/engine_project.h"

#include <QDir>

namespace movra::runner {

EngineProject EngineProject::fromDataFolder(const QString &dataFolder, std::vector<std::string> arguments)
{
    EngineProject project;
    project.dataFolder = dataFolder;
#ifdef Q_OS_WIN
    project.applicationLibrary = dataFolder + QStringLiteral("/app.dll");
#else
    project.applicationLibrary = dataFolder + QStringLiteral("/libapp.so");
#endif
    project.entryPointArguments = std::move(arguments);
    return project;
}

QString EngineProject::resolve(const QString &programFolder, const QString &relativePath)
{
    // A relativePath that is already absolute is only cleaned, not joined to programFolder.
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(relativePath));
}

} // namespace movra::runner
