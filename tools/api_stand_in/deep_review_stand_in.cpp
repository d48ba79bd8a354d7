/*
 * Works out the deep review's answers from the sample words and the account's state.
 * deepReviewDayWords() picks the words for the call; deepReviewGroup() passes them to
 * deepReviewGroupAnswer(), which cuts them into groups and boards, while deepReviewPass() uses
 * them as a source of wrong options. The free functions keep no state, so the same words and
 * reviewed ids give the same answer. The SampleWord pointers are borrowed from the sample data.
 */
#include "tools/api_stand_in/deep_review_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"
#include "tools/api_stand_in/wordbook_stand_in.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

namespace {

bool isReviewed(const std::vector<qint64> &reviewed, const SampleWord &word)
{
    return std::find(reviewed.begin(), reviewed.end(), word.wordsBasicId) != reviewed.end();
}

Json meaningsOf(const SampleWord &word)
{
    Json list = Json::array();
    for (const std::string &meaning : word.meanings)
        list.push_back(meaning);
    return list;
}

// Inserting at the front reverses the Chinese column: words 1, 2, 3 stand opposite 3, 2, 1. The
// boxes of a pair therefore match by id, not by position.
Json boardOf(const std::vector<const SampleWord *> &pairs, const DeepReviewTexts &texts)
{
    Json english = Json::array();
    Json chinese = Json::array();
    for (const SampleWord *word : pairs) {
        const DeepReviewWordTexts shown = texts(*word);
        english.push_back({{"id", word->wordsBasicId}, {"value", word->wordName}, {"voiceEn", shown.voiceEn}});
        chinese.insert(chinese.begin(), Json{{"id", word->wordsBasicId}, {"value", shown.meaning}, {"voiceEn", nullptr}});
    }
    return Json{{"wordsCrushName", std::move(english)}, {"wordsTranslation", std::move(chinese)}};
}

} // namespace

// Cuts the list at the day's limit, then into runs of six; the last may be shorter. Eight words
// give groups of 6 and 2, and no words give no group.
std::vector<std::vector<const SampleWord *>> deepReviewGroups(std::vector<const SampleWord *> dayWords)
{
    if (dayWords.size() > kDeepReviewDayWords)
        dayWords.resize(kDeepReviewDayWords);
    std::vector<std::vector<const SampleWord *>> groups;
    for (std::size_t at = 0; at < dayWords.size(); at += kDeepReviewGroupWords) {
        const auto end = dayWords.begin() + static_cast<std::ptrdiff_t>(std::min(at + kDeepReviewGroupWords, dayWords.size()));
        groups.emplace_back(dayWords.begin() + static_cast<std::ptrdiff_t>(at), end);
    }
    return groups;
}

Json deepReviewGroupAnswer(const std::vector<const SampleWord *> &dayWords, const std::vector<qint64> &reviewed,
                           const DeepReviewTexts &texts)
{
    const auto groups = deepReviewGroups(dayWords);
    Json marks = Json::array();
    std::size_t total = 0;
    // The marks are running totals over all groups, whether reviewed or not: 12 words give 6 and
    // 12, 8 words give 6 and 8.
    for (const auto &group : groups) {
        total += group.size();
        marks.push_back(total);
    }
    for (const auto &group : groups) {
        // A group is skipped only when all its words are reviewed. One that is partly done comes
        // back whole, with its reviewed words too.
        if (std::all_of(group.begin(), group.end(), [&](const SampleWord *word) { return isReviewed(reviewed, *word); }))
            continue;
        Json boards = Json::array();
        Json ids = Json::array();
        for (std::size_t at = 0; at < group.size(); at += kDeepReviewBoardPairs) {
            const auto end = group.begin() + static_cast<std::ptrdiff_t>(std::min(at + kDeepReviewBoardPairs, group.size()));
            boards.push_back(boardOf({group.begin() + static_cast<std::ptrdiff_t>(at), end}, texts));
        }
        for (const SampleWord *word : group)
            ids.push_back(word->wordsBasicId);
        return Json{{"allWordNum", total},   {"crushBean", std::move(boards)}, {"firstWordNum", group.size()},
                    {"idList", ids},         {"reviewGroup", marks},           {"reviewWordsList", ids},
                    {"reviewWordsNum", total}, {"wordsStudyDto", nullptr}};
    }
    // Also reached when there are no day words at all. allWordNum keeps the day's total, while
    // reviewWordsNum drops to 0.
    return Json{{"allWordNum", total}, {"crushBean", Json::array()}, {"idList", Json::array()},
                {"reviewGroup", Json::array()}, {"reviewWordsList", Json::array()}, {"reviewWordsNum", 0}};
}

