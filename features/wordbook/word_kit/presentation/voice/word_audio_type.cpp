#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "platform/state/engine_container.h"

#include "platform/state/container.h"

#include <QVariant>

#include <stdexcept>

namespace movra::features::wordbook {
namespace {

bool wordVoicePresent(const std::optional<QString> &value) { return value && !value->isEmpty(); }

std::optional<QString> wordVoiceFromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

QString selectVoice(WordAudioType type, const std::optional<QString> &british, const std::optional<QString> &american)
{
    const auto &preferred = type == WordAudioType::us ? american : british;
    const auto &other = type == WordAudioType::us ? british : american;
    if (wordVoicePresent(preferred))
        return *preferred;
    return other.value_or(QString());
}

WordAudioType storedWordAudioType()
{
    try {
        return WordbookStudyStorage::audioType() == 1 ? WordAudioType::us : WordAudioType::en;
    } catch (const std::logic_error &) {
        // No store yet, or another kind under the key.
        return WordAudioType::en;
    }
}

WordAudioQml::WordAudioQml(QObject *parent) : QObject(parent) {}

QString WordAudioQml::audioType() const
{
    if (!type_) {
        platform::Container *container = platform::EngineContainer::of(this);
        type_ = container ? container->read(wordAudioTypeControllerProvider) : storedWordAudioType();
    }
    return *type_ == WordAudioType::us ? QStringLiteral("us") : QStringLiteral("en");
}

QString WordAudioQml::selectVoice(const QString &type, const QVariant &british, const QVariant &american) const
{
    const WordAudioType chosen = type == QLatin1String("us") ? WordAudioType::us : WordAudioType::en;
    return wordbook::selectVoice(chosen, wordVoiceFromVariant(british), wordVoiceFromVariant(american));
}

} // namespace movra::features::wordbook

#include "moc_word_audio_type.cpp"
