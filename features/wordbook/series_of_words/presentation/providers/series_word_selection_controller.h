#pragma once

// The word selection of a further article: loads the config, then the
// source's words; chooses words up to maxCheckNum, or the first ones at
// once; and sends the request for the article, one at a time. A word
// without an id (or with one not above 0) cannot be chosen. One instance
// per route record, disposed when no page watches it; a reply that comes
// after that is dropped.

#include "features/wordbook/series_of_words/presentation/providers/series_word_selection_state.h"

#include "router/wordbook_params.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

namespace movra::features::wordbook::series_of_words {

class SeriesWordSelectionController : public platform::AsyncNotifier<SeriesWordSelectionState>
{
public:
    static inline const QString kOverLimit = QStringLiteral("单词数量超过限制");
    static inline const QString kNoWords = QStringLiteral("请选择单词");
    static inline const QString kFailed = QStringLiteral("生成失败");

    explicit SeriesWordSelectionController(router::SeriesWordSelectionParams params);

    QCoro::Task<SeriesWordSelectionState> build() override;

    // Adds or removes the word at `index`; beyond maxCheckNum toasts
    // "单词数量超过限制". Out of range, without data or without an id: nothing.
    void selectWord(int index);
    // Off: the first selectionLimit() words' ids (repeats once) replace the
    // choice; on: nothing chosen. The mark flips.
    void handleCheckAll();
    // True when the server took the request. False while one is in flight
    // or without data (silently), with nothing chosen ("请选择单词"), above
    // maxArticleNum ("最大支持" n "个词"), and on any failure ("生成失败").
    QCoro::Task<bool> generate(qint64 wordLimit, qint64 theme);

    const router::SeriesWordSelectionParams &params() const { return params_; }

private:
    const SeriesWordSelectionState *loaded() const;
    void replace(SeriesWordSelectionState next);
    void setGenerating(bool generating);

    router::SeriesWordSelectionParams params_;
};

} // namespace movra::features::wordbook::series_of_words

template<>
struct std::hash<movra::router::SeriesWordSelectionParams>
{
    std::size_t operator()(const movra::router::SeriesWordSelectionParams &params) const noexcept;
};

namespace movra::features::wordbook::series_of_words {

inline const platform::AsyncNotifierProviderFamily<SeriesWordSelectionController, router::SeriesWordSelectionParams>
    seriesWordSelectionControllerProvider{{.autoDispose = true, .name = "seriesWordSelectionControllerProvider"}};

} // namespace movra::features::wordbook::series_of_words
