#pragma once

#include "core/database/blob_store.h"
#include "core/database/database.h"
#include "core/database/database_factory.h"

#include <memory>

namespace movra::core {

// BlobStore over the SQLite database "movra_blob_store.db" (table kv_store)
// in the factory's databases folder. The database is opened on the first
// operation and kept open; operations that start while it opens share that
// opening, and a failed opening is forgotten so that the next operation tries
// again. Used from the UI thread.
class SqliteBlobStore final : public BlobStore
{
public:
    static constexpr const char *kFileName = "movra_blob_store.db";
    static constexpr int kSchemaVersion = 1;

    // Uses the factory of DatabaseFactorySelector, resolved at the opening.
    SqliteBlobStore();
    explicit SqliteBlobStore(std::shared_ptr<DatabaseFactory> factory);
    ~SqliteBlobStore() override;

    QCoro::Task<std::optional<QByteArray>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QByteArray bytes) override;
    QCoro::Task<void> remove(QString key) override;

private:
    struct State;
    // Shared with running operations, so that a late one never touches a
    // destroyed store.
    std::shared_ptr<State> state_;
};

} // namespace movra::core
