#pragma once

// Readers of the server switches. Each awaits the loaded switches (the
// value of the switches controller, fetched again after every account
// change) and answers false on any failure: no network, envelope error,
// missing data.

#include "core/config/all_config_bean.h"
#include "core/config/all_config_repository.h"

#include <qcoro/qcorotask.h>

namespace movra::core {

// Loads the switches once: the data of the repository's envelope.
QCoro::Task<AllConfigBean> fetchAllConfig(AllConfigRepository &repository);

// True exactly when showWordWriting is "1".
QCoro::Task<bool> readShowWordWriting(QCoro::Task<AllConfigBean> switches);
// True exactly when showCustomizeKeyboard is "1".
QCoro::Task<bool> readCanUseCustomizeKeyboard(QCoro::Task<AllConfigBean> switches);

} // namespace movra::core
