#pragma once

// Joins the AI chat bar's logic to the recorder control: the bar's toggles
// reach the control, the bar's keep check becomes the control's, and the
// control's phase, accepted files, messages and interruptions reach the bar.
// It lives as long as both do; whichever goes first ends it.

#include "shared/widgets/ai_chat_bar_controller.h"

#include <QObject>
#include <QPointer>

namespace movra::shared {

class AppAudioRecorderController;

class AiChatRecorderLink final : public QObject, public AiChatRecorderPort
{
    Q_OBJECT

public:
    AiChatRecorderLink(AiChatBarController &bar, AppAudioRecorderController &recorder);
    ~AiChatRecorderLink() override;

    void toggle() override;
    void setKeepRecordingCheck(std::function<bool()> check) override;

private:
    void phaseChanged();

    QPointer<AiChatBarController> bar_;
    QPointer<AppAudioRecorderController> recorder_;
};

} // namespace movra::shared
