/*
 * Holds the page's rules as free functions without shared state: which tabs exist, which books a
 * kind has, which book follows a scene, and how an id text is read.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/providers/ai_speaking_detail_state.h"

#include "core/config/judge_show_ai_service.h"

namespace movra::features::sentence::ai_speaking_detail {

std::vector<ReadingDetailTab> sceneTabsFor(qint64 aiShow)
{
    std::vector<ReadingDetailTab> tabs{{scene_tab::dialogue, QStringLiteral("对话")},
                                       {scene_tab::readAfter, QStringLiteral("跟读")},
                                       {scene_tab::words, QStringLiteral("词汇")},
                                       {scene_tab::pdfExport, QStringLiteral("导出")}};
    // Appended last although its id is 4, so ids run 1, 2, 3, 5, 4 and a tab's position is not its
    // id: position 3 is the export tab, id 5.
    if (aiShow == core::JudgeShowAiService::kShowAi)
        tabs.push_back({scene_tab::aiChat, QStringLiteral("AI对话")});
    return tabs;
}

std::vector<shared::SceneBookInfoBean> sceneCatalogueOf(const shared::SceneV2IndexBean &index, qint64 kindIndex)
{
    if (!index.sceneKindV2PojoList || kindIndex < 0)
        return {};
    const auto &kinds = *index.sceneKindV2PojoList;
    // Compared as signed numbers after negatives are gone; with 3 kinds, index 2 is the last one
    // accepted.
    if (kindIndex >= static_cast<qint64>(kinds.size()))
        return {};
    return kinds[static_cast<size_t>(kindIndex)].sceneBookInfoList.value_or(std::vector<shared::SceneBookInfoBean>{});
}

std::optional<shared::SceneBookInfoBean> nextSceneChapter(const std::vector<shared::SceneBookInfoBean> &catalogue,
                                                          const QString &sceneId)
{
    if (catalogue.size() < 2)
        return std::nullopt;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // Compares texts, so "07" does not match scene 7. The first match decides: for scenes 7,
        // 9, 9, 12, asking for "9" gives the second 9.
        if (QString::number(catalogue[i].sceneId.value_or(0)) != sceneId)
            continue;
        if (i + 1 < catalogue.size())
            return catalogue[i + 1];
        return std::nullopt;
    }
    return std::nullopt;
}

qint64 sceneBookIdOf(const QString &bookId)
{
    bool ok = false;
    const qint64 value = bookId.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace movra::features::sentence::ai_speaking_detail
