// The word details of WordbookStandIn: the words of every detail source,
// a page of them around the asked word, the tab strip over them and one
// word alone.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/word_learning_stand_in.h"
#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

using platform::Json;

// Chooses the list behind a call by the start of its path. detail, tabStrip, reviewDays and
// reviewPage all build on it, so calls of one source with the same arguments see the same words in
// the same order; the indexes they answer depend on that.
std::vector<const SampleWord *> WordbookStandIn::sourceWords(const Request &request) const
{
    const AccountCall &call = request.call;
    const State &state = request.state;
    const std::string &path = call.path;
    const qint64 bookId = wordbookArg(call, "bookId");
    // Words of the book that the ids name, in the ids' order.
    const auto inBook = [&](const std::vector<qint64> &ids) {
        std::vector<const SampleWord *> words;
        // Fetched once for all ids. Ids outside the book are dropped, and an id named twice
        // appears twice.
        const auto bookWords = data_->wordsOfBook(bookId);
        for (const qint64 id : ids) {
            const auto it = std::find_if(bookWords.begin(), bookWords.end(),
                                         [id](const SampleWord *word) { return word->wordsBasicId == id; });
            if (it != bookWords.end())
                words.push_back(*it);
        }
        return words;
    };
    // Unlike inBook, this does not limit the marked words to the asked book.
    const auto marked = [&](const std::vector<Marked> &marks) {
        std::vector<qint64> ids;
        for (const Marked &mark : marks)
            ids.push_back(mark.wordsBasicId);
        return wordsOfIds(ids);
    };
    if (path.starts_with("bookV2/getBookCourseWordsDetail"))
        return data_->wordsOfCourse(wordbookArg(call, "courseId"));
    if (path.starts_with("userCollectWordV2/"))
        return marked(state.collected);
    if (path.starts_with("userWrongWord/"))
        return marked(state.wrong);
    if (path.starts_with("userSelfBookV2/")) {
        auto words = data_->wordsOfCourse(wordbookArg(call, "unitId"));
        return words.empty() ? data_->wordsOfCourse(kSelfBookCourse) : words;
    }
    if (path.starts_with("userStudyWord/"))
        return wordsOfIds(state.learned);
    if (path.starts_with("userMasterWord/"))
        return wordsOfIds({state.mastered.begin(), state.mastered.end()});
    if (path.starts_with("bookStudy/") || path.starts_with("userDailyLearn/"))
        return inBook(state.learned);
    if (path.starts_with("wordExam/")) {
        auto words = data_->wordsOfBook(bookId);
        // Stable, so words of equal frequency keep the book's order, and repeated calls agree on
        // each word's place.
        std::stable_sort(words.begin(), words.end(), [](const SampleWord *a, const SampleWord *b) {
            return a->examFrequency > b->examFrequency;
        });
        return words;
    }
    // No slash in this prefix, so every path beginning with these letters is covered, whatever
    // follows.
    if (path.starts_with("userBookPlan"))
        return inBook(state.planned);
    if (path.starts_with("sceneBook/"))
        return data_->wordsOfCourse(kSceneBookCourse);
    // An unknown path gives no words: detail then fails with 400, while tabStrip answers an empty
    // list.
    return {};
}

// Finds the asked word in its source list and answers a page around it, or the whole list when no
// smaller page is asked for.
AccountAnswer WordbookStandIn::detail(const Request &request)
{
    const auto words = sourceWords(request);
    const qint64 wanted = wordbookArg(request.call, "wordsBasicId");
    const auto at = std::find_if(words.begin(), words.end(),
                                 [wanted](const SampleWord *word) { return word->wordsBasicId == wanted; });
    if (at == words.end())
        return wordbookFailure(400, "单词不在列表中");
    const auto index = static_cast<std::size_t>(at - words.begin());
    // A negative size counts as 0, and 0 means no paging.
    const auto pageSize = static_cast<std::size_t>(std::max<qint64>(0, wordbookArg(request.call, "pageSize")));
    std::size_t from = 0;
    std::size_t count = words.size();
    if (pageSize > 0 && pageSize < words.size()) {
        // Centres the page on the word and keeps it inside the list. With 30 words and a page of
        // 10, index 2 starts at 0, index 15 at 10 and index 28 at 20, not 23. The inner minimum
        // stops the unsigned subtraction from wrapping near the start; the page being smaller than
        // the list does the same for the second one.
        from = std::min(index - std::min(index, pageSize / 2), words.size() - pageSize);
        count = pageSize;
    }
    const std::vector<const SampleWord *> shown(words.begin() + static_cast<std::ptrdiff_t>(from),
                                                words.begin() + static_cast<std::ptrdiff_t>(from + count));
    Json page = Json::array();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Json word = wordLearningWordJson(*shown[i], wordJson(request.state, *shown[i]));
        // Its place in the tab strip, which lists the same source words.
        word["topListIndex"] = from + i;
        page.push_back(std::move(word));
    }
    // The index counts within the page: word 28 on a page that starts at 20 is at 8.
    return wordbookData(Json{{"data", std::move(page)}, {"wordIndex", index - from}});
}

AccountAnswer WordbookStandIn::tabStrip(const Request &request)
{
    const auto words = sourceWords(request);
    Json tabs = Json::array();
    // Stays 0 when the asked word is not in the list, so the strip opens on its first tab instead
    // of failing as detail does.
    std::size_t index = 0;
    const qint64 wanted = wordbookArg(request.call, "wordsBasicId");
    for (std::size_t i = 0; i < words.size(); ++i) {
        tabs.push_back(Json{{"bookWordId", words[i]->bookWordId},
                            {"wordName", words[i]->wordName},
                            {"wordsBasicId", words[i]->wordsBasicId}});
        if (words[i]->wordsBasicId == wanted)
            index = i;
    }
    // The end of the path decides the shape of the answer: these calls get an object with the list
    // and the index, the others the bare list.
    const bool withIndex = wordbookPathEndsWith(request.call.path, "TopListAndIndex") || wordbookPathEndsWith(request.call.path, "V2");
    if (withIndex)
        return wordbookData(Json{{"topList", std::move(tabs)}, {"wordsIndex", index}});
    return wordbookData(std::move(tabs));
}

// Looks the word up in all sample words rather than in a source list, so there is no
// "topListIndex" in the answer.
AccountAnswer WordbookStandIn::singleWord(const Request &request)
{
    const SampleWord *word = data_->word(wordbookArg(request.call, "wordsBasicId"));
    if (!word)
        return wordbookFailure(400, "单词不存在");
    return wordbookData(wordLearningWordJson(*word, wordJson(request.state, *word)));
}

} // namespace movra::tools
