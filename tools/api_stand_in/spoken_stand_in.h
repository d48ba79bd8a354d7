#pragma once

// The AI spoken practice's paths of the stand-in. Stateless.
//
//   GET chat/getHuoShanReasoningAIToken  the language model's credential: the
//       stand-in's own "outside/responses", a fresh token, an hour ahead
//   GET scene/aiFreeSystemDetail         ?sceneId: the prompts of scenes 49
//       and 12, blank prompts for scene 7; refused for any other scene
//
// "outside/responses" refuses a missing bearer with 401; a "status" rule
// with "times" refuses that many requests. "ability/sentenceVoice" streams
// the same sound as the scenes' "abilityEnglish/sentenceVoice".

#include "tools/api_stand_in/account_stand_in.h"

#include <string>

namespace movra::tools {

class SpokenStandIn
{
public:
    static constexpr const char *kModel = "stand-in-reasoning-model";
    // A scene whose prompts are blank.
    static constexpr qint64 kBlankScene = 7;

    static bool handles(const std::string &path);
    static AccountAnswer answer(const AccountCall &call);
};

} // namespace movra::tools
