#include "tools/api_stand_in/wordbook_sample_data.h"

#include "tools/api_stand_in/select_textbook_stand_in.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace movra::tools {

namespace {

using platform::Json;

constexpr qint64 kFirstWordId = 5001;
constexpr qint64 kFirstBookWordId = 80001;
const char *const kLetterColours[] = {"#42A5F5", "#EF5350", "#66BB6A", "#FFA726"};

// Keeps empty parts, unlike typedWordList: "a||b" gives three parts. An empty text gives none.
std::vector<std::string> splitSampleText(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline yields nothing after a final separator, so the empty last part is added here: "a|b|"
    // gives a, b and an empty text. Without it a row with an empty last column would fail the
    // column count in sampleRows.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// The tab-separated rows of a sample file, comments and blank lines left out.
std::vector<std::vector<std::string>> sampleRows(const std::string &path, std::size_t columns)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the wordbook sample file " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        auto row = splitSampleText(line, '\t');
        // The exact count lets the constructor index the columns of a row without bounds checks of
        // its own.
        if (row.size() != columns)
            throw std::runtime_error("malformed line in " + path + ": " + line);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Splits "a；b" at the full-width semicolon.
std::vector<std::string> sampleMeanings(const std::string &text)
{
    const std::string separator = "；";
    std::vector<std::string> meanings;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        meanings.push_back(text.substr(from, at - from));
        // The separator takes several bytes in UTF-8, so the search goes on after its full length
        // and not after one char.
        from = at + separator.size();
    }
    // The rest after the last separator. A text without a separator gives one meaning, an empty
    // text one empty meaning.
    meanings.push_back(text.substr(from));
    return meanings;
}

std::string examColourOf(int frequency)
{
    // The limits belong to the higher band: 50 is red, 49 and 35 are orange, 34 is blue.
    return frequency >= 50 ? "#FF5A5A" : frequency >= 35 ? "#FF9F2E" : "#5AA9FF";
}

std::string soundAddress(const char *kind, const std::string &text)
{
    return "{{baseUrl}}static/audio/" + std::string(kind) + "_" + WordbookSampleData::soundSlug(text) + ".mp3";
}

Json sampleBookJson(const SampleBook &book, qint64 wordsNum)
{
    // showOrder puts the grade before the term: grade 3 in term 2 gives 32, which sorts before 41.
    // Any term other than 1 gets the tag of the second term.
    return Json{{"addTime", "2024-08-20 09:00:00"},
                {"autoId", book.bookId},
                {"bookCover", "{{baseUrl}}static/image/cover_" + std::to_string(book.bookId) + ".png"},
                {"bookDesc", book.typeName + "英语" + book.bookName},
                {"bookName", book.bookName},
                {"bookType", book.bookType},
                {"bookTypeName", book.stageName + "英语"},
                {"bookVersion", book.typeName},
                {"chapterNum", 4},
                {"createTime", 1724115600000},
                {"frequencyType", 1},
                {"grade", book.grade},
                {"readKindType", 1},
                {"showOrder", book.grade * 10 + book.term},
                {"showStatus", 1},
                {"stageId", book.stageId},
                {"stageType", book.stageType},
                {"tags", book.term == 1 ? "上学期" : "下学期"},
                {"typeId", book.typeId},
                {"typeName", book.typeName},
                {"unitStatus", 1},
                {"uploadDesc", "教材内容由出版社授权"},
                {"uploadUser", "教研组"},
                {"wordsNum", wordsNum}};
}

// Stages, then their editions, in the order the books come.
Json sampleCatalogue(const std::vector<SampleBook> &books, const std::function<qint64(const SampleBook &)> &wordsNum,
                     const Json &currentBook, const std::string &topImage)
{
    Json stages = Json::array();
    for (const SampleBook &book : books) {
        // Only the last stage is compared, so books of one stage must stand together in the list.
        // A stage id that comes back after another one opens a second entry.
        if (stages.empty() || stages.back()["id"] != book.stageId) {
            stages.push_back(Json{{"bookTypeList", Json::array()},
                                  {"id", book.stageId},
                                  {"name", book.stageName},
                                  {"sefBookList", Json::array()},
                                  {"showStatus", 1},
                                  {"stageType", book.stageType},
                                  {"type", 0}});
        }
        // A reference into the last stage. It stays good for this round because stages grows only
        // above this line.
        Json &types = stages.back()["bookTypeList"];
        // The same rule one level down: a new edition starts when typeId differs from that of the
        // last edition in this stage.
        if (types.empty() || types.back()["autoId"] != book.typeId)
            types.push_back(Json{{"autoId", book.typeId}, {"bookList", Json::array()}, {"typeName", book.typeName}});
        types.back()["bookList"].push_back(sampleBookJson(book, wordsNum(book)));
    }
    return Json{{"bookStageResultList", std::move(stages)}, {"textbookEnglish", currentBook}, {"topImage", topImage}};
}

} // namespace

