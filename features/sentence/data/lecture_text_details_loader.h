#pragma once

// Reads one unit of a text page: its pages (the own book's or the
// textbook's path by the data type), and one page's sentences with their
// word timing merged off the UI thread, only when a sentence carries
// timing. Holds no state beyond what it was made with.
//
//   LectureTextDetailsLoader loader(repository, wireText(source), bookId);
//   auto [pages, sentencePages] = co_await loader.loadPageData(unitId);

#include "features/sentence/data/models/lecture_text_details_state.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace movra::features::sentence {

class TextbookRepository;

class LectureTextDetailsLoader
{
public:
    // The name of the worker that merges a page's timing.
    static constexpr const char *kPrepareWorker = "lecture-text.prepare";

    // Runs `work` on a worker named `label` and hands back its result.
    using Worker = std::function<QCoro::Task<SentenceList>(QString label, std::function<SentenceList()> work)>;
    using PageData = std::pair<std::vector<UnitPageInfoBean>, std::vector<SentencePage>>;

    // worker empty: a thread of the pool, named while it works.
    LectureTextDetailsLoader(std::shared_ptr<TextbookRepository> repository, QString dataType, qint64 bookId,
                             Worker worker = {});

    // The pages, and the first page's sentences (loaded or failed in its
    // slot; the others loading). Fails only when the pages do.
    QCoro::Task<PageData> loadPageData(qint64 unitId) const;
    QCoro::Task<std::vector<UnitPageInfoBean>> loadPageList(qint64 unitId) const;
    // A page without id has no sentences and asks nothing.
    QCoro::Task<SentenceList> fetchPageSentences(qint64 unitId, int index, std::vector<UnitPageInfoBean> pages) const;

    bool isOwnBook() const;
    // Each sentence with timing gets its words (textList) joined with it;
    // the others stay as they are.
    static SentenceList mergeTimeData(SentenceList sentences);
    static bool hasTimeData(const SentenceList &sentences);

private:
    std::shared_ptr<TextbookRepository> repository_;
    QString dataType_;
    qint64 bookId_ = 0;
    Worker worker_;
};

} // namespace movra::features::sentence
