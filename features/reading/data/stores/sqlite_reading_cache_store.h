#pragma once

// ReadingCacheStore over the SQLite database "movra_reading_cache.db"
// (version 2, table reading_panel_cache) in the factory's databases folder,
// values gzip-compressed by a JSON object codec on a worker. The database
// is opened on the first operation and kept open; operations that start
// while it opens share that opening, and a failed opening is forgotten so
// that the next operation tries again. Opening a file of version 1 drops
// its table. Used from the UI thread.

#include "features/reading/data/stores/reading_cache_store.h"

#include "core/database/compressed_json_codec.h"
#include "core/database/database_factory.h"
#include "platform/state/provider.h"

#include <memory>

namespace movra::features::reading {

class SqliteReadingCacheStore final : public ReadingCacheStore
{
public:
    static constexpr const char *kFileName = "movra_reading_cache.db";
    static constexpr const char *kTable = "reading_panel_cache";
    static constexpr int kSchemaVersion = 2;

    using Codec = core::CompressedJsonCodec<platform::Json>;

    // The factory of DatabaseFactorySelector (resolved at the opening) and
    // the JSON object codec unless given; a given codec outlives the store's
    // operations.
    explicit SqliteReadingCacheStore(std::shared_ptr<core::DatabaseFactory> factory = nullptr,
                                     const Codec *codec = nullptr);
    ~SqliteReadingCacheStore() override;

    QCoro::Task<std::optional<platform::Json>> read(QString key, std::chrono::milliseconds ttl) override;
    QCoro::Task<void> write(QString key, platform::Json value, IsCurrent isCurrent) override;

private:
    struct State;
    // Shared with running operations, so that a late one never touches a
    // destroyed store.
    std::shared_ptr<State> state_;
};

// The application's one store and its one open database (not disposed).
inline const platform::Provider<std::shared_ptr<ReadingCacheStore>> readingCacheStoreProvider{
    [](platform::Ref &) { return std::shared_ptr<ReadingCacheStore>(std::make_shared<SqliteReadingCacheStore>()); },
    {.name = "readingCacheStoreProvider"}};

} // namespace movra::features::reading
