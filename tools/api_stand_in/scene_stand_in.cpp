/*
 * Answers the speaking scenes' calls from constant tables, so the same call gets the same reply. A
 * caller asks handles() first; answer() then picks a builder by path, looking up the scene or book
 * where the path needs one, and a failed lookup becomes a refusal with code 500. The ids given out
 * by the index lead on to the other calls: the scene id to the detail, the book id to the
 * sentences and words. The AI application stands apart: it checks the token that the token paths
 * hand out and keeps its turn counts in a map owned by the caller.
 */
#include "tools/api_stand_in/scene_stand_in.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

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

// Each row is a book and its scene at once, so a lookup by either id finds the same entry. The
// last column is the zero-based kind that sceneIndex() groups by.
constexpr std::array<StandInSceneBook, 4> kSceneBooks{{
    {9101, 201, "机场问路", 0},
    {9102, 202, "餐厅点餐", 0},
    {9103, 203, "酒店入住", 0},
    {9201, 301, "超市购物", 1},
}};

// A path listed here needs its own branch in answer(); without one it gets the PDF export's reply,
// which is the fall-through at the end.
const char *const kScenePaths[] = {
    "scene/sceneIndexListV2",
    "scene/sceneDetail",
    "scene/sceneBookSentenceList",
    "sceneBook/loadSceneBookWordList",
    "chat/getTempAIBotToken",
    "chat/getTempAIToken",
    "exportWordPdf/getBookPdfPreviewImg",
    "exportWordPdf/createSceneBookPagePdfUrl",
    "abilityEncryption/textTranslate",
    "abilityEnglish/voiceTranslate",
};

// The eight dialogue lines of every book: the sound's name, the English
// and Chinese texts, the displayed pieces ("|" between words and the
// punctuation after them) and each spoken word's timing in ms, as
// tools/make-sentence-sounds.sh measured data/wordbook/scene_sentences.tsv.
struct StandInSceneTiming
{
    const char *word;
    int begin;
    int end;
};

struct StandInSceneLine
{
    const char *sound;
    const char *english;
    const char *chinese;
    const char *pieces;
    std::vector<StandInSceneTiming> timings;
};

// Each word begins where the one before it ends, and punctuation is a piece without a timing:
// scene_1 has eight pieces but six timings. Code that pairs the two lists by index would therefore
// drift after the first comma.
const std::vector<StandInSceneLine> kSceneLines = {
    {"scene_1", "Excuse me, could you help me?", "打扰一下，你能帮我吗？", "Excuse|me|,|could|you|help|me|?",
     {{"Excuse", 0, 1097}, {"me", 1097, 1914}, {"could", 1914, 2751}, {"you", 2751, 3584}, {"help", 3584, 4510}, {"me", 4510, 5327}}},
    {"scene_2", "Of course, what do you need?", "当然，你需要什么？", "Of|course|,|what|do|you|need|?",
     {{"Of", 0, 751}, {"course", 751, 1685}, {"what", 1685, 2472}, {"do", 2472, 3252}, {"you", 3252, 4085}, {"need", 4085, 4949}}},
    {"scene_3", "Where is the gate for my flight?", "我的航班在哪个登机口？", "Where|is|the|gate|for|my|flight|?",
     {{"Where", 0, 865}, {"is", 865, 1626}, {"the", 1626, 2408}, {"gate", 2408, 3209}, {"for", 3209, 4094}, {"my", 4094, 4980}, {"flight", 4980, 5920}}},
    {"scene_4", "It is next to the coffee shop.", "在咖啡店旁边。", "It|is|next|to|the|coffee|shop|.",
     {{"It", 0, 685}, {"is", 685, 1446}, {"next", 1446, 2378}, {"to", 2378, 3224}, {"the", 3224, 4006}, {"coffee", 4006, 4917}, {"shop", 4917, 5776}}},
    {"scene_5", "How long does it take to walk there?", "走过去要多久？", "How|long|does|it|take|to|walk|there|?",
     {{"How", 0, 855}, {"long", 855, 1750}, {"does", 1750, 2564}, {"it", 2564, 3249}, {"take", 3249, 4109}, {"to", 4109, 4955}, {"walk", 4955, 5820}, {"there", 5820, 6704}}},
    {"scene_6", "About five minutes.", "大约五分钟。", "About|five|minutes|.",
     {{"About", 0, 981}, {"five", 981, 1942}, {"minutes", 1942, 2935}}},
    {"scene_7", "Thank you very much.", "非常感谢。", "Thank|you|very|much|.",
     {{"Thank", 0, 934}, {"you", 934, 1767}, {"very", 1767, 2603}, {"much", 2603, 3450}}},
    {"scene_8", "Have a nice trip!", "旅途愉快！", "Have|a|nice|trip|!",
     {{"Have", 0, 866}, {"a", 866, 1600}, {"nice", 1600, 2508}, {"trip", 2508, 3409}}},
};

// The columns are read by position in sceneWords(): the word, its phonetic symbol and its
// translation. Every book gets these same rows.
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

