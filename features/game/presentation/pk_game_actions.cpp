/*
 * Ties a battle's quit confirmation and music button to one shared music object. The coroutines
 * hold their own copy of the music while awaiting it, and the quit path watches alive_, since the
 * page may go away while the dialog is open.
 */
#include "features/game/presentation/pk_game_actions.h"

#include "shared/widgets/confirm_popup_dialog.h"

namespace movra::features::game {

// Taken by value, so the coroutine frame owns `confirm` and its captures until it has finished.
QCoro::Task<void> PkQuitDialog::show(QString message, std::function<QCoro::Task<void>()> confirm)
{
    const std::optional<bool> answer = co_await shared::ConfirmPopupDialog::show(QString(), std::move(message));
    if (answer.value_or(false) && confirm)
        co_await confirm();
}

PkGameActions::PkGameActions(QString quitMessage, Hooks hooks)
    : quitMessage_(std::move(quitMessage)), hooks_(std::move(hooks))
{}

PkGameActions::~PkGameActions()
{
    *alive_ = false;
}

QCoro::Task<void> PkGameActions::gameStarted()
{
    gameStarted_ = true;
    if (musicOn_ && music_) {
        auto music = music_;
        co_await music->start();
    }
}

QCoro::Task<void> PkGameActions::confirmQuitPk()
{
    std::weak_ptr<bool> alive = alive_;
    co_await PkQuitDialog::show(quitMessage_, [this, alive]() -> QCoro::Task<void> {
        if (alive.expired())
            co_return;
        if (auto music = music_)
            co_await music->stop();
        // Checked again, because the object can be destroyed while the music stops.
        if (alive.expired() || !hooks_.quitPk)
            co_return;
        // Copied into the frame, as quitting may destroy this object together with hooks_.
        auto quit = hooks_.quitPk;
        co_await quit();
    });
}

QCoro::Task<void> PkGameActions::toggleBackgroundMusic()
{
    if (!gameStarted_)
        co_return;
    // Flipped and reported before the music call, so the button does not wait for loading.
    musicOn_ = !musicOn_;
    if (hooks_.changed)
        hooks_.changed();
    auto music = music_;
    if (!music)
        co_return;
    if (musicOn_)
        co_await music->start();
    else
        co_await music->pause();
}

} // namespace movra::features::game
