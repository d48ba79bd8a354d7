#pragma once

// The follow-reading page's state and what it reads: a unit's pages (the
// own book's or the textbook's path) with the opened page's sentences, or
// an article as one page of its sections. A page's sentences come one page
// at a time.
//
//   LectureTextFollowDetailsLoader loader(repository, params);
//   LectureTextFollowDetailsState state = co_await loader.load();

#include "features/sentence/data/models/textbook_beans.h"

#include "router/sentence_params.h"
#include "shared/models/unit_sentence_info_bean.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace movra::features::sentence {

class TextbookRepository;

// One page of the text; its sentences are empty until loaded.
struct FollowPageData
{
    UnitPageInfoBean page;
    std::vector<shared::UnitSentenceInfoBean> sentenceList;
    int currentIndex = 0;

    bool operator==(const FollowPageData &) const = default;
};

struct LectureTextFollowDetailsState
{
    std::vector<FollowPageData> pageList;
    int tabCurrentPageIndex = 0;
    // 1 everything shown, 2 Chinese covered, 3 English covered.
    int eyeType = 1;
    // The word of the current sentence whose meaning is open; -1 none.
    int textSelectIndex = -1;
    std::set<int> loadingPageIndices;
    // Pages whose sentences failed to load, with the failure; a new
    // selection of the page asks again.
    std::map<int, std::exception_ptr> failedPages;

    const FollowPageData *currentPage() const;
    const shared::UnitSentenceInfoBean *currentSentence() const;
    bool operator==(const LectureTextFollowDetailsState &) const = default;
};

class LectureTextFollowDetailsLoader
{
public:
    // The colour of an article's words.
    static inline const QString kArticleWordColor = QStringLiteral("#000000");

    LectureTextFollowDetailsLoader(std::shared_ptr<TextbookRepository> repository,
                                   router::LectureTextFollowDetailsParams params);

    // The pages with the opened one's sentences and sentence, or the
    // article's one page. Fails as any of its requests does.
    QCoro::Task<LectureTextFollowDetailsState> load() const;
    // A copy with that page's sentences; none out of range or without a
    // page id. Fails as the request does.
    QCoro::Task<std::optional<std::vector<FollowPageData>>> loadSentences(std::vector<FollowPageData> pages,
                                                                         int index) const;

    // Only a finished article with a body has a page.
    static std::vector<FollowPageData> articlePages(const WordWritingArticleBean &article);

private:
    bool ownBook() const;
    QCoro::Task<LectureTextFollowDetailsState> loadArticle() const;

    std::shared_ptr<TextbookRepository> repository_;
    router::LectureTextFollowDetailsParams params_;
};

} // namespace movra::features::sentence
