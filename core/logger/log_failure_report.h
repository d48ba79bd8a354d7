#pragma once

// A failure report for platform::runAndReport that writes the failure as
// an error line: AppLog::error(message, the failure).

#include "core/logger/app_log.h"
#include "platform/async/run_and_report.h"

#include <utility>

namespace movra::core {

inline platform::FailureReport logFailureAs(QString message)
{
    return [message = std::move(message)](std::exception_ptr failure) { AppLog::error(message, failure); };
}

} // namespace movra::core
