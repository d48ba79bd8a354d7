/*
 * Gives the package an asynchronous way to ask the handwriting host about models and recognition.
 * Callers work through the abstract class, so a recogniser can be handed another implementation in
 * place of the one over HandwritingHostApi. Arguments are taken by value because a coroutine may
 * suspend, and a reference could outlive the caller's string or strokes.
 */
#pragma once

#include "vanto_handwriting_keyboard/src/model/handwriting_point.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::handwriting {

// A declaration is enough here, since the header only holds a pointer to it.
class HandwritingHostApi;

// The package's view of the handwriting host. Every failure throws
// PlatformError.
class HandwritingHostChannel
{
public:
    virtual ~HandwritingHostChannel() = default;
    virtual QCoro::Task<bool> isSupported() = 0;
    virtual QCoro::Task<bool> isModelDownloaded(QString languageTag) = 0;
    virtual QCoro::Task<bool> downloadModel(QString languageTag) = 0;
    virtual QCoro::Task<bool> deleteModel(QString languageTag) = 0;
    virtual QCoro::Task<std::vector<HandwritingCandidate>> recognize(QString languageTag,
                                                                     HandwritingDrawing drawing) = 0;
    virtual QCoro::Task<void> closeRecognizer(QString languageTag) = 0;
};

// Over HandwritingHostApi: strokes become stroke records; candidates
// without text are skipped and a missing score counts as 0.
class PlatformHandwritingHostChannel final : public HandwritingHostChannel
{
public:
    PlatformHandwritingHostChannel();
    explicit PlatformHandwritingHostChannel(std::unique_ptr<HandwritingHostApi> api);
    // Defined out of line because unique_ptr needs the complete HandwritingHostApi to delete it;
    // defaulting it here would not compile wherever that type is only declared.
    ~PlatformHandwritingHostChannel() override;

    QCoro::Task<bool> isSupported() override;
    QCoro::Task<bool> isModelDownloaded(QString languageTag) override;
    QCoro::Task<bool> downloadModel(QString languageTag) override;
    QCoro::Task<bool> deleteModel(QString languageTag) override;
    QCoro::Task<std::vector<HandwritingCandidate>> recognize(QString languageTag, HandwritingDrawing drawing) override;
    QCoro::Task<void> closeRecognizer(QString languageTag) override;

private:
    std::unique_ptr<HandwritingHostApi> api_;
};

} // namespace movra::handwriting
