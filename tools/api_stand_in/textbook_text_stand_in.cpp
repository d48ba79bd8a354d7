#include "tools/api_stand_in/textbook_text_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace movra::tools {

namespace {

using platform::Json;

const char *const kTextbookTextPaths[] = {
    "unit/getBookUnitPageList",
    "selfTextBook/getBookUnitPageList",
    "unit/getBookPageSentenceList",
    "selfTextBook/getBookPageSentenceList",
    "unit/getUnitSentenceDigWords",
    "selfTextBook/getBookPageSentenceDigWords",
    "unit/getBookUnitPageAllList",
    "unit/getUnitGrammarStatus",
    "userSelfTextBook/getNewName",
    "userSelfTextBook/addBookUnitPageData",
    "userSelfTextBook/deleteSentenceByIdOrder",
    "userSelfTextBook/topSelfTextBookPageSentence",
    "userSelfTextBook/updateSelfTextBookPageSentence",
    "goods-info/completeTaskDaily",
};

Json readTextbookJson(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing " + file);
    std::stringstream content;
    content << in.rdbuf();
    return Json::parse(content.str());
}

bool isTextbookWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '\'';
}

// The displayed words of a text: each word, and each run of punctuation
// after it as a piece of its own.
Json textbookWordsOf(const std::string &text, bool markBlanks)
{
    Json words = Json::array();
    std::string current;
    bool wordRun = true;
    const auto flush = [&] {
        if (current.empty())
            return;
        Json word{{"words", current}};
        if (markBlanks && wordRun && current.size() >= 4)
            word["underLine"] = 1;
        words.push_back(std::move(word));
        current.clear();
    };
    for (const char c : text) {
        if (c == ' ') {
            flush();
            continue;
        }
        const bool isWord = isTextbookWordChar(c) || (static_cast<unsigned char>(c) >= 0x80);
        if (!current.empty() && isWord != wordRun)
            flush();
        wordRun = isWord;
        current += c;
    }
    flush();
    return words;
}

Json ownSentence(qint64 id, qint64 showOrder, const std::string &en, const std::string &cn)
{
    return Json{{"sentenceId", id},
                {"showOrder", showOrder},
                {"nameEn", en},
                {"nameCn", cn},
                {"textList", textbookWordsOf(en, false)}};
}

void renumberOwnSentences(std::vector<Json> &sentences)
{
    for (std::size_t i = 0; i < sentences.size(); ++i)
        sentences[i]["showOrder"] = qint64(i) + 1;
}

// The sentences with their blanks marked.
Json withBlanks(const Json &sentences)
{
    Json marked = Json::array();
    for (Json sentence : sentences) {
        sentence["textList"] = textbookWordsOf(sentence.value("nameEn", std::string()), true);
        marked.push_back(std::move(sentence));
    }
    return marked;
}

} // namespace

bool TextbookTextStandIn::handles(const std::string &path)
{
    return std::find(std::begin(kTextbookTextPaths), std::end(kTextbookTextPaths), path) != std::end(kTextbookTextPaths);
}

void TextbookTextStandIn::reset()
{
    states_.clear();
}

int TextbookTextStandIn::completedTasks(const std::string &token, qint64 taskId) const
{
    const auto state = states_.find(token);
    if (state == states_.end())
        return 0;
    const auto count = state->second.tasks.find(taskId);
    return count == state->second.tasks.end() ? 0 : count->second;
}

void TextbookTextStandIn::load(const std::string &dataDir)
{
    if (!spoken_) {
        Json sentences = Json::array();
        qint64 id = 700000;
        for (const Json &entry : readTextbookJson(dataDir + "/wordbook/lecture_sentences.json")) {
            const std::string en = entry.at("nameEn").get<std::string>();
            ++id;
            sentences.push_back(Json{{"sentenceId", id},
                                     {"showOrder", id - 700000},
                                     {"nameEn", en},
                                     {"nameCn", entry.at("nameCn")},
                                     {"textList", textbookWordsOf(en, false)},
                                     {"sentenceWordsTimeData", entry.at("sentenceWordsTimeData")},
                                     {"voiceUsUrl", "{{baseUrl}}static/audio/" + entry.at("name").get<std::string>()
                                                        + ".mp3"}});
        }
        spoken_ = std::move(sentences);
    }
    if (!large_)
        large_ = readTextbookJson(dataDir + "/unit/getBookPageSentenceList.json");
}

Json TextbookTextStandIn::pagesOfUnit(qint64 unitId)
{
    return Json::array({Json{{"pageId", unitId * 10 + 1}, {"pageName", "第1页"}},
                        Json{{"emptyToast", "本页暂无课文"}, {"pageId", unitId * 10 + 2}, {"pageName", "第2页"}},
                        Json{{"pageName", "第3页"}}});
}

Json TextbookTextStandIn::sentencesOfPage(qint64 pageId) const
{
    if (pageId == kLargePageId)
        return *large_;
    if (pageId > 10 && pageId % 10 == 1)
        return *spoken_;
    return Json::array();
}

std::vector<Json> &TextbookTextStandIn::ownSentencesOf(State &state, qint64 pageId)
{
    auto found = state.ownSentences.find(pageId);
    if (found != state.ownSentences.end())
        return found->second;
    std::vector<Json> sentences{ownSentence(++state.lastSentenceId, 1, "This is my own page.", "这是我自己的一页。"),
                                ownSentence(++state.lastSentenceId, 2, "I took a photo of it.", "我给它拍了照片。")};
    return state.ownSentences.emplace(pageId, std::move(sentences)).first->second;
}

