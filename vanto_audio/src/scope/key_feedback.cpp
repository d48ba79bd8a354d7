/*
 * Plays the two keyboard sounds on separate players, each made by the factory on first use, and
 * only while the application is resumed. Leaving that state stops the players but keeps them for
 * later key presses. Disposal cuts the lifecycle connection and empties both slots before it waits
 * for the players to be released.
 */
#include "vanto_audio/src/scope/key_feedback.h"

#include "platform/async/run_and_report.h"
#include "platform/router/app_lifecycle.h"
#include "vanto_audio/src/scope/sound_effect_key_feedback_player.h"

#include <vector>

namespace movra::vanto_audio {

KeyFeedbackPlayer::~KeyFeedbackPlayer() = default;

KeyFeedback::KeyFeedback(KeyFeedbackPlayer::Factory factory, platform::AppLifecycle *lifecycle, QObject *parent)
    : QObject(parent), factory_(std::move(factory))
{
    if (!factory_)
        factory_ = [] { return std::make_unique<SoundEffectKeyFeedbackPlayer>(); };
    platform::AppLifecycle &observed = lifecycle ? *lifecycle : platform::AppLifecycle::instance();
    // The signal reports changes only, so the starting state is read here.
    enabled_ = observed.isResumed();
    lifecycleConnection_ = connect(&observed, &platform::AppLifecycle::resumedChanged, this,
                                   &KeyFeedback::didChangeAppLifecycleState);
}

KeyFeedback::~KeyFeedback()
{
    if (!disposed_)
        dispose();
}

void KeyFeedback::tap()
{
    playOn(tapPlayer_, kTapAsset);
}

void KeyFeedback::deleteKey()
{
    playOn(deletePlayer_, kDeleteAsset);
}

void KeyFeedback::playOn(std::shared_ptr<KeyFeedbackPlayer> &slot, const char *asset)
{
    if (!enabled_ || disposed_)
        return;
    try {
        if (!slot)
            slot = factory_();
    } catch (...) {
        // The slot stays empty, so the next key press tries the factory again.
        return;
    }
    // Every failure of a key sound is dropped, thrown at once or later.
    if (slot)
        platform::runAndReport([player = slot, path = QString::fromLatin1(asset)] { return player->play(path); });
}

void KeyFeedback::didChangeAppLifecycleState(bool resumed)
{
    enabled_ = resumed;
    if (resumed)
        return;
    for (const auto &player : {tapPlayer_, deletePlayer_})
        if (player)
            platform::runAndReport([player] { return player->stop(); });
}

QCoro::Task<void> KeyFeedback::dispose()
{
    if (disposed_)
        co_return;
    // Set before any wait, so a second call meanwhile returns at once and playOn() makes no new
    // player.
    disposed_ = true;
    disconnect(lifecycleConnection_);
    std::vector<std::shared_ptr<KeyFeedbackPlayer>> players;
    for (auto *slot : {&tapPlayer_, &deletePlayer_}) {
        if (*slot)
            players.push_back(std::move(*slot));
        slot->reset();
    }
    // Both releases are requested before the first wait, so one does not hold back the other. The
    // players vector keeps the objects alive until the end.
    std::vector<QCoro::Task<void>> running;
    for (const auto &player : players)
        running.push_back(platform::runAndReport([player] { return player->dispose(); }));
    for (auto &task : running)
        co_await std::move(task);
}

} // namespace movra::vanto_audio

#include "moc_key_feedback.cpp"
