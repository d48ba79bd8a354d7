#pragma once

#include <QString>

#include <cstddef>

namespace movra::shared {

// A highlighted position: page, sentence on it and word in it; -1 means no
// sentence or no word. Every operation gives a new cursor.
struct SentenceWordCursor
{
    int page = 0;
    int sentence = 0;
    int word = -1;

    SentenceWordCursor selectPage(int p) const { return {p, -1, -1}; }
    SentenceWordCursor selectSentence(int s) const { return {page, s, -1}; }
    SentenceWordCursor setSentence(int s) const { return {page, s, word}; }
    SentenceWordCursor selectWord(int w) const { return {page, sentence, w}; }

    bool operator==(const SentenceWordCursor &) const = default;
    QString toString() const;
};

std::size_t qHash(const SentenceWordCursor &cursor, std::size_t seed = 0) noexcept;

// One current item among n.
struct IndexCursor
{
    int index = 0;

    IndexCursor select(int i) const { return {i}; }
    IndexCursor next() const { return {index + 1}; }
    IndexCursor previous() const { return {index - 1}; }

    bool operator==(const IndexCursor &) const = default;
    QString toString() const;
};

std::size_t qHash(const IndexCursor &cursor, std::size_t seed = 0) noexcept;

} // namespace movra::shared
