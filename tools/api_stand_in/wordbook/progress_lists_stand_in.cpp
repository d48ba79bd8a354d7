// The learned and mastered word lists, ten entries a page after the
// cursor ("lasStudyId"): the learned list is the first 25 sample words
// (studyWordId 7001..7025), filtered by wordsType (4 not mastered, 3
// mastered); the mastered list is the account's mastered words, by id,
// answering code 1 when empty. The first call of an account masters 25
// sample words (the 11th to the 35th), so both lists start full; the
// marks are the wordbook's own, so un-mastering a word takes it off the
// mastered list.

#include "tools/api_stand_in/wordbook_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

namespace movra::tools {

namespace {

using platform::Json;

constexpr std::size_t kLearnedWords = 25;
constexpr std::size_t kSeedFrom = 10;
constexpr std::size_t kSeedCount = 25;
constexpr qint64 kStudyIdBase = 7000;
constexpr std::size_t kPageSize = 10;

} // namespace

void WordbookStandIn::seedProgressLists(State &state) const
{
    if (state.progressSeeded)
        return;
    for (std::size_t i = kSeedFrom; i < kSeedFrom + kSeedCount && i < data_->words().size(); ++i)
        state.mastered.insert(data_->words()[i].wordsBasicId);
    state.progressSeeded = true;
}

AccountAnswer WordbookStandIn::learnedWordList(const Request &request)
{
    State &state = request.state;
    seedProgressLists(state);
    const qint64 cursor = wordbookArg(request.call, "lasStudyId");
    const qint64 wordsType = wordbookArg(request.call, "wordsType");
    std::vector<std::pair<qint64, const SampleWord *>> kept;
    const auto &words = data_->words();
    for (std::size_t i = 0; i < kLearnedWords && i < words.size(); ++i) {
        const bool mastered = state.mastered.contains(words[i].wordsBasicId);
        if ((wordsType == 4 && mastered) || (wordsType == 3 && !mastered))
            continue;
        kept.emplace_back(kStudyIdBase + static_cast<qint64>(i) + 1, &words[i]);
    }
    Json entries = Json::array();
    qint64 last = 0;
    bool more = false;
    for (const auto &[studyId, word] : kept) {
        if (studyId <= cursor)
            continue;
        if (entries.size() >= kPageSize) {
            more = true;
            break;
        }
        Json entry = wordJson(state, *word);
        entry["studyWordId"] = studyId;
        entries.push_back(std::move(entry));
        last = studyId;
    }
    return wordbookData(Json{{"haveNextPage", more ? 1 : 0}, {"lastStudyId", last},
                             {"studyWordBeans", std::move(entries)}, {"totalSize", static_cast<qint64>(kept.size())}});
}

AccountAnswer WordbookStandIn::masteredWordList(const Request &request)
{
    State &state = request.state;
    seedProgressLists(state);
    if (state.mastered.empty())
        return wordbookFailure(1, "暂无数据");
    const qint64 cursor = wordbookArg(request.call, "lasStudyId");
    Json entries = Json::array();
    qint64 last = 0;
    bool more = false;
    for (const qint64 id : state.mastered) {
        if (id <= cursor)
            continue;
        if (entries.size() >= kPageSize) {
            more = true;
            break;
        }
        if (const SampleWord *word = data_->word(id)) {
            entries.push_back(wordJson(state, *word));
            last = id;
        }
    }
    return wordbookData(Json{{"haveNextPage", more ? 1 : 0}, {"lastMasterId", last},
                             {"masterWordBeans", std::move(entries)},
                             {"totalSize", static_cast<qint64>(state.mastered.size())}});
}

} // namespace movra::tools
