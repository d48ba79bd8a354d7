#pragma once

// The article home of one word source: loads the config and the status of
// the source's article (and its words when there is none, or when the page
// was opened to write a new one), keeps the ids chosen, orders an article
// and follows it with the polling until the server wrote it. One instance
// per SeriesListParams, disposed when no page watches it; disposal stops
// the polling.

#include "features/wordbook/series_of_words/data/series_of_words_home_loader.h"
#include "features/wordbook/series_of_words/presentation/providers/generation_polling.h"
#include "features/wordbook/series_of_words/presentation/providers/series_of_words_home_state.h"

#include "router/wordbook_params.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook::series_of_words {

class SeriesOfWordsHomeController : public platform::AsyncNotifier<SeriesOfWordsHomeState>
{
public:
    static inline const QString kRefreshFailed = QStringLiteral("加载失败，请重试");

    explicit SeriesOfWordsHomeController(router::SeriesListParams params);

    QCoro::Task<SeriesOfWordsHomeState> build() override;
    // Reloads keeping the choice, the mark and `generating` as they are when
    // it ends; a failure puts "加载失败，请重试" over the content.
    QCoro::Task<void> refresh();

    // Adds or takes back the word at `index`; false out of range, without
    // data, or when maxCheckNum ids are chosen already. A word without an
    // id changes nothing.
    bool selectWord(int index);
    // Off: the first selectionLimit() words' ids (repeats once) replace the
    // choice; on: nothing chosen. Nothing without words.
    void handleCheckAll();
    // Orders the article ("createWordsWriting"), one at a time; on success
    // the status is 0 and the polling runs. False when refused or on any
    // failure, without a message.
    QCoro::Task<bool> confirmGenerate(qint64 wordLimit, qint64 theme);

    const router::SeriesListParams &params() const { return params_; }
    const GenerationPolling &polling() const { return polling_; }

private:
    std::optional<SeriesOfWordsHomeState> currentValue() const;
    void assign(SeriesOfWordsHomeState next);
    GenerationPolling::Hooks pollingHooks();
    QCoro::Task<bool> onChoosing();
    bool onWritten(const WordWritingArticleBean &reply);
    bool onWriting(const WordWritingArticleBean &reply);
    std::shared_ptr<SeriesOfWordsHomeLoader> loader();

    router::SeriesListParams params_;
    std::shared_ptr<SeriesOfWordsHomeLoader> loader_;
    GenerationPolling polling_;
};

} // namespace movra::features::wordbook::series_of_words

template<>
struct std::hash<movra::router::SeriesListParams>
{
    std::size_t operator()(const movra::router::SeriesListParams &params) const noexcept;
};

namespace movra::features::wordbook::series_of_words {

inline const platform::AsyncNotifierProviderFamily<SeriesOfWordsHomeController, router::SeriesListParams>
    seriesOfWordsHomeControllerProvider{{.autoDispose = true, .name = "seriesOfWordsHomeControllerProvider"}};

} // namespace movra::features::wordbook::series_of_words
