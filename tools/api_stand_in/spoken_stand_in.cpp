/*
 * Serves the two calls a spoken practice needs before talking: a credential for the language model
 * and the prompts of a scene. handles() must have accepted the path, because answer() treats
 * whatever is not the token path as a request for prompts.
 */
#include "tools/api_stand_in/spoken_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <chrono>

namespace movra::tools {

using platform::Json;

namespace {

constexpr const char *kTokenPath = "chat/getHuoShanReasoningAIToken";
constexpr const char *kSystemPath = "scene/aiFreeSystemDetail";

AccountAnswer credential()
{
    // Taken anew on each call, so the expiry stays 3600 seconds ahead however long the process
    // runs.
    const qint64 now = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    return {200, "", Json{{"dashscopeUrl", "{{baseUrl}}outside/responses"},
                          {"endModel", SpokenStandIn::kModel},
                          {"token", "{{freshToken}}"},
                          {"expires_at", now + 3600}}};
}

AccountAnswer systemDetail(const AccountCall &call)
{
    // A missing id becomes empty text, matches no scene and is refused. Ids are compared as text,
    // so "049" is not scene 49.
    const auto id = call.query.find("sceneId");
    const std::string scene = id == call.query.end() ? std::string() : id->second;
    if (scene == "49")
        return {200, "", Json{{"systemInfo", "You are Lisa, a friendly English teacher. Talk with the pupil about "
                                             "their day in short, simple sentences."},
                              {"intelSystemInfo", "Suggest one short answer the pupil could give next."}}};
    if (scene == "12")
        return {200, "", Json{{"systemInfo", "You are a waiter in a restaurant. Take the pupil's order in simple "
                                             "English and ask one question at a time."},
                              {"intelSystemInfo", "Suggest one short sentence the pupil could say to the waiter."}}};
    // Gives a client both forms of blank at once: a prompt of spaces and a null one.
    if (scene == std::to_string(SpokenStandIn::kBlankScene))
        return {200, "", Json{{"systemInfo", "  "}, {"intelSystemInfo", nullptr}}};
    return wordbookFailure(500, "场景不存在");
}

} // namespace

bool SpokenStandIn::handles(const std::string &path)
{
    return path == kTokenPath || path == kSystemPath;
}

AccountAnswer SpokenStandIn::answer(const AccountCall &call)
{
    return call.path == kTokenPath ? credential() : systemDetail(call);
}

} // namespace movra::tools
