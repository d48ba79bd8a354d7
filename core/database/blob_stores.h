#pragma once

#include "core/database/blob_store.h"

namespace movra::core {

// The application's one blob store.
class BlobStores
{
public:
    // The shared SqliteBlobStore, created on first use and kept for the life
    // of the process, unless a test put another store in its place.
    static BlobStore &instance();
    // Puts `store` in place of the shared one; nullptr restores it. The
    // caller keeps ownership (tests).
    static void setInstance(BlobStore *store);
};

} // namespace movra::core
