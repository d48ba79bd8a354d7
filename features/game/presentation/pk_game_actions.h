#pragma once

// What every battle page does the same way: the quit confirmation (also the
// retry of a failed settlement) and the music button. A battle's page
// object owns one PkGameActions; it hands it the music it made and its quit
// operation, calls gameStarted() from its start step and shows musicOn.

#include "features/game/presentation/pk_background_music.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <memory>

namespace movra::features::game {

class PkQuitDialog
{
public:
    PkQuitDialog() = delete;

    // The confirmation popup with `message` and its defaults ("提示",
    // "关闭", "确定", a tap outside closes it). Only "确定" runs `confirm`,
    // awaited; anything else does nothing.
    static QCoro::Task<void> show(QString message, std::function<QCoro::Task<void>()> confirm);
};

class PkGameActions
{
public:
    struct Hooks
    {
        // Settles the battle as quit.
        std::function<QCoro::Task<void>()> quitPk;
        // After musicOn changed (the page's property signal).
        std::function<void()> changed;
    };

    // Word matching and listening ask "是否退出当前pk，对方直接获胜？", the team
    // battle "是否退出当前PK，退出会导致段位-1".
    PkGameActions(QString quitMessage, Hooks hooks);
    ~PkGameActions();
    PkGameActions(const PkGameActions &) = delete;
    PkGameActions &operator=(const PkGameActions &) = delete;

    void setMusic(std::shared_ptr<PkBackgroundMusic> music) { music_ = std::move(music); }
    const std::shared_ptr<PkBackgroundMusic> &music() const { return music_; }

    // The music flag starts on and is never stored.
    bool musicOn() const { return musicOn_; }
    bool isGameStarted() const { return gameStarted_; }

    // The page's start step (after the ready countdown): from now on the
    // music button works; the music starts when the flag is on.
    QCoro::Task<void> gameStarted();
    // The quit message; on "确定" the music stops before quitPk.
    QCoro::Task<void> confirmQuitPk();
    // Nothing before the game started; then flips the flag and starts or
    // pauses the music.
    QCoro::Task<void> toggleBackgroundMusic();

private:
    QString quitMessage_;
    Hooks hooks_;
    std::shared_ptr<PkBackgroundMusic> music_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool musicOn_ = true;
    bool gameStarted_ = false;
};

} // namespace movra::features::game
