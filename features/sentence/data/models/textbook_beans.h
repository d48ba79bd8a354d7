#pragma once

// The replies of textbook texts: a page of a unit (alone or with its
// sentences), a page's sentences with their dictation marks, the result of
// adding sentences, the suggested name of a new book and an article read
// sentence by sentence. Every field is optional without a default and read
// strictly.

#include "features/wordbook/data/models/words_writing_beans.h"

#include "shared/models/bean_text.h"
#include "shared/models/unit_sentence_info_bean.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::sentence {

#define MOVRA_UNIT_PAGE_INFO_BEAN_FIELDS(F)                                                                  \
    F(std::optional<QString>, emptyToast)                                                                    \
    F(std::optional<qint64>, pageId)                                                                         \
    F(std::optional<QString>, pageName)

struct UnitPageInfoBean
{
    MOVRA_BEAN(UnitPageInfoBean, MOVRA_UNIT_PAGE_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UnitPageInfoBean);

// A page of a unit with its sentences, plain and with dictation marks.
#define MOVRA_UNIT_PAGE_ALL_INFO_BEAN_FIELDS(F)                                                              \
    F(std::optional<QString>, emptyToast)                                                                    \
    F(std::optional<qint64>, pageId)                                                                         \
    F(std::optional<QString>, pageName)                                                                      \
    F(std::optional<std::vector<shared::UnitSentenceInfoBean>>, sentenceDigWordsList)                        \
    F(std::optional<std::vector<shared::UnitSentenceInfoBean>>, sentenceList)

struct UnitPageAllInfoBean
{
    MOVRA_BEAN(UnitPageAllInfoBean, MOVRA_UNIT_PAGE_ALL_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UnitPageAllInfoBean);

// A page's sentences in reading order, their blanks marked (underLine 1).
#define MOVRA_UNIT_SENTENCE_DIG_WORDS_RESULT_BEAN_FIELDS(F)                                                  \
    F(std::optional<std::vector<shared::UnitSentenceInfoBean>>, data)

struct UnitSentenceDigWordsResultBean
{
    MOVRA_BEAN(UnitSentenceDigWordsResultBean, MOVRA_UNIT_SENTENCE_DIG_WORDS_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UnitSentenceDigWordsResultBean);

#define MOVRA_BOOK_ADD_DATA_BEAN_FIELDS(F)                                                                   \
    F(std::optional<qint64>, bookId)                                                                         \
    F(std::optional<qint64>, pageId)                                                                         \
    F(std::optional<qint64>, pageIndex)                                                                      \
    F(std::optional<QString>, successMessage)                                                                \
    F(std::optional<qint64>, unitId)                                                                         \
    F(std::optional<qint64>, unitIndex)

struct BookAddDataBean
{
    MOVRA_BEAN(BookAddDataBean, MOVRA_BOOK_ADD_DATA_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(BookAddDataBean);

#define MOVRA_NEW_BOOK_NAME_BEAN_FIELDS(F) F(std::optional<QString>, bookName)

struct NewBookNameBean
{
    MOVRA_BEAN(NewBookNameBean, MOVRA_NEW_BOOK_NAME_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(NewBookNameBean);

// The title and the runs of an article sentence are the word series' own.
using wordbook::SectionSplitBean;
using wordbook::TitleBean;

// One sentence of an article.
#define MOVRA_ARTICLE_SECTION_BEAN_FIELDS(F)                                                                 \
    F(std::optional<QString>, cn)                                                                            \
    F(std::optional<QString>, en)                                                                            \
    F(std::optional<QString>, enVoice)                                                                       \
    F(std::optional<std::vector<SectionSplitBean>>, newEnList)

struct SectionBean
{
    MOVRA_BEAN(SectionBean, MOVRA_ARTICLE_SECTION_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SectionBean);

// The body of an article: its sentences first, then its title.
#define MOVRA_SENTENCE_ARTICLE_BEAN_FIELDS(F)                                                                \
    F(std::optional<std::vector<SectionBean>>, section)                                                      \
    F(std::optional<TitleBean>, title)

struct ArticleBean
{
    MOVRA_BEAN(ArticleBean, MOVRA_SENTENCE_ARTICLE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ArticleBean);

// An article as the follow reading reads it; articleStatus 1 is finished.
#define MOVRA_SENTENCE_WORD_WRITING_ARTICLE_BEAN_FIELDS(F)                                                   \
    F(std::optional<ArticleBean>, article)                                                                   \
    F(std::optional<qint64>, articleStatus)                                                                  \
    F(std::optional<qint64>, courseTestArticle)                                                              \
    F(std::optional<qint64>, writingId)

struct WordWritingArticleBean
{
    MOVRA_BEAN(WordWritingArticleBean, MOVRA_SENTENCE_WORD_WRITING_ARTICLE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordWritingArticleBean);

} // namespace movra::features::sentence
