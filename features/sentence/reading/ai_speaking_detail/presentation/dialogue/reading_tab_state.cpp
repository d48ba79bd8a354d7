/*
 * Turns a book's sentences and the stored menu text into what the dialogue tab shows, and writes
 * menu changes back. Sentences pass through the word merge, then give a picture list, and the
 * nearest-picture search reads that list by sentence position. The cover mode is read leniently,
 * with a fallback to none, while writing is strict and gives up on text it cannot parse, so other
 * stored keys are not overwritten. Nothing is kept here between calls; only the save touches
 * storage.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_state.h"

#include "features/sentence/data/stores/sentence_setting_storage.h"

#include "shared/models/sentence_word_merge.h"

#include <QJsonDocument>

#include <cmath>

namespace movra::features::sentence::ai_speaking_detail {

// The enumerator order is part of the stored format: coverEn is at position 2 and is stored as 3,
// the number transShowFromSetting maps back. Reordering the enum would change the meaning of saved
// settings.
int coverIndexOf(TransShowMode mode)
{
    return static_cast<int>(mode) + 1;
}

std::vector<SceneBookSentenceItemBean> mergeSceneSentences(std::vector<SceneBookSentenceItemBean> sentences)
{
    for (SceneBookSentenceItemBean &sentence : sentences) {
        // A missing timing or word list enters the merge as an empty one.
        sentence.wordList = shared::mergeWordsTimeData(
            sentence.sentenceWordsTimeData.value_or(std::vector<shared::SentenceVoiceBean>{}),
            sentence.wordList.value_or(std::vector<shared::SentenceTextWordBean>{}));
    }
    return sentences;
}

std::vector<TopImageBean> buildTopImages(const std::vector<SceneBookSentenceItemBean> &sentences,
                                         const QString &defaultPicture)
{
    std::vector<TopImageBean> images;
    for (int i = 0; i < static_cast<int>(sentences.size()); ++i) {
        const QString address = sentences[i].imgUrl.value_or(QString());
        // With pictures only on sentence 2, the result is {0, default} and {2, its picture}, so
        // sentences 0 and 1 still find an entry.
        if (!address.isEmpty())
            images.push_back({i, address});
        else if (i == 0)
            images.push_back({0, defaultPicture});
    }
    return images;
}

int findNearestImageIndex(const std::vector<TopImageBean> &images, int sentence)
{
    int nearest = -1;
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        const int at = images[i].imgIndex;
        // The list need not be sorted. For entries at 0, 2 and 5 and sentence 4, position 1
        // replaces position 0 and the entry at 5 is passed over, giving 1.
        if (at <= sentence && (nearest < 0 || at > images[nearest].imgIndex))
            nearest = i;
    }
    return nearest;
}

namespace {

// An empty object means there is nothing to keep; no value means the text is unusable and must not
// be replaced.
std::optional<QJsonObject> storedObject(const std::optional<QString> &stored)
{
    // QJsonDocument holds only an object or an array at its top, so a bare null is caught before
    // parsing.
    if (!stored || stored->isEmpty() || stored->trimmed() == QLatin1String("null"))
        return QJsonObject{};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isNull())
        return QJsonObject{};
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

TransShowMode transShowFromSetting(const std::optional<QString> &stored)
{
    if (!stored || stored->isEmpty())
        return TransShowMode::none;
    const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8());
    if (!document.isObject())
        return TransShowMode::none;
    const QJsonValue cover = document.object().value(QStringLiteral("coverIndex"));
    // A number in quotes is refused, and so are non-finite values, whose cast to an integer is
    // undefined. A fraction is cut: 2.9 selects coverCn.
    if (!cover.isDouble() || !std::isfinite(cover.toDouble()))
        return TransShowMode::none;
    switch (static_cast<long long>(std::trunc(cover.toDouble()))) {
    case 2:
        return TransShowMode::coverCn;
    case 3:
        return TransShowMode::coverEn;
    default:
        return TransShowMode::none;
    }
}

std::optional<QString> mergedMenuSetting(const std::optional<QString> &stored, const QJsonObject &keys)
{
    std::optional<QJsonObject> object = storedObject(stored);
    if (!object)
        return std::nullopt;
    // A key already stored is replaced and the rest stay: {"a":1,"coverIndex":1} with coverIndex 3
    // becomes {"a":1,"coverIndex":3}.
    for (auto it = keys.begin(); it != keys.end(); ++it)
        object->insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(*object).toJson(QJsonDocument::Compact));
}

bool saveMenuSetting(const QJsonObject &keys)
{
    // An exception from reading, merging or writing ends as false, the same answer as for unusable
    // stored text.
    try {
        const std::optional<QString> merged = mergedMenuSetting(SentenceSettingStorage::menuSetting(), keys);
        return merged && SentenceSettingStorage::setMenuSetting(*merged);
    } catch (...) {
        return false;
    }
}

} // namespace movra::features::sentence::ai_speaking_detail
