#pragma once

#include "core/database/blob_store.h"

#include <stdexcept>

namespace movra::features::account {

// Fails every removal, as a broken catalogue store would: the account-cache
// step of a login or sign-out throws.
class FailingBlobStore final : public core::BlobStore
{
public:
    QCoro::Task<std::optional<QByteArray>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QByteArray) override { co_return false; }
    QCoro::Task<void> remove(QString) override
    {
        throw std::runtime_error("blob store broken");
        co_return;
    }
};

} // namespace movra::features::account
