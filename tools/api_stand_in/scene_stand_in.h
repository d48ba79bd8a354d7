#pragma once

// The speaking scenes' paths of the stand-in: the scene index has two
// kinds, the first with three scene books (ids 9101-9103, scenes 201-203),
// the second with one (9201, scene 301); each scene has its detail, each
// book eight dialogue sentences (word timings, spoken sounds, two pictures)
// and four words (three of the wordbook samples with their letter groups and
// sounds, "need" without either); both AI token paths, the PDF preview (a
// picture per book, an empty address for another book) and the PDF export.
// Stateless.
//
//   GET  scene/sceneIndexListV2
//   GET  scene/sceneDetail               ?sceneId (refused for an unknown scene)
//   GET  scene/sceneBookSentenceList     ?bookId (refused for an unknown book)
//   POST sceneBook/loadSceneBookWordList {bookId}
//   GET  chat/getTempAIBotToken          ?appId
//   GET  chat/getTempAIToken             ?sceneId (sent empty)
//   POST exportWordPdf/getBookPdfPreviewImg      {bookId, catalogueId}: a picture address
//   POST exportWordPdf/createSceneBookPagePdfUrl {bookId}: {pdfUrl}

#include "tools/api_stand_in/account_stand_in.h"

#include <string>

namespace movra::tools {

class WordbookSampleData;

class SceneStandIn
{
public:
    static bool handles(const std::string &path);
    AccountAnswer answer(const WordbookSampleData &data, const AccountCall &call) const;
};

} // namespace movra::tools
