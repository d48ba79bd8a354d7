/*
 * Keeps one process-wide runtime behind a shared pointer that starts with the do-nothing base
 * object and can be swapped.
 */
#include "app/services/app_audio_runtime.h"

namespace movra::app {

namespace {

std::shared_ptr<AppAudioRuntime> &current()
{
    static std::shared_ptr<AppAudioRuntime> runtime = std::make_shared<AppAudioRuntime>();
    return runtime;
}

} // namespace

AppAudioRuntime::~AppAudioRuntime() = default;

QCoro::Task<void> AppAudioRuntime::initialize()
{
    co_return;
}

AppAudioRuntime &AppAudioRuntime::instance()
{
    return *current();
}

void AppAudioRuntime::setInstance(std::shared_ptr<AppAudioRuntime> runtime)
{
    // Never leaves the pointer null, because instance() dereferences it unchecked.
    current() = runtime ? std::move(runtime) : std::make_shared<AppAudioRuntime>();
}

} // namespace movra::app
