#pragma once

// The speaking scenes' paths of the stand-in: the scene index has two
// kinds, the first with three scene books (ids 9101-9103, scenes 201-203),
// the second with one (9201, scene 301); each scene has its detail, each
// book eight dialogue sentences (word timings, spoken sounds, two pictures)
// and four words; both AI token paths (naming the AI application below), the
// PDF preview and the PDF export, the text normalisation and the server's
// recognition of a recording. Stateless but for the application's sessions.
//
//   GET  scene/sceneIndexListV2
//   GET  scene/sceneDetail               ?sceneId (refused for an unknown scene)
//   GET  scene/sceneBookSentenceList     ?bookId (refused for an unknown book)
//   POST sceneBook/loadSceneBookWordList {bookId}
//   GET  chat/getTempAIBotToken          ?appId
//   GET  chat/getTempAIToken             ?sceneId (sent empty)
//   POST exportWordPdf/getBookPdfPreviewImg      {bookId, catalogueId}: a picture address
//   POST exportWordPdf/createSceneBookPagePdfUrl {bookId}: {pdfUrl}
//   POST abilityEncryption/textTranslate {text}: the text as a sentence, with its tokens
//   POST abilityEnglish/voiceTranslate   a recording: "good morning"
//   GET  abilityEnglish/sentenceVoice    ?sentence: the sound kSentenceVoiceFile (MP3)
//
// The AI application (POST /outside/app, a bearer token of the token
// paths): a body with "model" is a translation, answered as the first
// choice's message; any other a conversation turn, answered as output.text
// with output.sessionId, a new session unless input.session_id names one.

#include "tools/api_stand_in/account_stand_in.h"

#include <map>
#include <string>

namespace movra::tools {

class SceneStandIn
{
public:
    // Spoken by tools/make-sentence-sounds.sh.
    static constexpr const char *kSentenceVoiceFile = "scene_5.mp3";
    static constexpr const char *kApplicationToken = "stand-in-scene-token";

    static bool handles(const std::string &path);
    AccountAnswer answer(const AccountCall &call) const;

    // The application's answer to `body` (an HTTP status and its JSON);
    // `sessions` counts the turns of each session id.
    static std::pair<int, platform::Json> application(const std::string &authorization, const std::string &body,
                                            std::map<std::string, int> &sessions);
};

} // namespace movra::tools
