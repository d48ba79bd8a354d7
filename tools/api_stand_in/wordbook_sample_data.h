#pragma once

// The wordbook sample data of the stand-in, read from data/wordbook: the
// catalogue (books.tsv), the units (units.tsv) and the words with their
// letter groups, meanings and exam frequencies (words.tsv). Sounds are the
// build's files word_<slug>.mp3 and letters_<slug>.mp3 under /static/audio/;
// addresses start with "{{baseUrl}}", which the server fills in.

#include "platform/json/json.h"

#include <map>
#include <string>
#include <vector>

namespace movra::tools {

struct SampleBook
{
    qint64 stageId = 0;
    std::string stageName;
    qint64 stageType = 0;
    qint64 typeId = 0;
    std::string typeName;
    qint64 bookId = 0;
    std::string bookName;
    qint64 grade = 0;
    qint64 term = 0;
    qint64 bookType = 0;
};

struct SampleUnit
{
    qint64 bookId = 0;
    qint64 courseId = 0;
    std::string courseName;
};

struct SampleWord
{
    qint64 bookWordId = 0;  // the word's entry in its unit
    qint64 wordsBasicId = 0; // the word itself, the same in every book
    qint64 courseId = 0;
    qint64 bookId = 0;
    std::string wordName;
    std::vector<std::string> letters;
    std::vector<std::string> symbols;
    std::vector<std::string> meanings;
    int examFrequency = 0;
};

class WordbookSampleData
{
public:
    // Throws std::runtime_error when a file is missing or malformed.
    explicit WordbookSampleData(const std::string &dataDir);

    const std::vector<SampleBook> &books() const { return books_; }
    const SampleBook *book(qint64 bookId) const;
    // The book's units; a book without units in units.tsv has four plain ones.
    std::vector<SampleUnit> units(qint64 bookId) const;
    const std::vector<SampleWord> &words() const { return words_; }
    std::vector<const SampleWord *> wordsOfBook(qint64 bookId) const;
    std::vector<const SampleWord *> wordsOfCourse(qint64 courseId) const;
    // The first entry of the word, or null.
    const SampleWord *word(qint64 wordsBasicId) const;
    // How many of the book's word entries the ids name.
    std::size_t countInBook(const std::vector<qint64> &ids, qint64 bookId) const;
    // {dayTab, reviewedSize, totalSize} of a book's due and reviewed words.
    platform::Json reviewCounts(const std::vector<qint64> &due, const std::vector<qint64> &reviewed,
                                qint64 bookId) const;

    // TextbookEnglishBean of a book, 24 keys.
    platform::Json bookJson(const SampleBook &book) const;
    // BookStageAllBean: the selection page's grade stages with their
    // editions and books, and the own books (SelectTextbookStandIn).
    platform::Json catalogueJson(const platform::Json &currentBook) const;
    // A file of data/wordbook/dictionary by its name without ".json"
    // ("apple", "apple.more"), or null.
    const platform::Json *dictionaryFile(const std::string &name) const;

    // A word with its letter groups and sounds; the marks as given.
    static platform::Json wordJson(const SampleWord &word, bool collected, bool mastered);

    // "ˈæpl": the views add the slashes
    static std::string phoneticOf(const SampleWord &word);
    static std::string soundSlug(const std::string &text);

    // A catalogue of invented books of at least `bytes` bytes as JSON text,
    // in the shape of catalogueJson, for measuring.
    static platform::Json largeCatalogue(std::size_t bytes);

private:
    std::vector<SampleBook> books_;
    std::vector<SampleUnit> units_;
    std::vector<SampleWord> words_;
    std::map<qint64, std::size_t> wordCounts_; // bookId -> words
    std::map<std::string, platform::Json> dictionary_;
};

} // namespace movra::tools