// Takes the first three day words with another id as wrong options. With fewer of them the list
// gets shorter: two day words give two options.
Json deepReviewOptions(const SampleWord &word, const std::vector<const SampleWord *> &dayWords)
{
    Json wrong = Json::array();
    for (const SampleWord *other : dayWords) {
        if (wrong.size() == 3)
            break;
        if (other->wordsBasicId != word.wordsBasicId)
            wrong.push_back({{"chinese", meaningsOf(*other)}, {"name", other->wordName}, {"rightFlg", false}});
    }
    Json options = wrong;
    const Json right{{"chinese", meaningsOf(word)}, {"name", word.wordName}, {"rightFlg", true}};
    // The place follows from the id, so it is the same on each call. With three wrong options, id
    // 10 gives 10 % 4 = 2, the third place.
    const auto at = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(word.wordsBasicId) % (options.size() + 1));
    options.insert(options.begin() + at, right);
    return options;
}

// The path's prefix decides between planned and learned ids. Ids from other books drop out,
// because only the book's words are walked, in book order.
std::vector<const SampleWord *> WordbookStandIn::deepReviewDayWords(const Request &request) const
{
    const bool plan = request.call.path.starts_with("userBookPlanReview/");
    const auto &ids = plan ? request.state.planned : request.state.learned;
    // The learned words first, then the book's others up to the day's count.
    const auto book = data_->wordsOfBook(wordbookArg(request.call, "bookId"));
    std::vector<const SampleWord *> words;
    for (const SampleWord *word : book) {
        if (std::find(ids.begin(), ids.end(), word->wordsBasicId) != ids.end())
            words.push_back(word);
    }
    // With 3 learned words in a book of 20, the first 9 others fill up the twelve. More than
    // twelve learned words all stay here; deepReviewGroups() cuts them later.
    for (const SampleWord *word : book) {
        if (words.size() >= kDeepReviewDayWords)
            break;
        if (std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
    }
    return words;
}

// The box texts come from exerciseWordJson(), the same source deepReviewPass() uses, so both show
// a word alike.
AccountAnswer WordbookStandIn::deepReviewGroup(const Request &request)
{
    const bool plan = request.call.path.starts_with("userBookPlanReview/");
    const auto texts = [&](const SampleWord &word) {
        const Json shown = exerciseWordJson(request.state, word);
        return DeepReviewWordTexts{shown.value("voiceEn", ""), shown.value("wordBookTranslate", "")};
    };
    return wordbookData(deepReviewGroupAnswer(deepReviewDayWords(request),
                                              plan ? request.state.planReviewed : request.state.reviewed, texts));
}

AccountAnswer WordbookStandIn::deepReviewPass(const Request &request)
{
    const auto dayWords = deepReviewDayWords(request);
    Json words = Json::array();
    for (const SampleWord *word : wordsOfIds(wordbookIds(request.call, "idList"))) {
        Json shown = exerciseWordJson(request.state, *word);
        // A single day word could leave no wrong option, so the options then come from the asked
        // word's own book.
        shown["optionsList"] = deepReviewOptions(*word, dayWords.size() > 1 ? dayWords : data_->wordsOfBook(word->bookId));
        words.push_back(std::move(shown));
    }
    return wordbookData(Json{{"wordsStudyDto", {{"wordsList", std::move(words)}}}});
}

} // namespace movra::tools
