#pragma once

// The dialogue tab's state: the book's sentences with merged word timing,
// its top pictures and the translation-show mode; and the pure rules the
// controller runs over them (merge, pictures, nearest picture, the stored
// menu setting).

#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

// Stored as its position plus 1 ("coverIndex"): 1 none, 2 coverCn, 3 coverEn.
enum class TransShowMode { none, coverCn, coverEn };

int coverIndexOf(TransShowMode mode);

struct TopImageBean
{
    int imgIndex = 0;
    QString imgPath;
    bool operator==(const TopImageBean &) const = default;
};

struct ReadingTabState
{
    std::vector<SceneBookSentenceItemBean> sentences;
    std::vector<TopImageBean> topImages;
    QString defaultBookTopImage;
    TransShowMode transShow = TransShowMode::none;
    bool operator==(const ReadingTabState &) const = default;
};

// Every sentence with its words given their timing; other fields kept.
std::vector<SceneBookSentenceItemBean> mergeSceneSentences(std::vector<SceneBookSentenceItemBean> sentences);

// The first entry always has index 0 (the default picture when sentence 0
// has none); then every sentence with a picture. No sentences: none.
std::vector<TopImageBean> buildTopImages(const std::vector<SceneBookSentenceItemBean> &sentences,
                                         const QString &defaultPicture);

// The position of the picture with the greatest imgIndex not above
// `sentence` (the first of equals); -1 when none is.
int findNearestImageIndex(const std::vector<TopImageBean> &images, int sentence);

// The mode from the stored menu text; anything absent or broken is none.
TransShowMode transShowFromSetting(const std::optional<QString> &stored);

// The stored text with `keys` merged in; none when the stored text is not
// a JSON object (a JSON null counts as an empty one), so nothing is stored.
std::optional<QString> mergedMenuSetting(const std::optional<QString> &stored, const QJsonObject &keys);

// Reads the stored menu setting, merges `keys` into it and stores it back;
// false when nothing was stored.
bool saveMenuSetting(const QJsonObject &keys);

} // namespace movra::features::sentence::ai_speaking_detail
