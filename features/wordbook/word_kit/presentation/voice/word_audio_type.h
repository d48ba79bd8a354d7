#pragma once

// The accent choice for the views; the choice itself is the wordbook data's.

#include "features/wordbook/data/stores/word_audio_type.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook {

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
