/*
 * Gives QML the accent as a string and picks a word's voice for it, turning QML values into the
 * optionals that the wordbook's own selectVoice takes.
 */
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "platform/state/engine_container.h"

#include "platform/state/container.h"

#include <QVariant>

namespace movra::features::wordbook {
namespace {

std::optional<QString> wordVoiceFromVariant(const QVariant &value)
{
    // QML's undefined arrives as an invalid variant and null as a null one; an empty string is
    // neither and stays a present value.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

WordAudioQml::WordAudioQml(QObject *parent) : QObject(parent) {}

QString WordAudioQml::audioType() const
{
    // Looked up at the first read, not in the constructor, and then kept, as the CONSTANT property
    // requires.
    if (!type_) {
        platform::Container *container = platform::EngineContainer::of(this);
        type_ = container ? container->read(wordAudioTypeControllerProvider) : storedWordAudioType();
    }
    return *type_ == WordAudioType::us ? QStringLiteral("us") : QStringLiteral("en");
}

QString WordAudioQml::selectVoice(const QString &type, const QVariant &british, const QVariant &american) const
{
    // Any string other than "us" counts as "en".
    const WordAudioType chosen = type == QLatin1String("us") ? WordAudioType::us : WordAudioType::en;
    return wordbook::selectVoice(chosen, wordVoiceFromVariant(british), wordVoiceFromVariant(american));
}

} // namespace movra::features::wordbook

#include "moc_word_audio_type.cpp"
