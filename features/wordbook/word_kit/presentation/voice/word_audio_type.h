#pragma once

// British or American recording, wherever a word has both. The choice is
// the stored "audio_type" (1: American), read once per application.

#include "platform/state/provider.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook {

enum class WordAudioType { en, us };

// The value of the chosen kind when present and not empty, else the other
// one when present, else empty text.
QString selectVoice(WordAudioType type, const std::optional<QString> &british,
                    const std::optional<QString> &american = std::nullopt);

// `us` when the stored integer is 1, `en` otherwise (also with nothing
// stored, another kind stored, or no preferences store yet).
WordAudioType storedWordAudioType();

inline const platform::Provider<WordAudioType> wordAudioTypeControllerProvider{
    [](platform::Ref &) { return storedWordAudioType(); }, {.name = "wordAudioTypeControllerProvider"}};

// QML's view: WordAudio.audioType ("en" or "us"), WordAudio.selectVoice(...).
// The type is the provider's in the container of the engine's wordbook views
// (the stored choice when the engine has none), read once.
class WordAudioQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WordAudio)
    QML_SINGLETON
    Q_PROPERTY(QString audioType READ audioType CONSTANT)

public:
    explicit WordAudioQml(QObject *parent = nullptr);

    QString audioType() const;
    // Undefined or null values count as absent.
    Q_INVOKABLE QString selectVoice(const QString &type, const QVariant &british,
                                    const QVariant &american = {}) const;

private:
    mutable std::optional<WordAudioType> type_;
};

} // namespace movra::features::wordbook
