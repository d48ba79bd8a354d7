#pragma once

#include "vanto_handwriting_keyboard/src/recognition/handwriting_options.h"
#include "vanto_handwriting_keyboard/src/recognition/handwriting_recognition.h"

#include <optional>

namespace movra::handwriting {

class HandwritingHostChannel;

// Recognises through the handwriting host: keeps the model ready (one
// running download shared by its callers), recognises strokes of two or more
// points with a time limit, and normalises candidates to the letters a-z.
class MlKitHandwritingRecognition final : public HandwritingRecognition
{
public:
    static constexpr platform::Millis kCheckLimit{10'000};
    static constexpr platform::Millis kDownloadLimit{120'000};
    static constexpr platform::Millis kRecognitionLimit{10'000};
    static constexpr platform::Millis kDeleteLimit{10'000};

    explicit MlKitHandwritingRecognition(HandwritingOptions options = {});
    MlKitHandwritingRecognition(HandwritingOptions options, std::unique_ptr<HandwritingHostChannel> channel);
    ~MlKitHandwritingRecognition() override;

    QCoro::Task<bool> isModelDownloaded() override;
    QCoro::Task<bool> downloadModel() override;
    QCoro::Task<std::vector<HandwritingCandidate>> recognizeCandidates(HandwritingDrawing drawing) override;
    QCoro::Task<void> dispose() override;

    bool isModelReady() const;

    // Start-up: makes sure the model is there; never throws.
    static QCoro::Task<void> preloadModel();
    // Removes the downloaded model; true when handwriting is unsupported.
    static QCoro::Task<bool> deleteDownloadedModel();
    // Lower case, digits read as the letters they resemble, a-z only;
    // none when nothing is left.
    static std::optional<QString> normalizeText(const QString &text);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace movra::handwriting
