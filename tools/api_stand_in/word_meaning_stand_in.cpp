/*
 * Looks up a tapped word among the sample words and answers with its meanings, phonetic, sound
 * addresses and, where one exists, an example sentence. The sentences are read from a file on the
 * first call and kept, so `dataDir` no longer matters once loading has succeeded. The tapped text
 * and the sample names are trimmed and lowered in the same way before they are compared. An
 * unknown word is a normal answer, while a missing or malformed file throws.
 */
#include "tools/api_stand_in/word_meaning_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace movra::tools {

namespace {

using platform::Json;

std::string soundAddress(const char *kind, const std::string &text)
{
    return "{{baseUrl}}static/audio/" + std::string(kind) + "_" + WordbookSampleData::soundSlug(text) + ".mp3";
}

// Plain range checks do not depend on the locale, and the bytes of a multi-byte character count as
// no letter.
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The word as tapped, without white space and the punctuation around it.
std::string bareWord(const std::string &typed)
{
    // Only the ends are trimmed, so "ice-cream," loses its comma but keeps the hyphen. Text
    // without any ASCII letter leaves nothing.
    std::size_t from = 0;
    std::size_t to = typed.size();
    while (from < to && !isAsciiLetter(typed[from]))
        ++from;
    while (to > from && !isAsciiLetter(typed[to - 1]))
        --to;
    return lowerWordText(typed.substr(from, to - from));
}

// "n. 苹果；苹果树" as {wordPos "n.", wordMeaning "苹果；苹果树"}; a text
// without a leading part of speech keeps an empty one.
Json meaningEntry(const std::string &text)
{
    const std::size_t space = text.find(' ');
    // The first word counts as a part of speech only if it ends in a dot. The test for space > 0
    // keeps text[space - 1] inside the string.
    if (space != std::string::npos && space > 0 && text[space - 1] == '.')
        return Json{{"wordMeaning", text.substr(space + 1)}, {"wordPos", text.substr(0, space)}};
    return Json{{"wordMeaning", text}, {"wordPos", ""}};
}

// The answer splits the joined text only once, so "n. a" and "v. b" become wordPos "n." and
// wordMeaning "a；v. b".
std::string joined(const std::vector<std::string> &parts)
{
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : "；") + part;
    return text;
}

} // namespace

Json WordMeaningStandIn::answer(const std::string &dataDir, const WordbookSampleData &data, const std::string &typed,
                                const std::function<bool(qint64)> &collected)
{
    if (!loaded_) {
        const std::string path = dataDir + "/wordbook/meaning_sentences.tsv";
        std::ifstream file(path);
        if (!file)
            throw std::runtime_error("missing " + path);
        for (std::string line; std::getline(file, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            const std::size_t first = line.find('\t');
            // Without a first tab the second is npos too, so one test catches both cases. Any
            // further tab stays in the last column.
            const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
            if (second == std::string::npos)
                throw std::runtime_error("malformed line in " + path + ": " + line);
            sentences_[lowerWordText(line.substr(0, first))] = {line.substr(first + 1, second - first - 1),
                                                                line.substr(second + 1)};
        }
        // Set only after the whole file is read, so a call that threw is followed by a fresh
        // attempt.
        loaded_ = true;
    }

    const std::string wanted = bareWord(typed);
    const SampleWord *found = nullptr;
    for (const SampleWord &word : data.words()) {
        // Without the empty check, a tap on punctuation alone would match a sample name that has
        // no ASCII letters.
        if (!wanted.empty() && bareWord(word.wordName) == wanted) {
            found = &word;
            break;
        }
    }
    if (!found)
        return Json{{"existStatus", 2}, {"existMessage", "  "}, {"wordName", typed}};

    const std::string phonetic = "/" + WordbookSampleData::phoneticOf(*found) + "/";
    Json bean{{"collectStatus", collected(found->wordsBasicId) ? 1 : 0},
              {"existMessage", nullptr},
              {"existStatus", 1},
              {"wordName", found->wordName},
              {"wordSymbolEn", phonetic},
              {"wordSymbolUs", phonetic},
              {"wordVoiceEn", soundAddress("word", found->wordName)},
              {"wordVoiceUs", soundAddress("wordus", found->wordName)},
              {"wordsBasicId", found->wordsBasicId},
              {"wordMeaningsList", Json::array({meaningEntry(joined(found->meanings))})},
              {"sentencesData", nullptr}};
    // The key is lowered as at loading but not trimmed, so punctuation around a word in the file
    // has to match the sample name.
    if (const auto it = sentences_.find(lowerWordText(found->wordName)); it != sentences_.end()) {
        bean["sentencesData"] = Json{{"sentenceMeaning", it->second.meaning},
                                     {"sentencesVoiceEn", nullptr},
                                     {"sentencesVoiceUs", soundAddress("sentence", found->wordName)},
                                     {"wordSentence", it->second.text},
                                     {"sceneImage", nullptr},
                                     {"sceneVideo", nullptr}};
    }
    return bean;
}

} // namespace movra::tools