WordbookSampleData::WordbookSampleData(const std::string &dataDir)
{
    const std::string folder = dataDir + "/wordbook/";
    for (const auto &row : sampleRows(folder + "books.tsv", 10)) {
        // The columns fill SampleBook by position, so the order of its fields must match the order
        // of the columns in books.tsv.
        books_.push_back({std::stoll(row[0]), row[1], std::stoll(row[2]), std::stoll(row[3]), row[4],
                          std::stoll(row[5]), row[6], std::stoll(row[7]), std::stoll(row[8]), std::stoll(row[9])});
    }
    for (const auto &row : sampleRows(folder + "units.tsv", 3))
        units_.push_back({std::stoll(row[0]), std::stoll(row[1]), row[2]});
    std::map<std::string, qint64> ids;
    for (const auto &row : sampleRows(folder + "words.tsv", 6)) {
        SampleWord word;
        word.courseId = std::stoll(row[0]);
        // units_ must be filled by now. A course that units.tsv does not name leaves bookId at 0,
        // and if several units share a courseId the last one counts.
        for (const SampleUnit &unit : units_) {
            if (unit.courseId == word.courseId)
                word.bookId = unit.bookId;
        }
        word.wordName = row[1];
        word.letters = splitSampleText(row[2], '|');
        word.symbols = splitSampleText(row[3], '|');
        // wordJson walks both lists with one index, so they must be equally long.
        if (word.letters.size() != word.symbols.size())
            throw std::runtime_error("letter groups and sounds differ for " + word.wordName);
        word.meanings = sampleMeanings(row[4]);
        word.examFrequency = std::stoi(row[5]);
        // emplace leaves a known name alone, so a word that appears in several units keeps one
        // wordsBasicId. The rows apple, book, apple get 5001, 5002 and 5001; the repeat does not
        // grow the map, so the next new word gets 5003.
        const auto known = ids.emplace(word.wordName, kFirstWordId + static_cast<qint64>(ids.size())).first;
        word.wordsBasicId = known->second;
        // Counted by row and not by word, so the three rows above get 80001, 80002 and 80003.
        word.bookWordId = kFirstBookWordId + static_cast<qint64>(words_.size());
        ++wordCounts_[word.bookId];
        words_.push_back(std::move(word));
    }
    std::error_code missing;
    // With the error code a missing dictionary folder gives an empty loop instead of an exception,
    // so the dictionary is optional while the three .tsv files are not.
    for (const auto &file : std::filesystem::directory_iterator(folder + "dictionary", missing)) {
        if (file.path().extension() != ".json")
            continue;
        std::ifstream in(file.path());
        // stem() takes off only the last extension, so "apple.more.json" is stored as
        // "apple.more".
        dictionary_[file.path().stem().string()] = Json::parse(in);
    }
}

const Json *WordbookSampleData::dictionaryFile(const std::string &name) const
{
    const auto it = dictionary_.find(name);
    return it == dictionary_.end() ? nullptr : &it->second;
}

const SampleBook *WordbookSampleData::book(qint64 bookId) const
{
    for (const SampleBook &book : books_) {
        if (book.bookId == bookId)
            return &book;
    }
    return nullptr;
}

std::vector<SampleUnit> WordbookSampleData::units(qint64 bookId) const
{
    std::vector<SampleUnit> found;
    for (const SampleUnit &unit : units_) {
        if (unit.bookId == bookId)
            found.push_back(unit);
    }
    // Only a book of the catalogue gets the plain units; an unknown id returns an empty list. Book
    // 12 would get the courses 121 to 124, for which the words are looked up like for other
    // courses.
    if (found.empty() && book(bookId)) {
        for (int i = 1; i <= 4; ++i)
            found.push_back({bookId, bookId * 10 + i, "Unit " + std::to_string(i)});
    }
    return found;
}

std::vector<const SampleWord *> WordbookSampleData::wordsOfBook(qint64 bookId) const
{
    std::vector<const SampleWord *> found;
    for (const SampleWord &word : words_) {
        if (word.bookId == bookId)
            found.push_back(&word);
    }
    return found;
}

// Counts entries and not ids: a word that stands in two units of the book adds 2 for its single
// id, and an id from another book adds nothing.
std::size_t WordbookSampleData::countInBook(const std::vector<qint64> &ids, qint64 bookId) const
{
    std::size_t count = 0;
    for (const SampleWord *entry : wordsOfBook(bookId))
        count += std::find(ids.begin(), ids.end(), entry->wordsBasicId) != ids.end() ? 1 : 0;
    return count;
}

Json WordbookSampleData::reviewCounts(const std::vector<qint64> &due, const std::vector<qint64> &reviewed,
                                      qint64 bookId) const
{
    const std::size_t total = countInBook(due, bookId);
    // dayTab follows the due words alone, so a book with reviewed words but nothing due has 0.
    return Json{{"dayTab", total > 0 ? 1 : 0}, {"reviewedSize", countInBook(reviewed, bookId)}, {"totalSize", total}};
}

std::vector<const SampleWord *> WordbookSampleData::wordsOfCourse(qint64 courseId) const
{
    std::vector<const SampleWord *> found;
    for (const SampleWord &word : words_) {
        if (word.courseId == courseId)
            found.push_back(&word);
    }
    return found;
}

