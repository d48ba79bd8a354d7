#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "vanto_audio/src/scope/key_feedback_player.h"

#include <memory>

namespace movra::vanto_audio {
class KeyFeedback;
}

namespace movra::shared {

// The key sounds of one keyboard view, for QML: tap() for letters, space
// and symbols, deleteKey() for delete. Released with the view.
class KeyboardKeyFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KeyboardKeyFeedback(QObject *parent = nullptr);
    ~KeyboardKeyFeedback() override;

    Q_INVOKABLE void tap();
    Q_INVOKABLE void deleteKey();

    // Tests: the players of keyboards made from now on; empty restores the
    // sound-effect player.
    static void setPlayerFactory(vanto_audio::KeyFeedbackPlayer::Factory factory);

private:
    std::unique_ptr<vanto_audio::KeyFeedback> feedback_;
};

} // namespace movra::shared
