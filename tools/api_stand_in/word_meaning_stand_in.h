#pragma once

// The meaning card's lookup ("unit/getBookPageWordsMeaning"): the tapped
// word (trimmed, punctuation around it dropped, any case) among the sample
// words answers its phonetic (the same for both accents), the British and
// American voices (word_<slug>.mp3, wordus_<slug>.mp3), its meanings with
// their parts of speech, the sentence of data/wordbook/meaning_sentences.tsv
// with its American voice (sentence_<slug>.mp3) when it has one, and
// collectStatus from the account's marks. Any other word answers existStatus
// 2 with a blank existMessage. The sounds are made at build time by
// tools/make-meaning-sounds.sh.

#include "tools/api_stand_in/wordbook_sample_data.h"

#include "platform/json/json.h"

#include <functional>
#include <map>
#include <string>

namespace movra::tools {

class WordMeaningStandIn
{
public:
    // The bean of `typed`; `collected` tells the account's collect mark of
    // a word id. Reads the sentences under dataDir on the first call.
    platform::Json answer(const std::string &dataDir, const WordbookSampleData &data, const std::string &typed,
                          const std::function<bool(qint64)> &collected);

private:
    struct Sentence
    {
        std::string text;
        std::string meaning;
    };

    bool loaded_ = false;
    std::map<std::string, Sentence> sentences_; // by lower-case word
};

} // namespace movra::tools
