#include "tools/api_stand_in/scene_stand_in.h"

#include <array>

namespace movra::tools {

using platform::Json;

namespace {

struct StandInSceneBook
{
    qint64 bookId;
    qint64 sceneId;
    const char *name;
    int kind;
};

constexpr std::array<StandInSceneBook, 4> kSceneBooks{{
    {9101, 201, "机场问路", 0},
    {9102, 202, "餐厅点餐", 0},
    {9103, 203, "酒店入住", 0},
    {9201, 301, "超市购物", 1},
}};

const char *const kScenePaths[] = {
    "scene/sceneIndexListV2",
    "scene/sceneDetail",
    "scene/sceneBookSentenceList",
    "sceneBook/loadSceneBookWordList",
    "chat/getTempAIBotToken",
    "chat/getTempAIToken",
    "exportWordPdf/getBookPdfPreviewImg",
    "exportWordPdf/createSceneBookPagePdfUrl",
};

const char *const kSceneLines[][2] = {
    {"Excuse me, could you help me?", "打扰一下，你能帮我吗？"},
    {"Of course, what do you need?", "当然，你需要什么？"},
    {"Thank you very much.", "非常感谢。"},
};

const char *const kSceneWords[][3] = {
    {"help", "/help/", "v. 帮助"},
    {"need", "/niːd/", "v. 需要"},
    {"excuse", "/ɪkˈskjuːz/", "v. 原谅"},
    {"thank", "/θæŋk/", "v. 感谢"},
};

AccountAnswer sceneOk(Json data)
{
    return {.data = std::move(data)};
}

AccountAnswer sceneRefused(const std::string &message)
{
    return {.code = 500, .msg = message};
}

std::optional<qint64> sceneQueryNumber(const AccountCall &call, const char *key)
{
    const auto found = call.query.find(key);
    if (found == call.query.end())
        return std::nullopt;
    try {
        size_t used = 0;
        const qint64 value = std::stoll(found->second, &used);
        return used == found->second.size() ? std::optional(value) : std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<qint64> sceneBodyNumber(const AccountCall &call, const char *key)
{
    const auto found = call.body.find(key);
    if (found == call.body.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<qint64>();
}

const StandInSceneBook *sceneBookById(std::optional<qint64> bookId)
{
    for (const StandInSceneBook &book : kSceneBooks)
        if (bookId && book.bookId == *bookId)
            return &book;
    return nullptr;
}

const StandInSceneBook *sceneBookByScene(std::optional<qint64> sceneId)
{
    for (const StandInSceneBook &book : kSceneBooks)
        if (sceneId && book.sceneId == *sceneId)
            return &book;
    return nullptr;
}

Json sceneIndex()
{
    Json kinds = Json::array();
    for (int kind = 0; kind < 2; ++kind) {
        Json books = Json::array();
        for (const StandInSceneBook &book : kSceneBooks) {
            if (book.kind == kind)
                books.push_back(Json{{"autoId", book.bookId}, {"bookName", book.name}, {"sceneId", book.sceneId}});
        }
        kinds.push_back(Json{{"kindName", kind == 0 ? "日常生活" : "购物"}, {"sceneBookInfoList", std::move(books)}});
    }
    return Json{{"sceneKindV2PojoList", std::move(kinds)}};
}

Json sceneSentences(const StandInSceneBook &book)
{
    Json sentences = Json::array();
    qint64 order = 0;
    for (const auto &line : kSceneLines) {
        sentences.push_back(Json{{"autoId", book.bookId * 10 + order + 1},
                                 {"bookId", book.bookId},
                                 {"sentenceEn", line[0]},
                                 {"sentenceCn", line[1]},
                                 {"showOrder", order + 1},
                                 {"userName", order % 2 == 0 ? "Tom" : "Lily"},
                                 {"imgUrl", order == 0 ? Json("{{baseUrl}}static/image/wide.png") : Json(nullptr)},
                                 {"voiceUs", nullptr}});
        ++order;
    }
    return Json{{"bookTopImage", "{{baseUrl}}static/image/wide.png"}, {"sceneBookSentenceList", std::move(sentences)}};
}

Json sceneWords(const StandInSceneBook &book)
{
    Json words = Json::array();
    qint64 n = 0;
    for (const auto &word : kSceneWords) {
        words.push_back(Json{{"wordsBasicId", book.bookId * 100 + ++n},
                             {"wordName", word[0]},
                             {"wordSymbolEn", word[1]},
                             {"wordTranslateList", Json::array({word[2]})},
                             {"collectStatus", 0},
                             {"masterStatus", 0}});
    }
    return Json{{"sceneBookWordBeans", std::move(words)}};
}

Json sceneToken(const char *model)
{
    return Json{{"dashscopeUrl", "{{baseUrl}}outside/ai/chat"},
                {"expiresAt", 4102444800},
                {"modelType", model},
                {"systemContent", "You are a friendly English partner."},
                {"token", "stand-in-scene-token"}};
}

} // namespace

bool SceneStandIn::handles(const std::string &path)
{
    for (const char *known : kScenePaths)
        if (path == known)
            return true;
    return false;
}

AccountAnswer SceneStandIn::answer(const AccountCall &call) const
{
    const std::string &path = call.path;
    if (path == "scene/sceneIndexListV2")
        return sceneOk(sceneIndex());
    if (path == "scene/sceneDetail") {
        const StandInSceneBook *book = sceneBookByScene(sceneQueryNumber(call, "sceneId"));
        if (!book)
            return sceneRefused("情景不存在");
        return sceneOk(Json{{"aliAppId", "stand-in-app-" + std::to_string(book->sceneId)},
                            {"autoId", std::to_string(book->sceneId)},
                            {"desc", book->name},
                            {"icon", "{{baseUrl}}static/image/red.png"},
                            {"kindId", book->kind + 1},
                            {"name", book->name},
                            {"prologue", "Hello! How can I help you?"},
                            {"prologueList", Json::array({"Hello!", "How can I help you?"})}});
    }
    if (path == "scene/sceneBookSentenceList") {
        const StandInSceneBook *book = sceneBookById(sceneQueryNumber(call, "bookId"));
        return book ? sceneOk(sceneSentences(*book)) : sceneRefused("情景书不存在");
    }
    if (path == "sceneBook/loadSceneBookWordList") {
        const StandInSceneBook *book = sceneBookById(sceneBodyNumber(call, "bookId"));
        return book ? sceneOk(sceneWords(*book)) : sceneRefused("情景书不存在");
    }
    if (path == "chat/getTempAIBotToken")
        return sceneOk(sceneToken("bot"));
    if (path == "chat/getTempAIToken")
        return sceneOk(sceneToken("chat"));
    if (path == "exportWordPdf/getBookPdfPreviewImg")
        return sceneOk(Json("{{baseUrl}}static/image/wide.png"));
    return sceneOk(Json{{"pdfUrl", "{{baseUrl}}static/pdf/word-list.pdf"}});
}

} // namespace movra::tools
