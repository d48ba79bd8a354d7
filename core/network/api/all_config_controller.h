#pragma once

// The server switches of the current account. Every reader reads them
// through allConfigControllerProvider, so one request serves them all: it
// is fetched on first use and again after every login, logout and account
// switch (it watches currentAccountProvider), and kept otherwise. A failed
// load is retried by the scope's policy and then stands until the account
// changes; the readers answer false meanwhile.

#include "core/config/all_config_bean.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

namespace movra::core {

// The data of "bookV2/getAllConfigData" (allConfigRepositoryProvider).
extern const platform::FutureProvider<AllConfigBean> allConfigControllerProvider;

// True exactly when showWordWriting is "1"; false on any failure (no
// network, envelope error, missing data).
QCoro::Task<bool> readShowWordWriting(platform::Ref ref);
// True exactly when showCustomizeKeyboard is "1"; false on any failure.
QCoro::Task<bool> readCanUseCustomizeKeyboard(platform::Ref ref);

} // namespace movra::core
