/*
 * Answers the read-book-info calls from fixed tables of book types, stages, outside books and
 * textbook kinds, while textbooks are computed from grade, kind and term. A caller asks handles()
 * first, since answer() treats a path it does not recognise as the home call. Catalogue calls are
 * built straight from the tables and touch no account state. Only saveUserRead changes something:
 * it puts a book id into the account's list in read_, which the home call then merges with the
 * shelf the caller passes in. Ids turn back into book JSON through findBook, so the tables and the
 * textbook id formula must agree.
 */
#include "tools/api_stand_in/reading_stand_in.h"

#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>

namespace movra::tools {

namespace {

using platform::Json;

// handles() matches against these strings and answer() compares with the same ones, so a new
// endpoint needs an entry here as well as its branch there.
const char *const kReadingPaths[] = {
    "read-book-info/getReadHomeInfo",      "read-book-info/getReadBookKindAll",
    "read-book-info/getReadHomeGradeList", "read-book-info/loadUserHomeReading",
    "read-book-info/loadBookKindByGrade",  "read-book-info/loadBookGradeList",
    "read-book-info/getReadBookStageByKind", "read-book-info/getReadBookExpansionStageAll",
    "read-book-info/getReadBookStageAll",  "read-book-info/loadUserReadingList",
    "read-book-info/saveUserRead",         "read-book-info/findReadBook",
};

std::string cover(qint64 fixture)
{
    // The {{baseUrl}} mark goes into the answer literally; nothing in this code fills it in. For
    // example, cover(201) ends in static/image/cover_201.png.
    return "{{baseUrl}}static/image/cover_" + std::to_string(fixture) + ".png";
}

// One outside-reading book of a stage's book type.
struct OutsideBook
{
    qint64 autoId;
    const char *bookName;
    qint64 stageId;
    qint64 typeId;
    qint64 coverFixture;
};

struct BookType
{
    qint64 autoId;
    const char *typeName;
};

struct Stage
{
    qint64 id;
    const char *name;
    qint64 kindId; // 0: the stages asked for without a kind
    bool expansion;
};

// The order here is the order of the type groups, both inside a stage and in the search answer.
const BookType kBookTypes[] = {{501, "故事"}, {502, "科普"}, {503, "绘本"}};

// A stage with kind 0 is reached in one of two ways: 901 through getReadBookStageByKind without a
// kind, 3001 and 3002 through the expansion menus.
const Stage kStages[] = {
    {1401, "L1 启蒙", ReadingStandIn::kReadingKind, false}, {1402, "L2 进阶", ReadingStandIn::kReadingKind, false},
    {1403, "L3 提高", ReadingStandIn::kReadingKind, false}, {101, "入门绘本", ReadingStandIn::kPictureBookKind, false},
    {102, "经典绘本", ReadingStandIn::kPictureBookKind, false},            {901, "综合", 0, false},
    {3001, "自然拼读", 0, true}, {3002, "名著选读", 0, true},
};

// stageId and typeId must name rows of the two tables above, or the book drops out of the stage
// lists though findBook still finds it. Ids stay below 10000, clear of the computed textbook ids.
// Row 2001 must remain, because the stage-all answers dereference its lookup without a check.
const OutsideBook kOutsideBooks[] = {
    {2001, "The Fox and the Little Star", 1401, 501, 201}, {2002, "Tom's Garden", 1401, 501, 202},
    {2003, "Why Is the Sky Blue", 1401, 502, 203},         {2004, "The Brave Little Boat", 1402, 501, 204},
    {2005, "Bees at Work", 1402, 502, 205},                {2006, "The Lost Kite", 1403, 501, 211},
    {2007, "My Red Hat", 101, 503, 212},                   {2008, "Cat and Dog", 101, 503, 301},
    {2009, "The Big Moon", 102, 503, 302},                 {2010, "Rain, Rain", 102, 503, 303},
    {2011, "A Day at School", 901, 501, 311},              {2012, "Phonics Fun", 3001, 502, 312},
    {2013, "Little Women (Easy)", 3002, 501, 201},
};

struct TextbookKind
{
    qint64 id;
    const char *name;
};

// The ids enter textbookId doubled, so they must stay below 50 to keep the books of one grade out
// of the next grade's hundred.
const TextbookKind kTextbookKinds[] = {{12, "人教版"}, {13, "外研版"}};
const char *const kGradeNames[] = {"一年级", "二年级", "三年级", "四年级", "五年级", "六年级",
                                   "七年级", "八年级", "九年级"};
// Must equal the number of names in kGradeNames, which is indexed with grade - 1 after checks
// against this bound.
constexpr qint64 kGrades = 9;
constexpr qint64 kTermsPerKind = 2;

// The textbook courses of a grade and kind: one per term.
qint64 textbookId(qint64 grade, qint64 kindId, qint64 term)
{
    // Grade 3 gives 10324 and 10325 for kind 12 and 10326 and 10327 for kind 13, so no two courses
    // share an id.
    return 10000 + grade * 100 + kindId * 2 + term;
}

// The grade must already be within 1 to kGrades, as it indexes the names unchecked. The cover
// cycles through 101 to 108: grade 3 in term 1 gets 101 + 4 % 8 = 105.
Json textbookJson(qint64 grade, const TextbookKind &kind, qint64 term)
{
    const qint64 id = textbookId(grade, kind.id, term);
    return Json{{"autoId", id},
                {"bookCover", cover(101 + (grade + term) % 8)},
                {"bookName", std::string(kGradeNames[grade - 1]) + (term == 0 ? "上册" : "下册") + " " + kind.name},
                {"bookVersion", kind.name},
                {"chapterNum", 8},
                {"grade", grade},
                {"readKindType", 1},
                {"stageType", 1},
                {"typeId", kind.id},
                {"wordsNum", 120 + grade * 10}};
}

// readKindType is 2 here and 1 for textbooks; the home call pairs this value with the book id to
// compare a read book with the shelf.
Json outsideJson(const OutsideBook &book)
{
    return Json{{"autoId", book.autoId},
                {"bookCover", cover(book.coverFixture)},
                {"bookName", book.bookName},
                {"bookType", book.typeId},
                {"chapterNum", 30},
                {"readKindType", 2},
                {"stageId", book.stageId},
                {"stageType", 3},
                {"typeId", book.typeId},
                {"wordsNum", 1500}};
}

// Groups the stage's books by type, with one pass over all books per type. Stage 1401 gets type
// 501 with 2001 and 2002, and type 502 with 2003.
Json stageJson(const Stage &stage)
{
    Json types = Json::array();
    for (const BookType &type : kBookTypes) {
        Json books = Json::array();
        for (const OutsideBook &book : kOutsideBooks) {
            if (book.stageId == stage.id && book.typeId == type.autoId)
                books.push_back(outsideJson(book));
        }
        // A type without books in this stage is left out instead of being sent with an empty list.
        if (!books.empty())
            types.push_back(Json{{"autoId", type.autoId}, {"bookList", std::move(books)}, {"typeName", type.typeName}});
    }
    return Json{{"bookTypeList", std::move(types)}, {"id", stage.id}, {"name", stage.name}, {"showStatus", 1},
                {"stageType", 3}};
}

// Stage menus each holding their one stage, as the stage-all answers carry.
Json stageMenus(bool expansion)
{
    Json menus = Json::array();
    for (const Stage &stage : kStages) {
        // Without expansion the stages of kind 0 are skipped too, so 901 appears in neither menu
        // list; with expansion the kind is not looked at, which lets 3001 and 3002 through.
        if (stage.expansion != expansion || (!expansion && stage.kindId == 0))
            continue;
        menus.push_back(Json{{"bookStageResults", Json::array({stageJson(stage)})}, {"id", stage.id},
                             {"name", stage.name}, {"showStatus", 1}, {"stageType", 3}});
    }
    return menus;
}

Json gradeOption(qint64 grade)
{
    return Json{{"key", std::to_string(grade)}, {"value", kGradeNames[grade - 1]}};
}

// Writes the book into the caller's holder and returns a pointer to it, so the result lives only
// as long as holder and changes if holder is reused. An unknown id returns null and leaves holder
// as it was.
const Json *findBook(qint64 id, Json &holder)
{
    for (const OutsideBook &book : kOutsideBooks) {
        if (book.autoId == id)
            return &(holder = outsideJson(book));
    }
    for (qint64 grade = 1; grade <= kGrades; ++grade) {
        for (const TextbookKind &kind : kTextbookKinds) {
            for (qint64 term = 0; term < kTermsPerKind; ++term) {
                // Textbooks have no table, so the id is found by computing each combination until
                // one matches: 10327 comes back as grade 3, kind 13, term 1.
                if (textbookId(grade, kind.id, term) == id)
                    return &(holder = textbookJson(grade, kind, term));
            }
        }
    }
    return nullptr;
}

Json readingKinds()
{
    return Json::array({Json{{"kindId", ReadingStandIn::kReadingKind}, {"kindName", "阅读"}, {"showImage", cover(201)}},
                        Json{{"kindId", ReadingStandIn::kPictureBookKind}, {"kindName", "绘本"}, {"showImage", cover(301)}},
                        Json{{"kindId", 20}, {"kindName", "拓展"}, {"showImage", cover(311)}}});
}

AccountAnswer homeInfo()
{
    // This card's description is markup with an image, a link and a script element, while the
    // other two cards carry plain text, so one answer holds both forms.
    const std::string description =
        "<p>拍下课本，<b>跟读</b>每一课。<img src=\"" + cover(101)
        + "\"><a href=\"https://example.invalid/more\">了解更多</a><script>document.title='x'</script></p>";
    Json modules = Json::array();
    const char *const titles[] = {"教材", "阅读", "绘本", "拓展"};
    for (int i = 0; i < 4; ++i) {
        modules.push_back(Json{{"background", cover(111 + i)}, {"icon", cover(201 + i)}, {"selectBackground", cover(301 + i)},
                               {"text", titles[i]}, {"type", i}});
    }
    return wordbookData(Json{
        {"kindList", std::move(modules)},
        {"list", Json::array({Json{{"buttonImg", cover(102)}, {"description", description}, {"topImg", cover(103)},
                                   {"topText", "拍照读课本"}, {"type", 1}},
                              Json{{"buttonImg", cover(104)}, {"description", "把喜欢的书放上书架。"},
                                   {"topImg", cover(105)}, {"topText", "我的书架"}, {"type", 2}},
                              Json{{"buttonImg", cover(106)}, {"description", "名师带读课程。"}, {"topImg", cover(107)},
                                   {"topText", "课程中心"}, {"type", 3}}})}});
}

} // namespace

bool ReadingStandIn::handles(const std::string &path)
{
    // The path is a std::string, so each comparison is by text and not by pointer; only a full,
    // exact path matches.
    return std::find(std::begin(kReadingPaths), std::end(kReadingPaths), path) != std::end(kReadingPaths);
}

// Forgets the read books of all accounts at once; the shelf is not held here and is unaffected.
void ReadingStandIn::reset()
{
    read_.clear();
}

AccountAnswer ReadingStandIn::answer(const AccountCall &call, const Shelf &shelf)
{
    const std::string &path = call.path;
    if (path == "read-book-info/getReadHomeInfo")
        return homeInfo();
    if (path == "read-book-info/getReadBookKindAll")
        return wordbookData(readingKinds());
    if (path == "read-book-info/getReadHomeGradeList") {
        Json primary = Json::array();
        for (qint64 grade = 1; grade <= 6; ++grade)
            primary.push_back(gradeOption(grade));
        Json middle = Json::array();
        for (qint64 grade = 7; grade <= kGrades; ++grade)
            middle.push_back(gradeOption(grade));
        return wordbookData(Json::array(
            {Json{{"iconImg", cover(108)}, {"list", std::move(primary)}, {"textImg", cover(111)}},
             Json{{"iconImg", cover(112)}, {"list", std::move(middle)}, {"textImg", cover(113)}}}));
    }
    if (path == "read-book-info/loadBookKindByGrade") {
        const qint64 grade = wordbookArg(call, "grade", 3);
        // Checked before the name lookup below, which would otherwise read outside kGradeNames. An
        // answer for a grade out of range therefore has no name.
        if (grade < 1 || grade > kGrades)
            return wordbookData(Json{{"bookStageResults", Json::array()}});
        Json kinds = Json::array();
        for (const TextbookKind &kind : kTextbookKinds)
            kinds.push_back(Json{{"id", kind.id}, {"name", kind.name}, {"showStatus", 1}, {"stageType", 1}, {"type", 1}});
        return wordbookData(Json{{"bookStageResults", std::move(kinds)}, {"name", kGradeNames[grade - 1]}});
    }
    if (path == "read-book-info/loadBookGradeList") {
        const qint64 grade = wordbookArg(call, "grade", 3);
        const qint64 kindId = wordbookArg(call, "kindId", 0); // null: every kind
        Json books = Json::array();
        for (const TextbookKind &kind : kTextbookKinds) {
            // A grade out of range skips every kind and yields an empty list, so textbookJson
            // never sees it. Grade 3 without a kind yields 10324 to 10327 in that order.
            if (grade < 1 || grade > kGrades || (kindId != 0 && kindId != kind.id))
                continue;
            for (qint64 term = 0; term < kTermsPerKind; ++term)
                books.push_back(textbookJson(grade, kind, term));
        }
        return wordbookData(Json{{"id", kindId == 0 ? Json(nullptr) : Json(kindId)}, {"sefBookList", std::move(books)}});
    }
    if (path == "read-book-info/getReadBookStageByKind") {
        const qint64 kindId = wordbookArg(call, "kindId", 0); // null: the stages without a kind
        Json stages = Json::array();
        for (const Stage &stage : kStages) {
            // Expansion stages also have kind 0, so they must be excluded explicitly; a call
            // without a kind then gets 901 alone.
            if (!stage.expansion && stage.kindId == kindId)
                stages.push_back(stageJson(stage));
        }
        return wordbookData(Json{{"bookStageResults", std::move(stages)}, {"id", kindId == 0 ? Json(nullptr) : Json(kindId)}});
    }
    if (path == "read-book-info/getReadBookExpansionStageAll" || path == "read-book-info/getReadBookStageAll") {
        // Holds the book that findBook's pointer refers to until the answer has been built.
        Json first;
        return wordbookData(Json{{"readBookStageResult", stageMenus(path == "read-book-info/getReadBookExpansionStageAll")},
                                 {"textbookEnglish", *findBook(2001, first)},
                                 {"topImage", "{{baseUrl}}static/image/catalogue_top.png"}});
    }
    if (path == "read-book-info/findReadBook") {
        const std::string name = lowerWordText(wordbookText(call, "bookName"));
        Json groups = Json::array();
        for (const BookType &type : kBookTypes) {
            Json books = Json::array();
            for (const OutsideBook &book : kOutsideBooks) {
                // Both sides pass through lowerWordText so they are compared in the same form, and
                // a match anywhere in the title counts. Searching "and" gives type 501 with 2001
                // and type 503 with 2008, and no group for 502. An empty name would match every
                // book.
                if (book.typeId == type.autoId && lowerWordText(book.bookName).find(name) != std::string::npos)
                    books.push_back(outsideJson(book));
            }
            if (!books.empty())
                groups.push_back(Json{{"autoId", type.autoId}, {"bookList", std::move(books)}, {"typeName", type.typeName}});
        }
        return wordbookData(std::move(groups));
    }
    // Creates an empty list the first time a token gets this far. The reference is to the stored
    // list, so the changes below persist between calls.
    std::vector<qint64> &read = read_[call.token];
    if (path == "read-book-info/saveUserRead") {
        Json holder;
        const qint64 bookId = wordbookArg(call, "textBookId");
        // Unknown ids are refused before the list is touched; the home merge below relies on this
        // when it uses findBook's result unchecked.
        if (!findBook(bookId, holder))
            return wordbookFailure(400, "书不存在");
        // Removing the id before putting it in front keeps the list free of duplicates with the
        // latest book first: reading 2001, 2002, 2001 leaves 2001, 2002.
        std::erase(read, bookId);
        read.insert(read.begin(), bookId);
        return wordbookData(nullptr);
    }
    // The shelf; the home lists after it the books read that are not on it.
    std::vector<std::pair<qint64, qint64>> entries(shelf.begin(), shelf.end());
    const bool list = path == "read-book-info/loadUserReadingList";
    // The reading list answer loops over nothing here and so shows the shelf alone.
    for (const qint64 bookId : list ? std::vector<qint64>{} : read) {
        Json holder;
        // The kind type comes from the book itself, so a read 2001 becomes {2, 2001}. It is
        // dropped only if the shelf has that same pair; the same id under another kind type would
        // be listed twice.
        const std::pair<qint64, qint64> entry{findBook(bookId, holder)->at("readKindType").get<qint64>(), bookId};
        if (!shelf.contains(entry))
            entries.push_back(entry);
    }
    Json books = Json::array();
    Json items = Json::array();
    for (const auto &[kindType, bookId] : entries) {
        Json holder;
        const Json *book = findBook(bookId, holder);
        if (!book)
            continue; // a shelf entry of a book the catalogue does not know
        books.push_back(*book);
        // The type sent is the one from the entry, so a shelf book keeps the kind type it was
        // shelved with.
        items.push_back(Json{{"courseId", bookId}, {"showImage", book->at("bookCover")},
                             {"showName", book->at("bookName")}, {"type", kindType}});
    }
    if (list)
        return wordbookData(std::move(books));
    return wordbookData(Json{{"kindList", readingKinds()},
                             {"more", Json{{"kindId", 0}, {"kindName", "更多"}, {"showImage", cover(312)}}},
                             {"userReadList", std::move(items)}});
}

} // namespace movra::tools
