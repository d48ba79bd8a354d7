#pragma once

// The long-lived services of the wordbook home, one per login: any change
// of the login triple (login, logout, account switch, new token) makes a
// new instance. A progress service replacing one of the same account takes
// over its pending ids, so a token change loses nothing.

#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/parental_control_sync_service.h"

#include "platform/state/provider.h"

#include <memory>

namespace movra::features::wordbook {

extern const platform::Provider<std::shared_ptr<LearningProgressService>> learningProgressServiceProvider;
extern const platform::Provider<std::shared_ptr<ParentalControlSyncService>> parentalControlSyncServiceProvider;

} // namespace movra::features::wordbook
