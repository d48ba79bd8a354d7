#pragma once

// The article detail: loads the article with the writing config, follows a
// generation with the polling while the status is 0, and keeps the selected
// sentence (not reset by a refresh), the display settings and the practice
// question on screen, with the 800 ms advance after a right answer. One
// instance per route record, disposed when no page watches it; disposal
// stops the polling and the advance.

#include "features/wordbook/series_of_words/presentation/providers/generation_polling.h"
#include "features/wordbook/series_of_words/data/series_detail_loader.h"
#include "features/wordbook/series_of_words/presentation/providers/series_detail_state.h"

#include "router/wordbook_params.h"
#include "shared/models/course_test_article_type.h"
#include "shared/selection/single_level_selection_controller.h"

#include "platform/async/clock.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook::series_of_words {

// The route's article kind as the wire's; none when the opener did not say.
std::optional<shared::CourseTestArticleType> articleTypeOf(const router::SeriesDetailParams &params);

class SeriesDetailController : public platform::AsyncNotifier<SeriesDetailState>
{
public:
    static constexpr platform::Millis kAdvanceDelay{800};

    explicit SeriesDetailController(router::SeriesDetailParams params);
    ~SeriesDetailController() override;

    QCoro::Task<SeriesDetailState> build() override;
    // Reloads keeping the display settings; a failure shows "加载失败，请重试".
    QCoro::Task<void> refresh();

    bool selectItem(int index);
    bool next();
    bool previous();
    bool ensureSelection();
    bool transChange(int mode);
    bool speedChange();
    // Selects a sentence first (0 when none), then sets the speed index.
    bool selectTypeChange(int speedIndex);
    void dismissSpeedSelect();
    void toggleSetting();
    // The previous and next question, wrapping around.
    void swiperLeft();
    void swiperRight();
    void swiperChange(int index);
    // 1 (a right answer) moves to the next question 800 ms later, without
    // wrapping; a new right answer restarts the wait.
    void registerCheckResult(int result);

    shared::SingleLevelSelectionController &sentenceSelection() { return selection_; }
    const router::SeriesDetailParams &params() const { return params_; }

private:
    std::optional<SeriesDetailState> currentValue() const;
    void assign(SeriesDetailState next);
    GenerationPolling::Hooks pollingHooks();
    bool onWriting();
    bool onWritten(const WordWritingArticleBean &reply);
    void moveQuestion(bool left);
    void cancelAdvance();
    void onAdvance();

    router::SeriesDetailParams params_;
    std::shared_ptr<SeriesDetailLoader> loader_;
    shared::SingleLevelSelectionController selection_;
    GenerationPolling polling_;
    platform::Clock *advanceClock_ = nullptr;
    platform::Clock::TimerId advanceTimer_ = 0;
};

} // namespace movra::features::wordbook::series_of_words

template<>
struct std::hash<movra::router::SeriesDetailParams>
{
    std::size_t operator()(const movra::router::SeriesDetailParams &params) const noexcept;
};

namespace movra::features::wordbook::series_of_words {

inline const platform::AsyncNotifierProviderFamily<SeriesDetailController, router::SeriesDetailParams>
    seriesDetailControllerProvider{{.autoDispose = true, .name = "seriesDetailControllerProvider"}};

} // namespace movra::features::wordbook::series_of_words
