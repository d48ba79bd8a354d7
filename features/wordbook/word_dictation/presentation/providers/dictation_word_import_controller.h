#pragma once

// The word import: sends the typed words to the server, stores the ids it
// found as the next exercise's checked words and names the dictation to
// open; reads the words of a photo under the loading overlay. Disposed
// when no page watches it.

#include "features/wordbook/word_dictation/data/dictation_word_import_state.h"

#include "platform/state/notifier_provider.h"

#include <qcoro/qcorotask.h>

namespace movra::features::wordbook::word_dictation {

class DictationWordImportController : public platform::Notifier<DictationWordImportState>
{
public:
    static constexpr const char *kNoWords = "请添加单词";
    static constexpr const char *kRecognizing = "正在识别中...";
    static constexpr const char *kPhotoFailed = "图片识别失败，请重试";

    DictationWordImportState build(platform::Ref &ref) override;

    // Blank text: "请添加单词", nothing sent. A refused envelope: its msg.
    // Success: the ids stored under "wordsIdCheckList", then the dictation
    // of those words. Transport and other failures pass on; submitting is
    // false again in every case.
    QCoro::Task<DictationWordImportActionResult> submit(QString text);
    // The words of the photo, or the text to toast. Never throws.
    QCoro::Task<WordOcrResult> recognize(QString imagePath);

    // The dictation an import opens: bookUnit at its defaults, entry home.
    static router::WordDictationParams importedDictation();

private:
    void update(bool DictationWordImportState::*field, bool value);
};

inline const platform::NotifierProvider<DictationWordImportController> dictationWordImportControllerProvider{
    {.autoDispose = true, .name = "dictationWordImportControllerProvider"}};

} // namespace movra::features::wordbook::word_dictation
