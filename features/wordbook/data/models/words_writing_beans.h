/*
 * Builds reply and request structs from field-list macros, with the leaves first: titles, runs,
 * sentences, options and questions have to be complete types before ArticleBean holds them, and
 * ArticleBean before WordWritingArticleBean. The config and the offered words supply what a choice
 * is made from, and the choice goes out as CreateWordsWritingParams. WordsWritingInfoParams asks
 * for the status with the same listType and courseId pair, and WordWritingArticleBean brings back
 * the status and the article. Three small methods turn an absent reply value into a plain number,
 * so callers need not test the optional for those.
 */
#pragma once

// The word-series articles: an article with its status, its sentences and
// questions, the generation limits and themes, an entry of a word source's
// article list and a word offered for selection; and the two request bodies
// of the status query and the generation requests. Reply fields are optional
// without a default.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// A title in two languages.
#define MOVRA_TITLE_BEAN_FIELDS(F)                                                                 \
    F(std::optional<QString>, cn)                                                                  \
    F(std::optional<QString>, en)

// Shared by ArticleBean and WordsWritingListBean, so a change to its fields touches both the full
// article and the list entry. Either language can be absent on its own.
struct TitleBean
{
    MOVRA_BEAN(TitleBean, MOVRA_TITLE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(TitleBean);

// One run of a sentence; change 1 shows it in changeColor.
#define MOVRA_SECTION_SPLIT_BEAN_FIELDS(F)                                                         \
    F(std::optional<qint64>, change)                                                               \
    F(std::optional<QString>, changeColor)                                                         \
    F(std::optional<QString>, text)

// An optional compared with 1 gives false when it is absent, so a run without change falls on the
// plain side. changeColor is a separate optional and can be absent even where change is 1, so it
// needs its own test.
struct SectionSplitBean
{
    MOVRA_BEAN(SectionSplitBean, MOVRA_SECTION_SPLIT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SectionSplitBean);

// One sentence: the English runs in newEnList, the translation in cnList.
#define MOVRA_SECTION_BEAN_FIELDS(F)                                                               \
    F(std::optional<QString>, cn)                                                                  \
    F(std::optional<std::vector<SectionSplitBean>>, cnList)                                        \
    F(std::optional<QString>, en)                                                                  \
    F(std::optional<std::vector<SectionSplitBean>>, enList)                                        \
    F(std::optional<QString>, enVoice)                                                             \
    F(std::optional<QStringList>, enWordsList)                                                     \
    F(std::optional<std::vector<SectionSplitBean>>, newEnList)

// The plain strings cn and en stand beside the run lists, and nothing here derives one from the
// other. Each can be absent by itself, so finding en says nothing about newEnList.
struct SectionBean
{
    MOVRA_BEAN(SectionBean, MOVRA_SECTION_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SectionBean);

#define MOVRA_WORD_DTO_BEAN_FIELDS(F)                                                              \
    F(std::optional<QString>, cn)                                                                  \
    F(std::optional<QString>, en)                                                                  \
    F(std::optional<qint64>, frequency)

// Carries no id, so an entry of ArticleBean::words cannot be matched with ArticleBean::wordIds
// from its own fields.
struct WordDtoBean
{
    MOVRA_BEAN(WordDtoBean, MOVRA_WORD_DTO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordDtoBean);

// One option of a question; analysis explains a wrong pick.
#define MOVRA_ANSWER_BEAN_FIELDS(F)                                                                \
    F(std::optional<QString>, analysis)                                                            \
    F(std::optional<QString>, cn)                                                                  \
    F(std::optional<QString>, en)

// Does not say whether it is the right option. That is known only from TopicBean::trueIndex, so
// reordering the options without adjusting that index changes which one counts as right.
struct AnswerBean
{
    MOVRA_BEAN(AnswerBean, MOVRA_ANSWER_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(AnswerBean);

// One practice question; trueIndex is the right option's place in answer.
#define MOVRA_TOPIC_BEAN_FIELDS(F)                                                                 \
    F(std::optional<std::vector<AnswerBean>>, answer)                                              \
    F(std::optional<QString>, questionCn)                                                          \
    F(std::optional<QString>, questionEn)                                                          \
    F(std::optional<qint64>, trueIndex)

// trueIndex is a signed number that may be absent, and the struct does not tie it to the size of
// answer. With 4 options, a value of -1 or 7 names none of them, so check presence and range
// before using it as an index.
struct TopicBean
{
    MOVRA_BEAN(TopicBean, MOVRA_TOPIC_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(TopicBean);

#define MOVRA_ARTICLE_BEAN_FIELDS(F)                                                               \
    F(std::optional<qint64>, highFreqCount)                                                        \
    F(std::optional<QString>, image)                                                               \
    F(std::optional<qint64>, lowFreqCount)                                                         \
    F(std::optional<qint64>, midFreqCount)                                                         \
    F(std::optional<std::vector<SectionBean>>, section)                                            \
    F(std::optional<TitleBean>, title)                                                             \
    F(std::optional<std::vector<TopicBean>>, topic)                                                \
    F(std::optional<std::vector<qint64>>, wordIds)                                                 \
    F(std::optional<std::vector<WordDtoBean>>, words)                                              \
    F(std::optional<qint64>, wordsNum)

// Holds its sentences, questions and words by value, so copying an article copies these vectors
// too. The counts beside them are separate fields: wordsNum is not computed from words or wordIds
// and can differ from their sizes.
struct ArticleBean
{
    MOVRA_BEAN(ArticleBean, MOVRA_ARTICLE_BEAN_FIELDS);
    // The condition tests presence, not content: an absent list gives 0 through the second branch,
    // and an empty one gives 0 through size(). A loop bounded by this count never reads through an
    // absent optional, but to tell the two cases apart, test section itself.
    std::size_t sectionCount() const { return section ? section->size() : 0; }
    // Independent of sectionCount: an article with 5 sentences and no topic list gives 5 there and
    // 0 here.
    std::size_t topicCount() const { return topic ? topic->size() : 0; }
};
MOVRA_SHARED_BEAN_EXTRAS(ArticleBean);

// An article's status (0 being written, 1 written) and, once written, the
// article itself.
#define MOVRA_WORD_WRITING_ARTICLE_BEAN_FIELDS(F)                                                  \
    F(std::optional<ArticleBean>, article)                                                         \
    F(std::optional<qint64>, articleStatus)                                                        \
    F(std::optional<qint64>, courseTestArticle)                                                    \
    F(std::optional<qint64>, listType)                                                             \
    F(std::optional<QStringList>, showNameList)                                                    \
    F(std::optional<QString>, topImage)                                                            \
    F(std::optional<qint64>, writingId)

// article and articleStatus are separate optionals and nothing here ties them together, so code
// that sees status 1 still has to test article before reading it. The fallback of -1 lies outside
// the two known states: an absent status gives -1, while a present 0 stays 0, so a reply without a
// status is not mistaken for an article being written.
struct WordWritingArticleBean
{
    MOVRA_BEAN(WordWritingArticleBean, MOVRA_WORD_WRITING_ARTICLE_BEAN_FIELDS);
    // The status, -1 when the reply has none.
    qint64 statusOrMissing() const { return articleStatus.value_or(-1); }
};
MOVRA_SHARED_BEAN_EXTRAS(WordWritingArticleBean);

#define MOVRA_THEME_CONFIG_BEAN_FIELDS(F)                                                          \
    F(std::optional<qint64>, theme)                                                                \
    F(std::optional<QString>, themeName)

// theme is optional here but a plain number in CreateWordsWritingParams, so an entry without one
// has to be dealt with before its value can go into a request.
struct ThemeConfigBean
{
    MOVRA_BEAN(ThemeConfigBean, MOVRA_THEME_CONFIG_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ThemeConfigBean);

// The generation limits, themes and banners, the same for every source.
#define MOVRA_WORDS_WRITING_CONFIG_BEAN_FIELDS(F)                                                  \
    F(std::optional<qint64>, maxArticleNum)                                                        \
    F(std::optional<qint64>, maxCheckNum)                                                          \
    F(std::optional<qint64>, maxListNum)                                                           \
    F(std::optional<qint64>, minArticleNum)                                                        \
    F(std::optional<std::vector<ThemeConfigBean>>, themeConfigList)                                \
    F(std::optional<QString>, topImageUrl)                                                         \
    F(std::optional<QString>, topImageUrlPhone)                                                    \
    F(std::optional<qint64>, wordsRatio)

// Test a limit for presence before comparing with it. An absent optional orders below every
// number, so with no maxCheckNum given, a count of 3 would compare as greater than the maximum,
// and with no minArticleNum, even 0 would compare as greater than the minimum.
struct WordsWritingConfigBean
{
    MOVRA_BEAN(WordsWritingConfigBean, MOVRA_WORDS_WRITING_CONFIG_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordsWritingConfigBean);

// One entry of a word source's article list; autoId is the article's id.
#define MOVRA_WORDS_WRITING_LIST_BEAN_FIELDS(F)                                                    \
    F(std::optional<QString>, articleImage)                                                        \
    F(std::optional<qint64>, articleStatus)                                                        \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<qint64>, courseTestArticle)                                                    \
    F(std::optional<qint64>, createTime)                                                           \
    F(std::optional<QString>, createTimeStr)                                                       \
    F(std::optional<qint64>, theme)                                                                \
    F(std::optional<QString>, themeDesc)                                                           \
    F(std::optional<TitleBean>, title)

// The light form of an article: it has the title and image but no sentences or questions. Unlike
// WordWritingArticleBean it has no method for an absent articleStatus, so the caller picks the
// fallback, and falling back to 0 would look the same as a real 0. createTime and createTimeStr
// are carried side by side, neither computed from the other here.
struct WordsWritingListBean
{
    MOVRA_BEAN(WordsWritingListBean, MOVRA_WORDS_WRITING_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordsWritingListBean);

// One word of a word source, offered for an article.
#define MOVRA_WORD_WRITING_BEAN_FIELDS(F)                                                          \
    F(std::optional<qint64>, wordBasicId)                                                          \
    F(std::optional<QString>, wordName)                                                            \
    F(std::optional<QStringList>, wordTranslateList)

// The id is named wordBasicId here, without the s of wordsBasicId in the word lists, so code
// written against one name does not fit the other. It is optional, while
// CreateWordsWritingParams::wordsId holds plain numbers and has no place for an absent id.
struct WordWritingBean
{
    MOVRA_BEAN(WordWritingBean, MOVRA_WORD_WRITING_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordWritingBean);

// Body of the status query: exactly these keys, courseId null when absent.
#define MOVRA_WORDS_WRITING_INFO_PARAMS_FIELDS(F)                                                  \
    F(qint64, listType)                                                                            \
    F(std::optional<qint64>, courseId)

// listType is not optional, so the body cannot express that it is missing, and the caller has to
// set it before sending. Adding a field to the list above adds a key to the body.
struct WordsWritingInfoParams
{
    MOVRA_BEAN(WordsWritingInfoParams, MOVRA_WORDS_WRITING_INFO_PARAMS_FIELDS);
};

// Body of the two generation requests; wordsId in the order chosen.
#define MOVRA_CREATE_WORDS_WRITING_PARAMS_FIELDS(F)                                                \
    F(qint64, listType)                                                                            \
    F(qint64, theme)                                                                               \
    F(qint64, wordLimit)                                                                           \
    F(std::vector<qint64>, wordsId)                                                                \
    F(std::optional<qint64>, courseId)

// wordsId is a plain vector, so no words means an empty list and not an absent one. Picking 12,
// then 5, then 9 has to give 12, 5, 9; sorting the ids or passing them through a set would lose
// the order chosen. The struct only carries the values, so the limits of WordsWritingConfigBean
// are for the caller to apply before filling it.
struct CreateWordsWritingParams
{
    MOVRA_BEAN(CreateWordsWritingParams, MOVRA_CREATE_WORDS_WRITING_PARAMS_FIELDS);
};

} // namespace movra::features::wordbook
