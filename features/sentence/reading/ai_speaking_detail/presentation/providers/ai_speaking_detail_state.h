#pragma once

// The scene book page's state (its tabs and the scene books of its kind)
// and the rules that build it.

#include "features/sentence/reading/ai_speaking_detail/presentation/widgets/reading_detail_tab.h"

#include "shared/models/scene_index_beans.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

// The tab ids.
namespace scene_tab {
inline constexpr int dialogue = 1;
inline constexpr int readAfter = 2;
inline constexpr int words = 3;
inline constexpr int aiChat = 4;
inline constexpr int pdfExport = 5;
} // namespace scene_tab

struct AiSpeakingDetailState
{
    int tabCurrentIndex = 0;
    std::vector<ReadingDetailTab> tabList;
    qint64 aiShow = 0;
    std::vector<shared::SceneBookInfoBean> catalogueList;
    bool isLoading = false;

    bool operator==(const AiSpeakingDetailState &) const = default;
};

// "对话", "跟读", "词汇", "导出", and "AI对话" only when aiShow is 2.
std::vector<ReadingDetailTab> sceneTabsFor(qint64 aiShow);

// The scene books of the kind at `kindIndex`; empty when the index or its
// kind has none, or the index is out of range.
std::vector<shared::SceneBookInfoBean> sceneCatalogueOf(const shared::SceneV2IndexBean &index, qint64 kindIndex);

// The book after the first one whose scene (0 when absent) is `sceneId`;
// none with fewer than two books, for the last one, or when no book has that
// scene.
std::optional<shared::SceneBookInfoBean> nextSceneChapter(const std::vector<shared::SceneBookInfoBean> &catalogue,
                                                          const QString &sceneId);

// A book id text as the integer the tabs take; 0 when it is not one.
qint64 sceneBookIdOf(const QString &bookId);

} // namespace movra::features::sentence::ai_speaking_detail
