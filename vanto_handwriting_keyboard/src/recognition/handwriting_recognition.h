#pragma once

#include "vanto_handwriting_keyboard/src/model/handwriting_point.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::handwriting {

// A recogniser of one handwriting session.
class HandwritingRecognition
{
public:
    virtual ~HandwritingRecognition() = default;
    virtual QCoro::Task<bool> isModelDownloaded() = 0;
    // True when the model is present afterwards.
    virtual QCoro::Task<bool> downloadModel() = 0;
    // Best first.
    virtual QCoro::Task<std::vector<HandwritingCandidate>> recognizeCandidates(HandwritingDrawing drawing) = 0;
    virtual QCoro::Task<void> dispose() = 0;
};

// Where handwriting is unsupported: no model, no download, no candidates.
class UnsupportedHandwritingRecognition final : public HandwritingRecognition
{
public:
    QCoro::Task<bool> isModelDownloaded() override { co_return false; }
    QCoro::Task<bool> downloadModel() override { co_return false; }
    QCoro::Task<std::vector<HandwritingCandidate>> recognizeCandidates(HandwritingDrawing) override { co_return {}; }
    QCoro::Task<void> dispose() override { co_return; }
};

// A platform-backed recogniser while handwriting is supported, else the
// unsupported one.
std::shared_ptr<HandwritingRecognition> createHandwritingRecognition();

} // namespace movra::handwriting
