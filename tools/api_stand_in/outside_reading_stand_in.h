#pragma once

// The extracurricular books' and the course center's paths of the
// stand-in, beside the book contents' catalogue: book 8802 has one chapter,
// every other book three (ids bookId * 10 + n: audio with grammar, video,
// pictures), each of spoken sentences from data/wordbook/lecture_sentences
// .json starting where the one before ends; a chapter's words come in
// pages of ten; the course categories are a basic one, a hot one (one of
// its courses opens a chat) and an empty one. Chapter ids are texts on the
// two paths that send them so; a number there is refused. A chapter names
// its media file (tools/make-outside-reading-media.sh: the audio of
// chapters 1 and 3, the video of chapter 2, the pictures of chapter 3 and
// the PDF preview pages) only once it is in the audio, video or image
// folder; until then its address is null (a preview page is left out).
// Stateless.

#include "tools/api_stand_in/account_stand_in.h"

#include <optional>
#include <string>

namespace movra::tools {

class OutsideReadingStandIn
{
public:
    static constexpr qint64 kOneChapterBookId = 8802;
    static constexpr int kWordsPerPage = 10;

    static bool handles(const std::string &path);
    // The folders of /static/audio/, /static/video/ and /static/image/;
    // empty: no media.
    void setMediaDirs(std::string audioDir, std::string videoDir, std::string imageDir);
    AccountAnswer answer(const std::string &dataDir, const AccountCall &call);

private:
    platform::Json chapter(qint64 catalogueId) const;
    platform::Json chapterWords(qint64 catalogueId) const;
    platform::Json mediaUrl(qint64 number, qint64 mediaType) const;
    // "{{baseUrl}}static/<kind>/<file>" when the file is in `dir`, else null.
    static platform::Json servedFile(const std::string &dir, const char *kind, const std::string &file);

    std::optional<platform::Json> spoken_;
    std::string audioDir_;
    std::string videoDir_;
    std::string imageDir_;
};

} // namespace movra::tools
