/*
 * Keeps one process-wide flag for whether handwriting can be used. The probe asks the host channel
 * and stores the answer, counting a failure as unsupported; until it finishes, readers see the
 * earlier value.
 */
#include "vanto_handwriting_keyboard/src/capabilities/handwriting_capabilities.h"

#include "vanto_handwriting_keyboard/src/logging/handwriting_log.h"
#include "vanto_handwriting_keyboard/src/platform/handwriting_host_channel.h"
#include "vanto_handwriting_keyboard/src/platform/platform_error.h"

namespace movra::handwriting {

namespace {
bool &handwritingSupportedFlag()
{
    static bool supported = false;
    return supported;
}
} // namespace

QCoro::Task<void> HandwritingCapabilities::initialize()
{
    bool supported = false;
    try {
        PlatformHandwritingHostChannel channel;
        supported = co_await channel.isSupported();
        HandwritingLog::write(QString::fromUtf8("平台手写能力探测结果：supported=%1").arg(supported ? "true" : "false"));
    } catch (const PlatformError &error) {
        // The code HandwritingHostApi throws when no reply came back; other platform errors end in
        // the same false without this log line.
        if (error.code() == QString::fromUtf8("channel-error"))
            HandwritingLog::write(QString::fromUtf8("当前平台未实现手写识别（OHOS 预留接口），手写入口将不可用"));
        supported = false;
    } catch (...) {
        supported = false;
    }
    // Stored only after the await, so a later probe replaces the earlier answer.
    handwritingSupportedFlag() = supported;
    co_return;
}

bool HandwritingCapabilities::isSupported()
{
    return handwritingSupportedFlag();
}

void HandwritingCapabilities::setSupportedForTesting(bool supported)
{
    handwritingSupportedFlag() = supported;
}

} // namespace movra::handwriting
