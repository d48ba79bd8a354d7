#pragma once

// When marking a word as mastered asks again: for 15 days after the pupil
// confirmed with "15天内不再提示" ticked, it does not. The time is whole
// seconds since the epoch under "commandDialogPretime".

#include "platform/state/provider.h"

#include <memory>

namespace movra::features::wordbook {

class MasterConfirmStore
{
public:
    static constexpr qint64 kWindowSeconds = 1'296'000;

    // True while now minus the stored time (0 when absent) is below the
    // window. A stored time later than now (a clock set wrong) is outside.
    bool isWithin15Days() const;
    // Stores now; false (logged) when the write failed.
    bool remember() const;

    static const std::shared_ptr<const MasterConfirmStore> &instance();
};

inline const platform::Provider<std::shared_ptr<const MasterConfirmStore>> masterConfirmStoreProvider{
    [](platform::Ref &) { return MasterConfirmStore::instance(); }, {.name = "masterConfirmStoreProvider"}};

} // namespace movra::features::wordbook