// Accepts a value only if the whole text is a number. For "91x" stoll stops after two of three
// characters, so the result is none; empty or out-of-range text makes it throw, which also ends as
// none.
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

// Takes a JSON integer and nothing else: 9101 is accepted, while the string "9101" and 9101.0 give
// none.
std::optional<qint64> sceneBodyNumber(const AccountCall &call, const char *key)
{
    const auto found = call.body.find(key);
    if (found == call.body.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<qint64>();
}

// An absent or malformed id arrives as none and matches no row, so callers refuse it just like an
// unknown id. The pointer leads into the constant table and stays valid after the call.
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
    // The bound and the two names below must grow together with the kinds in kSceneBooks; a book
    // of kind 2 would be listed nowhere.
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

// Splits at each bar and keeps empty pieces, so "a||b" gives three and an empty text gives one.
Json scenePieces(const char *pieces)
{
    Json words = Json::array();
    std::string current;
    // The loop has no end condition because the terminator must first close the last piece: in
    // "About|five|minutes|." the full stop is stored when the end is reached.
    for (const char *c = pieces;; ++c) {
        if (*c == '|' || *c == '\0') {
            words.push_back(Json{{"words", current}});
            current.clear();
            if (*c == '\0')
                break;
            continue;
        }
        current += *c;
    }
    return words;
}

// The book's own picture stands for the first sentence; sentence 4 brings
// the second.
Json sceneSentences(const StandInSceneBook &book)
{
    // Sentence ids are derived from the book: 9101 gives 91011 to 91018, and 9102 starts at 91021.
    // This leaves room for ten lines per book; an eleventh would take the next book's first id.
    Json sentences = Json::array();
    qint64 order = 0;
    for (const StandInSceneLine &line : kSceneLines) {
        Json timings = Json::array();
        for (const StandInSceneTiming &timing : line.timings)
            timings.push_back(Json{{"word", timing.word}, {"beginTime", timing.begin}, {"endTime", timing.end}});
        // The order counts from 0 here but is shown from 1, so the picture goes to the sentence
        // with showOrder 5. The others carry an explicit null.
        Json picture = order == 4 ? Json("{{baseUrl}}static/image/photo.jpg") : Json(nullptr);
        sentences.push_back(Json{{"autoId", book.bookId * 10 + order + 1},
                                 {"bookId", book.bookId},
                                 {"sentenceEn", line.english},
                                 {"sentenceCn", line.chinese},
                                 {"showOrder", order + 1},
                                 {"userName", order % 2 == 0 ? "Tom" : "Lily"},
                                 {"imgUrl", std::move(picture)},
                                 {"wordList", scenePieces(line.pieces)},
                                 {"sentenceWordsTimeData", std::move(timings)},
                                 {"voiceUs", std::string("{{baseUrl}}static/audio/") + line.sound + ".mp3"}});
        ++order;
    }
    return Json{{"bookTopImage", "{{baseUrl}}static/image/wide.png"}, {"sceneBookSentenceList", std::move(sentences)}};
}

Json sceneWords(const StandInSceneBook &book)
{
    Json words = Json::array();
    qint64 n = 0;
    for (const auto &word : kSceneWords) {
        // The counter is raised before it is added, so the ids start at 1 within the book: 910101
        // to 910104 for book 9101.
        words.push_back(Json{{"wordsBasicId", book.bookId * 100 + ++n},
                             {"wordName", word[0]},
                             {"wordSymbolEn", word[1]},
                             {"wordTranslateList", Json::array({word[2]})},
                             {"collectStatus", 0},
                             {"masterStatus", 0}});
    }
    return Json{{"sceneBookWordBeans", std::move(words)}};
}

// Both token paths share this answer and differ in modelType alone. The token has to be the
// constant that application() compares with, or a client following this reply would be turned away
// with 401.
Json sceneToken(const char *model)
{
    return Json{{"dashscopeUrl", "{{baseUrl}}outside/app"},
                {"expiresAt", 4102444800},
                {"modelType", model},
                {"systemContent", "You are a friendly English partner."},
                {"token", SceneStandIn::kApplicationToken}};
}

// "one tea" as {"message": "One tea.", "messageList": ["One", "tea", "."]}.
Json normalisedSentence(std::string text)
{
    // The casts matter for text outside ASCII: isspace() is undefined for a negative char, which a
    // UTF-8 byte can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.erase(text.begin());
    // Only an ASCII small letter is raised, so Chinese text or a leading digit passes unchanged.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    // A single closing mark is taken off and kept, with a full stop as the default. "Really?!"
    // leaves "Really?" with the mark "!", and an empty text ends as the message "." with that one
    // token.
    std::string mark = ".";
    if (!text.empty() && (text.back() == '.' || text.back() == '?' || text.back() == '!')) {
        mark = std::string(1, text.back());
        text.pop_back();
    }
    Json tokens = Json::array();
    std::string word;
    // The added space closes the last word inside the loop, which would otherwise be lost. Runs of
    // spaces add no empty tokens, and inner punctuation stays on its word: "yes, please?" gives
    // "Yes,", "please" and "?".
    for (const char c : text + " ") {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty())
                tokens.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    tokens.push_back(mark);
    return Json{{"message", text + mark}, {"messageList", std::move(tokens)}, {"needCheckGrammar", 0}};
}

} // namespace

