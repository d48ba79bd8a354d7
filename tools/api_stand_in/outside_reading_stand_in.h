#pragma once

// The extracurricular books' and the course center's paths of the
// stand-in, beside the book contents' catalogue: book 8802 has one chapter,
// every other book three (ids bookId * 10 + n: audio with grammar, video,
// pictures), each of spoken sentences from data/wordbook/lecture_sentences
// .json starting where the one before ends; a chapter's words come in
// pages of ten; the course categories are a basic one, a hot one (one of
// its courses opens a chat) and an empty one. Chapter ids are texts on the
// two paths that send them so; a number there is refused. Stateless.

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
    AccountAnswer answer(const std::string &dataDir, const AccountCall &call);

private:
    platform::Json chapter(qint64 catalogueId) const;
    platform::Json chapterWords(qint64 catalogueId) const;

    std::optional<platform::Json> spoken_;
};

} // namespace movra::tools
