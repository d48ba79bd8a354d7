#pragma once

#include "core/database/database_factory.h"

#include <QString>

#include <memory>

namespace movra::core {

// Prepares SQLite at start-up and hands out the one database factory of the
// application. Used from the UI thread.
class DatabaseFactorySelector
{
public:
    // Checks that SQLite works by opening and closing an in-memory database
    // (throws DatabaseError otherwise) and sets up the factory over the
    // user's application data folder, created when missing.
    static void initialize();
    // The same over another databases folder (tests).
    static void initialize(const QString &databasesPath);

    // The factory; throws std::logic_error before initialize().
    static std::shared_ptr<DatabaseFactory> resolve();

    // Forgets the factory (tests).
    static void reset();
};

} // namespace movra::core
