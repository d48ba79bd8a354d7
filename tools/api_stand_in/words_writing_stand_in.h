#pragma once

// The word-series articles of the stand-in, a state per account: each word
// source (listType and courseId) lists the account's articles after a
// course sample article; the writing config has four Chinese themes, the
// limits and two banners. A source's status is 99 until an article is
// ordered ("createWordsWriting" or "createMoreWordsWriting"), then 0, and 1
// after three status answers of the stand-in (a rule answering a status of
// its own holds 0, since the stand-in does not count it). The article has
// twelve sentences with the chosen words (and a few more) in coloured runs,
// their translations and sounds (series_<n>.mp3, spoken by
// tools/make-series-article-sounds.sh) and five questions with analyses;
// the course sample article is asked by "courseId". The nine word lists
// answer the sample words of their source; the wrong words' list holds one
// word without id. Delete is a GET, as the server has it. Called by
// WordbookStandIn under its lock.

#include "tools/api_stand_in/account_stand_in.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace movra::tools {

class WordsWritingStandIn
{
public:
    // Status answers before an ordered article is written.
    static constexpr int kPollsUntilWritten = 3;
    // Two articles of every pupil for the follow reading: one never
    // finished, one finished without a body.
    static constexpr qint64 kUnfinishedArticleId = 89001;
    static constexpr qint64 kBodilessArticleId = 89002;

    static bool handles(const std::string &path);
    // dataDir holds wordbook/series_article.json (read once).
    AccountAnswer answer(const WordbookSampleData &data, const std::string &dataDir, const std::string &account,
                         const AccountCall &call);
    void reset();

private:
    struct Article
    {
        qint64 autoId = 0;
        qint64 listType = 0;
        std::optional<qint64> courseId;
        qint64 theme = 1;
        std::vector<qint64> wordsId;
        qint64 createTime = 0;
        int pollsLeft = kPollsUntilWritten;
        bool written() const { return pollsLeft <= 0; }
    };
    struct Shelf
    {
        std::vector<Article> articles; // oldest first
    };
    struct Request
    {
        const WordbookSampleData &data;
        const AccountCall &call;
        Shelf &shelf;
    };
    using Handler = AccountAnswer (WordsWritingStandIn::*)(const Request &);

    static const std::map<std::string, Handler> &handlers();
    static std::optional<qint64> courseOf(const AccountCall &call);

    AccountAnswer list(const Request &request);
    AccountAnswer config(const Request &request);
    AccountAnswer sourceStatus(const Request &request);
    AccountAnswer articleById(const Request &request);
    AccountAnswer courseArticle(const Request &request);
    AccountAnswer order(const Request &request);
    AccountAnswer remove(const Request &request);
    AccountAnswer wordList(const Request &request);

    // One status answer: counts a poll of a writing article.
    platform::Json statusJson(const WordbookSampleData &data, Article &article) const;
    platform::Json articleJson(const WordbookSampleData &data, const std::vector<qint64> &wordsId,
                               bool course) const;
    platform::Json listEntry(const Article &article) const;
    platform::Json courseListEntry(std::optional<qint64> courseId) const;

    platform::Json sample_;
    std::map<std::string, Shelf> shelves_; // by account
    qint64 lastId_ = 90000;
};

} // namespace movra::tools
