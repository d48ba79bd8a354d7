#pragma once

// The article home's state, replaced as a whole: the word source, the
// article's status (-1 unknown, 0 being written, 1 written, 99 no article:
// the pupil chooses words), the reload and generation flags, the progress
// figure, the words and the ids chosen, the config's banners, themes and
// limits, and the written article's id and kind from the status reply, so
// that the detail can open it.

#include "features/wordbook/data/models/words_writing_beans.h"

#include "router/route_enums.h"
#include "router/wordbook_params.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook::series_of_words {

struct SeriesOfWordsHomeState
{
    static constexpr qint64 kChoosing = 99;
    static constexpr qint64 kDefaultMaxArticleNum = 500;

    router::SeriesWordsListType listType = router::SeriesWordsListType::unit;
    qint64 articleStatus = -1;
    bool loadding = false;
    bool checkedAll = false;
    qint64 percentage = 0;
    qint64 reGenerate = 0;
    std::vector<WordWritingBean> wordList;
    std::vector<qint64> selectWordList;
    QStringList showNameList;
    QString topImageUrl;
    QString topImageUrlPhone;
    std::vector<ThemeConfigBean> themeConfigList;
    qint64 maxCheckNum = 0;
    qint64 maxArticleNum = kDefaultMaxArticleNum;
    qint64 wordsRatio = 0;
    qint64 minArticleNum = 0;
    bool generating = false;
    std::optional<QString> errorMessage;
    std::optional<qint64> writingId;
    std::optional<qint64> courseTestArticle;

    bool operator==(const SeriesOfWordsHomeState &) const = default;

    // The first state of a load without an earlier one.
    static SeriesOfWordsHomeState first(const router::SeriesListParams &params);
    // The number of words when below maxCheckNum, else maxCheckNum.
    qint64 selectionLimit() const;
    bool isChosen(const WordWritingBean &word) const;
    // The status reply's word names, article id and kind where present.
    void takeStatusReply(const WordWritingArticleBean &reply);
    // What the detail page opens on: the source, and the article's id and
    // kind when the status reply named them.
    router::SeriesDetailParams detailParams() const;
};

} // namespace movra::features::wordbook::series_of_words
