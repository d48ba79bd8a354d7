#pragma once

// The follow-reading page's data: the text's pages with their sentences
// (each page fetched when first selected, one fetch per page at a time, a
// reply merged into the state as it is by then), the current page and
// sentence, the cover mode, the tapped word and the scores of this visit,
// which live only here. Every operation but the evaluation does nothing
// while there is no data. One instance per route's parameters, disposed
// when no page watches it.

#include "features/sentence/presentation/lecture_text_follow_details_loader.h"

#include "router/sentence_params.h"
#include "shared/evaluation/voice_evaluation_bean.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::sentence {

class TextbookRepository;

// The stars of a score: score × 5 ÷ 100 to one decimal, halves upward on
// the exact decimal value (85 gives 4.3, 87 gives 4.4).
double followStarRate(qint64 score);

class LectureTextFollowDetailsController : public platform::AsyncNotifier<LectureTextFollowDetailsState>
{
public:
    static inline const QString kLoadSentencesFailed = QStringLiteral("[loadSentences] 页码句子加载失败: ");
    static inline const QString kEvaluationFailed = QStringLiteral("[evaluateSentenceAudio] 评分失败: ");

    explicit LectureTextFollowDetailsController(router::LectureTextFollowDetailsParams params);

    QCoro::Task<LectureTextFollowDetailsState> build() override;

    // Selects a page and fetches its sentences when it has none and none
    // are on their way; a failed fetch marks the page failed.
    QCoro::Task<void> changeTab(int index);
    // The failed page's sentences again.
    QCoro::Task<void> retryPage(int index);
    void sentenceChange(int index);
    void showChineseChange(int eyeType);
    void textShow(int wordIndex);
    void wordModalCancel();
    void rememberRecording(const QString &path, int pageIndex, int sentenceIndex);
    // The score, stars, partial scores, the evaluation's words (the old
    // ones when it has none) and the recording into that sentence.
    void saveEvaluation(const QString &path, int pageIndex, const shared::VoiceEvaluationBean &result,
                        int sentenceIndex);
    // The read-after session's evaluation; fails as the request does.
    QCoro::Task<std::optional<shared::VoiceEvaluationBean>> evaluateRecording(QString recordedPath,
                                                                              QString sentenceText);

    const router::LectureTextFollowDetailsParams &params() const { return params_; }

private:
    std::optional<LectureTextFollowDetailsState> currentValue() const;
    void publish(LectureTextFollowDetailsState state);
    QCoro::Task<void> fetchPage(int index);
    shared::UnitSentenceInfoBean *sentenceAt(LectureTextFollowDetailsState &state, int pageIndex,
                                             int sentenceIndex) const;

    router::LectureTextFollowDetailsParams params_;
    std::shared_ptr<TextbookRepository> repository_;
    std::shared_ptr<LectureTextFollowDetailsLoader> loader_;
    quint64 generation_ = 0;
};

} // namespace movra::features::sentence

template<>
struct std::hash<movra::router::LectureTextFollowDetailsParams>
{
    std::size_t operator()(const movra::router::LectureTextFollowDetailsParams &params) const noexcept;
};

namespace movra::features::sentence {

inline const platform::AsyncNotifierProviderFamily<LectureTextFollowDetailsController,
                                                   router::LectureTextFollowDetailsParams>
    lectureTextFollowDetailsControllerProvider{
        {.autoDispose = true, .name = "lectureTextFollowDetailsControllerProvider"}};

} // namespace movra::features::sentence
