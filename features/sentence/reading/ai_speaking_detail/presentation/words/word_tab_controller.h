#pragma once

// The word tab's controller, one per scene book id (gone with its last
// watcher): loads the book's words and owns the selected card, whose range
// is the number of words (card 0 at creation).

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "shared/selection/single_level_selection_controller.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

struct WordTabState
{
    // In the server's order.
    std::vector<SceneBookWordItemBean> words;
    bool isLoading = true;
    bool operator==(const WordTabState &) const = default;
};

// The scene repository, as the word tab reads it.
inline const platform::Provider<std::shared_ptr<AiSpeakingDetailRepository>> wordTabRepositoryProvider{
    [](platform::Ref &ref) { return ref.watch(aiSpeakingDetailRepositoryProvider); },
    {.name = "wordTabRepositoryProvider"}};

class WordTabController : public platform::AsyncNotifier<WordTabState>
{
public:
    explicit WordTabController(qint64 bookId);
    ~WordTabController() override;

    // A failed request fails the load.
    QCoro::Task<WordTabState> build() override;

    shared::SingleLevelSelectionController *selection() const { return selection_.get(); }
    void select(int index) { selection_->select(index); }

private:
    qint64 bookId_ = 0;
    std::unique_ptr<shared::SingleLevelSelectionController> selection_;
};

inline const platform::AsyncNotifierProviderFamily<WordTabController, qint64> wordTabControllerProvider{
    {.autoDispose = true, .name = "wordTabControllerProvider"}};

} // namespace movra::features::sentence::ai_speaking_detail
