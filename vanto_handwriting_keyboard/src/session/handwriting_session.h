#pragma once

#include "platform/async/clock.h"
#include "platform/async/request_gate.h"
#include "vanto_handwriting_keyboard/src/recognition/handwriting_options.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::handwriting {

class HandwritingController;
class HandwritingRecognition;

enum class HandwritingModelPhase { checking, downloading, ready, failed };

// One pad's model preparation and debounced recognition. Two gates: one for
// the model, one for recognition, so that touching the pad again drops an
// answer on its way without touching the model's state.
class HandwritingSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // HandwritingModelPhase as a number.
    Q_PROPERTY(int phase READ phaseValue NOTIFY changed)
    Q_PROPERTY(QObject *controller READ controllerObject CONSTANT)

public:
    using TextCallback = std::function<void(const QString &text)>;

    // The recogniser comes from createHandwritingRecognition unless given.
    explicit HandwritingSession(HandwritingOptions options = {},
                                std::shared_ptr<HandwritingRecognition> recognition = {}, QObject *parent = nullptr);
    ~HandwritingSession() override;

    HandwritingModelPhase phase() const { return phase_; }
    int phaseValue() const { return static_cast<int>(phase_); }
    HandwritingController *controller() const { return controller_; }
    const HandwritingOptions &options() const { return options_; }
    void setOptions(HandwritingOptions options) { options_ = std::move(options); }

    QCoro::Task<void> prepareModel();
    void scheduleRecognition(TextCallback callback);
    QCoro::Task<std::optional<QString>> recognize();
    void cancelRecognition();
    void resetInput();
    void dispose();
    bool isDisposed() const { return disposed_; }

    // For the pad: pen down cancels, pen up schedules (recognized carries
    // the text), prepare (re)starts the model preparation.
    QObject *controllerObject() const;
    Q_INVOKABLE void prepare();
    Q_INVOKABLE void penDown() { cancelRecognition(); }
    Q_INVOKABLE void penUp();
    Q_INVOKABLE void reset() { resetInput(); }

signals:
    void changed();
    void recognized(const QString &text);

private:
    void setPhase(HandwritingModelPhase phase);
    void stopDebounce();

    HandwritingOptions options_;
    HandwritingController *controller_;
    std::shared_ptr<HandwritingRecognition> recognition_;
    platform::RequestGate preparationGate_;
    platform::RequestGate recognitionGate_;
    HandwritingModelPhase phase_ = HandwritingModelPhase::checking;
    platform::Clock::TimerId debounceTimer_ = 0;
    bool disposed_ = false;
};

} // namespace movra::handwriting
