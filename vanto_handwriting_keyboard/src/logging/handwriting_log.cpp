/*
 * Passes diagnostic lines to one process-wide sink and drops them while it is empty.
 */
#include "vanto_handwriting_keyboard/src/logging/handwriting_log.h"

namespace movra::handwriting {

namespace {
HandwritingLog::Sink &handwritingLogSink()
{
    static HandwritingLog::Sink sink;
    return sink;
}
} // namespace

void HandwritingLog::write(const QString &line)
{
    // Calling an empty std::function would throw.
    if (const auto &sink = handwritingLogSink())
        sink(line);
}

void HandwritingLog::setSink(Sink sink)
{
    handwritingLogSink() = std::move(sink);
}

} // namespace movra::handwriting
