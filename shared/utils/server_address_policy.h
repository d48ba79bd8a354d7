#pragma once

// The server-address rule lives in core (core/outside_address), below the
// packages, so that audio, pictures and video share it.

#include "core/outside_address/outside_address_rule.h"

namespace movra::shared {

using core::buildAllowsLoopbackHttp;
using core::isAllowedServerAddress;

} // namespace movra::shared
