/*
 * Hands out one process-wide blob store; while a replacement is set, asking for it does not
 * construct the SQLite store.
 */
#include "core/database/blob_stores.h"

#include "core/database/sqlite_blob_store.h"

namespace movra::core {

namespace {

BlobStore *replacement = nullptr;

} // namespace

BlobStore &BlobStores::instance()
{
    if (replacement)
        return *replacement;
    static SqliteBlobStore shared;
    return shared;
}

void BlobStores::setInstance(BlobStore *store)
{
    replacement = store;
}

} // namespace movra::core