Json TextbookTextStandIn::ownPageList(BookContentsStandIn &contents, const AccountCall &call)
{
    Json pages = Json::array();
    for (const auto &[pageId, pageName] :
         contents.ownPages(call.token, wordbookArg(call, "bookId"), wordbookArg(call, "unitId")))
        pages.push_back(Json{{"pageId", pageId}, {"pageName", pageName}});
    return pages;
}

AccountAnswer TextbookTextStandIn::answer(const std::string &dataDir, const AccountCall &call,
                                          BookContentsStandIn &contents)
{
    load(dataDir);
    State &state = states_[call.token];
    const std::string &path = call.path;
    const qint64 pageId = wordbookArg(call, "pageId");
    const qint64 unitId = wordbookArg(call, "unitId");
    if (path == "goods-info/completeTaskDaily") {
        ++state.tasks[wordbookArg(call, "taskId")];
        return wordbookData(nullptr);
    }
    if (path == "unit/getBookUnitPageList")
        return wordbookData(pagesOfUnit(unitId));
    if (path == "selfTextBook/getBookUnitPageList")
        return wordbookData(ownPageList(contents, call));
    if (path == "unit/getBookPageSentenceList")
        return wordbookData(sentencesOfPage(pageId));
    if (path == "unit/getUnitSentenceDigWords")
        return wordbookData(Json{{"data", withBlanks(sentencesOfPage(pageId))}});
    if (path == "selfTextBook/getBookPageSentenceList")
        return wordbookData(Json(ownSentencesOf(state, pageId)));
    if (path == "selfTextBook/getBookPageSentenceDigWords")
        return wordbookData(Json{{"data", withBlanks(Json(ownSentencesOf(state, pageId)))}});
    if (path == "unit/getBookUnitPageAllList") {
        Json pages = pagesOfUnit(unitId);
        for (Json &page : pages) {
            const Json sentences = sentencesOfPage(page.value("pageId", qint64(0)));
            page["sentenceList"] = sentences;
            page["sentenceDigWordsList"] = withBlanks(sentences);
        }
        return wordbookData(std::move(pages));
    }
    if (path == "unit/getUnitGrammarStatus")
        return wordbookData(unitId % 2 == 1 ? 1 : 0);
    if (path == "userSelfTextBook/getNewName")
        return wordbookData(Json{{"bookName", "我的课本" + std::to_string(++state.names)}});
    if (path == "userSelfTextBook/addBookUnitPageData")
        return addPage(state, call, contents);
    return editOwnSentence(state, call);
}

AccountAnswer TextbookTextStandIn::addPage(State &state, const AccountCall &call, BookContentsStandIn &contents)
{
    const std::string sentenceName = wordbookText(call, "sentenceName");
    if (sentenceName.empty())
        return wordbookFailure(400, "请输入句子");
    qint64 bookId = 0;
    try {
        bookId = std::stoll(wordbookText(call, "bookId"));
    } catch (...) {
        bookId = 0; // a new book
    }
    const BookContentsStandIn::AddedPage added = contents.addOwnPage(
        call.token, bookId, wordbookText(call, "bookName"), wordbookText(call, "unitName"), wordbookText(call, "pageName"));
    std::vector<Json> &sentences = state.ownSentences[added.pageId];
    std::stringstream lines(sentenceName);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            sentences.push_back(ownSentence(++state.lastSentenceId, 0, line, ""));
    }
    renumberOwnSentences(sentences);
    return wordbookData(Json{{"bookId", added.bookId},
                             {"pageId", added.pageId},
                             {"pageIndex", added.pageIndex},
                             {"successMessage", "添加成功"},
                             {"unitId", added.unitId},
                             {"unitIndex", added.unitIndex}});
}

AccountAnswer TextbookTextStandIn::editOwnSentence(State &state, const AccountCall &call)
{
    std::vector<Json> &sentences = ownSentencesOf(state, wordbookArg(call, "pageId"));
    const qint64 showOrder = wordbookArg(call, "showOrder");
    const auto at = std::find_if(sentences.begin(), sentences.end(),
                                 [&](const Json &sentence) { return sentence.value("showOrder", qint64(0)) == showOrder; });
    if (at == sentences.end())
        return wordbookFailure(500, "句子不存在");
    const std::string &path = call.path;
    if (path == "userSelfTextBook/deleteSentenceByIdOrder") {
        sentences.erase(at);
    } else if (path == "userSelfTextBook/topSelfTextBookPageSentence") {
        const std::size_t index = std::size_t(at - sentences.begin());
        const std::size_t target = wordbookArg(call, "type") == 1 ? index - 1 : index + 1;
        if ((wordbookArg(call, "type") == 1 && index == 0) || target >= sentences.size())
            return wordbookFailure(500, "无法移动");
        std::swap(sentences[index], sentences[target]);
    } else {
        const std::string en = wordbookText(call, "nameEn");
        if (en.empty())
            return wordbookFailure(400, "请输入英文句子");
        (*at)["nameEn"] = en;
        (*at)["nameCn"] = wordbookText(call, "nameCn");
        (*at)["textList"] = textbookWordsOf(en, false);
    }
    renumberOwnSentences(sentences);
    return wordbookData(nullptr);
}

} // namespace movra::tools
