#pragma once

#include <QString>

#include <string>
#include <vector>

namespace movra::runner {

// Where the application lies and what its entry point receives. Paths are
// relative to the folder of the program itself, never to the working folder.
struct EngineProject
{
    // The folder beside the program that holds the application.
    QString dataFolder;
    // The application library, e.g. "data/libapp.so".
    QString applicationLibrary;
    // The entry point's name; empty for the default movra_app_main.
    std::string entryPointName;
    // The program's arguments without the program name, UTF-8.
    std::vector<std::string> entryPointArguments;

    // The project for the application in `dataFolder` beside the program.
    static EngineProject fromDataFolder(const QString &dataFolder, std::vector<std::string> arguments);

    // `relativePath` resolved against the folder that holds the program.
    static QString resolve(const QString &programFolder, const QString &relativePath);
};

} // namespace movra::runner
