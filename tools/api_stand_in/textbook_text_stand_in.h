#pragma once

// The textbook-text paths of the stand-in, with a state per token: three
// pages per unit (the first spoken, with word timings from
// data/wordbook/lecture_sentences.json and sounds from
// tools/make-sentence-sounds.sh; the second empty; the third without id),
// unit 500 whose first page is the 500-sentence sample
// (data/unit/getBookPageSentenceList.json), the own books' pages from the
// book contents' state with sentences that can be added, deleted, moved
// and changed, the dictation marks (with the gap fill's words and options,
// and the cases page kGapFillPageId), the all-pages listing, the grammar
// switch (1 for odd units), the course articles, the proposed book name
// and the daily task reports, counted by task. Thread-safe through its
// owner.

#include "tools/api_stand_in/account_stand_in.h"
#include "tools/api_stand_in/book_contents_stand_in.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace movra::tools {

class TextbookTextStandIn
{
public:
    static constexpr qint64 kLargeUnitId = 500;
    static constexpr qint64 kLargePageId = 5001;
    // The dig-word cases of the gap fill (unit/getUnitSentenceDigWords).
    static constexpr qint64 kGapFillPageId = 8801;

    static bool handles(const std::string &path);
    AccountAnswer answer(const std::string &dataDir, const AccountCall &call, BookContentsStandIn &contents);
    // How often the token reported that daily task.
    int completedTasks(const std::string &token, qint64 taskId) const;
    void reset();
    // A sentence evaluation whose score follows the recording's length
    // (50 + 12 a second, at most 100; an MP3 counted at 32 kbit/s): the
    // partial scores and one scored, coloured word per word of `text`.
    static platform::Json sentenceEvaluation(const std::string &text, std::size_t audioBytes,
                                             const platform::Json &audio);

private:
    struct State
    {
        std::map<qint64, int> tasks; // reports by task id
    };

    void load(const std::string &dataDir);
    static platform::Json pagesOfUnit(qint64 unitId);
    platform::Json sentencesOfPage(qint64 pageId) const;

    std::map<std::string, State> states_; // by token
    std::optional<platform::Json> spoken_;
    std::optional<platform::Json> large_;
};

} // namespace movra::tools
