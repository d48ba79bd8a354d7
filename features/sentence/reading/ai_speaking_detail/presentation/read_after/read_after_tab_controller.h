#pragma once

// The read-after tab's controller, one per scene book id (gone with its last
// watcher): loads the book's sentences, restores the stored results and the
// word size, owns the card selection and keeps each sentence's latest
// recording and result. Only states its own operations publish are
// remembered for the save that disposal and every rebuild run, so a book
// opened and left saves nothing.

#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_score_store.h"

#include "shared/evaluation/voice_evaluation_bean.h"
#include "shared/selection/single_level_selection_controller.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::sentence::ai_speaking_detail {

struct ReadAfterTabState
{
    std::vector<SceneBookSentenceItemBean> sentences;
    // The word lit on the selected card while its meaning shows; -1 none.
    int activeWordIndex = -1;
    int wordSize = ReadAfterScoreStore::kDefaultWordSize;
    ReadAfterScoreMap scoreMap;
    bool operator==(const ReadAfterTabState &) const = default;
};

// The evaluation as a sentence's result: the four score texts as decimal
// integers (else -1), the path, and the evaluated words; no words keep those
// of `previous`.
ReadAfterScoreData readAfterResultOf(const shared::VoiceEvaluationBean &evaluation, const QString &path,
                                     const ReadAfterScoreData &previous);

class ReadAfterTabController : public platform::AsyncNotifier<ReadAfterTabState>
{
public:
    explicit ReadAfterTabController(qint64 bookId);
    ~ReadAfterTabController() override;

    QCoro::Task<ReadAfterTabState> build() override;

    shared::SingleLevelSelectionController *selection() const { return selection_.get(); }
    // A failure propagates.
    QCoro::Task<std::optional<shared::VoiceEvaluationBean>> evaluateRecording(QString path, QString text);
    // Without data (or an empty path) nothing changes.
    void rememberRecording(qint64 key, const QString &path);
    void saveEvaluation(qint64 key, const QString &path, const shared::VoiceEvaluationBean &evaluation);
    void showWord(int index);
    void clearActiveWord();
    // No range check; listeners hear only a new index.
    void changeSelect(int position) { selection_->select(position); }

private:
    // Publishes and remembers the results to save.
    void publish(ReadAfterTabState next);

    struct ToSave
    {
        qint64 bookId = 0;
        ReadAfterScoreMap results;
    };

    qint64 bookId_ = 0;
    // Shared with the save that the end of a build runs.
    std::shared_ptr<ToSave> toSave_ = std::make_shared<ToSave>();
    std::unique_ptr<shared::SingleLevelSelectionController> selection_;
};

inline const platform::AsyncNotifierProviderFamily<ReadAfterTabController, qint64> readAfterTabControllerProvider{
    {.autoDispose = true, .name = "sceneReadAfterTabControllerProvider"}};

} // namespace movra::features::sentence::ai_speaking_detail
