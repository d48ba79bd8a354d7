/*
 * Starts one initialisation on the first call and lets later callers await its shared result; the
 * coroutine behind it finishes without doing any work.
 */
#include "app/sdk_initializer.h"

#include "platform/state/ref.h"

namespace movra::app {

namespace {

QCoro::Task<void> initializeSdks(platform::Ref)
{
    co_return;
}

} // namespace

SdkInitializer &SdkInitializer::instance()
{
    static SdkInitializer initializer;
    return initializer;
}

QCoro::Task<void> SdkInitializer::initializeAll(const platform::Ref &ref)
{
    if (!future_.isValid())
        future_ = platform::SharedFuture<void>(initializeSdks(ref));
    co_await future_.get();
}

} // namespace movra::app
