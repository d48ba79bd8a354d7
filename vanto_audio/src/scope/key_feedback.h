#pragma once

// The click sounds of the in-app keyboard, on players of their own (never
// an audio session), silent while the application is not resumed. Each
// sound gets its player on its first use; failures are dropped, so typing
// never waits for a sound.
//
//   KeyFeedback feedback;             // one per keyboard view
//   feedback.tap();                   // letter and space keys
//   feedback.deleteKey();             // the delete key
//   co_await feedback.dispose();      // with the view

#include "vanto_audio/src/scope/key_feedback_player.h"

#include <QObject>

#include <memory>

namespace movra::platform {
class AppLifecycle;
}

namespace movra::vanto_audio {

class KeyFeedback : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kTapAsset = "assets/mp3/keyboard/key_pressed.mp3";
    static constexpr const char *kDeleteAsset = "assets/mp3/keyboard/key_all_right.mp3";

    // `factory` defaults to the QSoundEffect player, `lifecycle` to the
    // process-wide AppLifecycle.
    explicit KeyFeedback(KeyFeedbackPlayer::Factory factory = {}, platform::AppLifecycle *lifecycle = nullptr,
                         QObject *parent = nullptr);
    ~KeyFeedback() override;

    Q_INVOKABLE void tap();
    Q_INVOKABLE void deleteKey();
    void didChangeAppLifecycleState(bool resumed);
    // Releases both players; a second call completes at once.
    QCoro::Task<void> dispose();

    bool isEnabled() const { return enabled_; }
    bool isDisposed() const { return disposed_; }
    bool hasTapPlayer() const { return tapPlayer_ != nullptr; }
    bool hasDeletePlayer() const { return deletePlayer_ != nullptr; }

private:
    void playOn(std::shared_ptr<KeyFeedbackPlayer> &slot, const char *asset);

    KeyFeedbackPlayer::Factory factory_;
    std::shared_ptr<KeyFeedbackPlayer> tapPlayer_;
    std::shared_ptr<KeyFeedbackPlayer> deletePlayer_;
    QMetaObject::Connection lifecycleConnection_;
    bool enabled_ = true;
    bool disposed_ = false;
};

} // namespace movra::vanto_audio