// A word that stands in several units is found at its first row, so courseId, bookId and
// bookWordId are those of that row.
const SampleWord *WordbookSampleData::word(qint64 wordsBasicId) const
{
    for (const SampleWord &word : words_) {
        if (word.wordsBasicId == wordsBasicId)
            return &word;
    }
    return nullptr;
}

Json WordbookSampleData::bookJson(const SampleBook &book) const
{
    const auto count = wordCounts_.find(book.bookId);
    // wordCounts_ has keys only for books with words, hence the 0 for the others.
    return sampleBookJson(book, count == wordCounts_.end() ? 0 : static_cast<qint64>(count->second));
}

Json WordbookSampleData::catalogueJson(const Json &currentBook) const
{
    return SelectTextbookStandIn::catalogue(*this, currentBook);
}

Json WordbookSampleData::wordJson(const SampleWord &word, bool collected, bool mastered)
{
    Json letters = Json::array();
    for (std::size_t i = 0; i < word.letters.size(); ++i) {
        // True for an empty group as well as for one of blanks, such as the gap in a phrase. Such
        // a group gets no sound address. The colours repeat after four groups, so the fifth has
        // the first colour again.
        const bool blank = word.letters[i].find_first_not_of(' ') == std::string::npos;
        letters.push_back(Json{{"letterSymbol", word.symbols[i]},
                               {"letterVoice", blank ? "" : soundAddress("letters", word.letters[i])},
                               {"wordsLetter", word.letters[i]},
                               {"wordsSymbolColor", kLetterColours[i % std::size(kLetterColours)]}});
    }
    return Json{{"bookWordId", word.bookWordId},
                {"wordsBasicId", word.wordsBasicId},
                {"courseId", word.courseId},
                {"wordName", word.wordName},
                {"wordSymbolEn", phoneticOf(word)},
                {"wordTranslateList", word.meanings},
                {"wordVoiceEn", soundAddress("word", word.wordName)},
                {"enLetterSplitDataList", std::move(letters)},
                {"totalExamFreq", std::to_string(word.examFrequency)},
                {"examFreqColor", examColourOf(word.examFrequency)},
                {"collectStatus", collected ? 1 : 0},
                {"masterStatus", mastered ? 1 : 0}};
}

std::string WordbookSampleData::phoneticOf(const SampleWord &word)
{
    std::string joined;
    for (const std::string &symbol : word.symbols)
        joined += symbol;
    return joined;
}

std::string WordbookSampleData::soundSlug(const std::string &text)
{
    std::string slug;
    for (const char c : text) {
        // ASCII ranges keep the result independent of the locale. "Ice cream" becomes "ice_cream",
        // and each byte of a non-ASCII letter becomes its own underscore. The slug is part of the
        // sound file names, so a change here must be matched there.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        slug += plain ? c : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : '_';
    }
    return slug;
}

Json WordbookSampleData::largeCatalogue(std::size_t bytes)
{
    static const char *const stageNames[] = {"小学", "初中", "高中"};
    static const char *const publishers[] = {"新起点出版社", "青禾教育出版社", "远航外语出版社", "星桥教育出版社",
                                             "明远外语出版社", "北辰教育出版社"};
    static const char *const grades[] = {"一年级", "二年级", "三年级", "四年级", "五年级", "六年级"};
    std::vector<SampleBook> books;
    // Captures books by reference, so each call builds the whole catalogue from the books made so
    // far. The nullptr becomes a JSON null for the current book.
    const auto catalogue = [&books] {
        return sampleCatalogue(books, [](const SampleBook &book) { return 40 + book.bookId % 80; }, nullptr,
                               "https://static.example/catalogue_top.png");
    };
    // About 1 KB a book: grow in steps until the text is large enough.
    for (qint64 round = 0;; ++round) {
        for (qint64 i = 0; i < 200; ++i) {
            // The running number decides every field. A stage lasts 400 books and an edition 20.
            // For n = 1345 the stage index is 0, the stage id 4, the edition 1067, the grade 1 and
            // the term 2.
            const qint64 n = round * 200 + i;
            const qint64 stage = (n / 400) % 3;
            const qint64 type = (n / 20) % 6;
            const std::string term = n % 2 == 0 ? "上册" : "下册";
            // The stage id goes up by 3 after each 1200 books while the names start again, so
            // sampleCatalogue sees a new id at each change of stage.
            books.push_back({stage + 1 + (n / 1200) * 3, stageNames[stage], stage + 1, 1000 + n / 20,
                             publishers[type], 100000 + n, std::string(grades[(n / 2) % 6]) + term, (n / 2) % 6 + 1,
                             n % 2 + 1, stage + 1});
        }
        Json made = catalogue();
        // Measured on the compact text after each 200 books, so the result can exceed the wanted
        // size by up to one step, and even 0 bytes gives 200 books.
        if (made.dump().size() >= bytes)
            return made;
    }
}

} // namespace movra::tools