bool SceneStandIn::handles(const std::string &path)
{
    for (const char *known : kScenePaths)
        if (path == known)
            return true;
    return false;
}

// Expects a path that handles() accepted, since it has no reply for an unknown one. Code 500 here
// is the answer's own code, whereas application() returns an HTTP status.
AccountAnswer SceneStandIn::answer(const AccountCall &call) const
{
    const std::string &path = call.path;
    if (path == "scene/sceneIndexListV2")
        return sceneOk(sceneIndex());
    if (path == "scene/sceneDetail") {
        const StandInSceneBook *book = sceneBookByScene(sceneQueryNumber(call, "sceneId"));
        if (!book)
            return sceneRefused("情景不存在");
        // The scene id is sent as text here but as a number in the index. The kind is shifted to
        // count from 1, so scene 301 of kind 1 gets kindId 2.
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
    if (path == "abilityEncryption/textTranslate") {
        // A body that is not an object takes end() as a placeholder and is refused by the first
        // test below, before the iterator is used. Blank text is still a string and passes, ending
        // as a lone full stop.
        const auto text = call.body.is_object() ? call.body.find("text") : call.body.end();
        if (!call.body.is_object() || text == call.body.end() || !text->is_string())
            return sceneRefused("text 不能为空");
        return sceneOk(normalisedSentence(text->get<std::string>()));
    }
    // The recording itself is not looked at; the fixed words pass through the same normalisation
    // and come back as "Good morning.".
    if (path == "abilityEnglish/voiceTranslate")
        return sceneOk(normalisedSentence("good morning"));
    if (path == "exportWordPdf/getBookPdfPreviewImg")
        return sceneOk(Json("{{baseUrl}}static/image/wide.png"));
    return sceneOk(Json{{"pdfUrl", "{{baseUrl}}static/pdf/word-list.pdf"}});
}

// Checks run from the token to the body's shape, so a wrong token gets 401 even when the body is
// malformed too. Refused calls and translations leave the sessions untouched.
std::pair<int, Json> SceneStandIn::application(const std::string &authorization, const std::string &body,
                                               std::map<std::string, int> &sessions)
{
    if (authorization != std::string("Bearer ") + kApplicationToken)
        return {401, Json{{"code", "InvalidApiKey"}, {"message", "Invalid API-key provided."}}};
    // Parsing without exceptions turns malformed text into a discarded value, which the object
    // test then refuses with 400.
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("input") || !request["input"].is_object())
        return {400, Json{{"code", "InvalidParameter"}, {"message", "input is required"}}};
    const Json &input = request["input"];
    // Later messages overwrite earlier ones, so the newest user text wins; with no usable message
    // the result is empty.
    auto lastUser = [&input]() -> std::string {
        std::string said;
        if (input.contains("messages") && input["messages"].is_array())
            for (const Json &message : input["messages"])
                if (message.is_object() && message.value("role", "") == "user" && message.contains("content")
                    && message["content"].is_string())
                    said = message["content"].get<std::string>();
        return said;
    };
    // This has to come before the session handling, or each translation would open a session and
    // shift the numbering of the conversations.
    if (request.contains("model")) {
        return {200, Json{{"output", {{"choices", Json::array({Json{{"finishReason", "stop"},
                                                                   {"message", {{"role", "assistant"},
                                                                                {"content", "中文：" + lastUser()}}}}})}}},
                          {"requestId", "stand-in-translation"}}};
    }
    std::string session;
    // An id that is not in the map is not adopted: the caller gets a new session and must carry on
    // with the id in the reply.
    if (input.contains("session_id") && input["session_id"].is_string() && sessions.contains(input["session_id"]))
        session = input["session_id"].get<std::string>();
    else {
        session = "stand-in-session-" + std::to_string(sessions.size() + 1);
        sessions[session] = 0;
    }
    // The reply uses the count before the increment: 0 for a session's first turn, 1 for the next.
    const int turn = sessions[session]++;
    // A text prompt takes precedence over the message list.
    const std::string said =
        input.contains("prompt") && input["prompt"].is_string() ? input["prompt"].get<std::string>() : lastUser();
    // The greeting is for a first turn that brings no prompt. A first turn with the prompt "tea"
    // is echoed at once as "You said: tea. What else would you like?".
    const std::string text = turn == 0 && !input.contains("prompt")
                                 ? "Nice to meet you! What would you like?"
                                 : "You said: " + said + ". What else would you like?";
    return {200, Json{{"output", {{"text", text}, {"sessionId", session}, {"finishReason", "stop"}}},
                      {"requestId", "stand-in-turn-" + std::to_string(turn)}}};
}

} // namespace movra::tools
