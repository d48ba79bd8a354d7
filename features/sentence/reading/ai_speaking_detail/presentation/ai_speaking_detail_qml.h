#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::sentence::ai_speaking_detail {

// Registers the module Movra.Features.Sentence.AiSpeakingDetail (the scene
// book page and the views the reading lessons share), attaches the
// container and puts the page on "/sentence/ai-speaking-detail".
void registerAiSpeakingDetailQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::sentence::ai_speaking_detail
