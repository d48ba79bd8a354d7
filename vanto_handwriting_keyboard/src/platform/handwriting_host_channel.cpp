/*
 * Adapts the host api to the package's own point, stroke and candidate types. Most calls are
 * forwarded as they are, and PlatformError passes through to the awaiting caller. Only recognize
 * converts data: the drawing into records before the call, the replies into candidates after it.
 */
#include "vanto_handwriting_keyboard/src/platform/handwriting_host_channel.h"

#include "vanto_handwriting_keyboard/src/platform/handwriting_host_api.h"

namespace movra::handwriting {

PlatformHandwritingHostChannel::PlatformHandwritingHostChannel()
    : PlatformHandwritingHostChannel(std::make_unique<HandwritingHostApi>())
{}

PlatformHandwritingHostChannel::PlatformHandwritingHostChannel(std::unique_ptr<HandwritingHostApi> api)
    : api_(std::move(api))
{}

// Defined in this file, where HandwritingHostApi is a complete type, because unique_ptr needs that
// to delete it.
PlatformHandwritingHostChannel::~PlatformHandwritingHostChannel() = default;

QCoro::Task<bool> PlatformHandwritingHostChannel::isSupported()
{
    co_return co_await api_->isSupported();
}

QCoro::Task<bool> PlatformHandwritingHostChannel::isModelDownloaded(QString languageTag)
{
    co_return co_await api_->isModelDownloaded(std::move(languageTag));
}

QCoro::Task<bool> PlatformHandwritingHostChannel::downloadModel(QString languageTag)
{
    co_return co_await api_->downloadModel(std::move(languageTag));
}

QCoro::Task<bool> PlatformHandwritingHostChannel::deleteModel(QString languageTag)
{
    co_return co_await api_->deleteModel(std::move(languageTag));
}

QCoro::Task<std::vector<HandwritingCandidate>> PlatformHandwritingHostChannel::recognize(QString languageTag,
                                                                                         HandwritingDrawing drawing)
{
    // One record per stroke in drawing order; a stroke without points still gives an empty record.
    QList<HandwritingStrokeDto> strokes;
    for (const HandwritingStroke &stroke : drawing) {
        HandwritingStrokeDto record;
        for (const HandwritingPoint &point : stroke)
            record.points.append({point.x, point.y, point.t});
        strokes.append(record);
    }
    // No context is passed, so the host sees a null in its place.
    const QList<HandwritingCandidateDto> replies
        = co_await api_->recognize(std::move(languageTag), std::move(strokes), std::nullopt);
    std::vector<HandwritingCandidate> candidates;
    for (const HandwritingCandidateDto &reply : replies) {
        // Replies without text are dropped, so the result can be shorter than the host's list,
        // though its order is kept; a missing score counts as 0.
        if (reply.text)
            candidates.push_back({*reply.text, reply.score.value_or(0)});
    }
    co_return candidates;
}

QCoro::Task<void> PlatformHandwritingHostChannel::closeRecognizer(QString languageTag)
{
    co_await api_->closeRecognizer(std::move(languageTag));
}

} // namespace movra::handwriting
