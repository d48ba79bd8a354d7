/*
 * Builds the catalogue by walking the sample books once per grade and once more for the pupil's
 * own books. Two predicates decide where a book belongs, and one that meets neither is left out.
 * Each listed book is stamped with the id of the stage that holds it.
 */
#include "tools/api_stand_in/select_textbook_stand_in.h"

#include <algorithm>
#include <iterator>

namespace movra::tools {

namespace {

using platform::Json;

// A name's position plus the first grade is its grade, and the array's size sets the upper bound:
// four names cover grades 3 to 6. Adding a name extends the range.
const char *const kSelectTextbookGradeNames[] = {"三年级", "四年级", "五年级", "六年级"};
constexpr qint64 kSelectTextbookFirstGrade = 3;

bool selectTextbookOwnBook(const SampleBook &book)
{
    return book.stageType == 2;
}

bool selectTextbookGradeBook(const SampleBook &book)
{
    return book.stageType == 1 && book.grade >= kSelectTextbookFirstGrade &&
           book.grade < kSelectTextbookFirstGrade + qint64(std::size(kSelectTextbookGradeNames));
}

Json selectTextbookBookJson(const WordbookSampleData &data, const SampleBook &book)
{
    Json json = data.bookJson(book);
    // Own books may carry a grade as well, so the stage is chosen by the book's type first.
    json["stageId"] = selectTextbookOwnBook(book) ? SelectTextbookStandIn::kOwnBooksStageId : book.grade;
    return json;
}

} // namespace

Json SelectTextbookStandIn::catalogue(const WordbookSampleData &data, const Json &currentBook)
{
    Json stages = Json::array();
    for (std::size_t g = 0; g < std::size(kSelectTextbookGradeNames); ++g) {
        const qint64 grade = kSelectTextbookFirstGrade + qint64(g);
        Json editions = Json::array();
        for (const SampleBook &book : data.books()) {
            if (!selectTextbookGradeBook(book) || book.grade != grade)
                continue;
            // Editions appear in the order of their first book: types 5, 8, 5 give two editions,
            // the first with two books.
            auto edition = std::find_if(editions.begin(), editions.end(),
                                        [&](const Json &e) { return e["autoId"] == book.typeId; });
            if (edition == editions.end()) {
                editions.push_back(Json{{"autoId", book.typeId}, {"bookList", Json::array()}, {"typeName", book.typeName}});
                // Appending may move the array's storage, so the iterator is taken afresh before
                // it is used.
                edition = editions.end() - 1;
            }
            (*edition)["bookList"].push_back(selectTextbookBookJson(data, book));
        }
        // A grade without books still gets its stage, with an empty edition list.
        stages.push_back(Json{{"bookTypeList", std::move(editions)},
                              {"id", grade},
                              {"name", kSelectTextbookGradeNames[g]},
                              {"sefBookList", Json::array()},
                              {"showStatus", 1},
                              {"stageType", 1},
                              {"type", 0}});
    }
    Json own = Json::array();
    for (const SampleBook &book : data.books()) {
        if (selectTextbookOwnBook(book))
            own.push_back(selectTextbookBookJson(data, book));
    }
    stages.push_back(Json{{"bookTypeList", Json::array()},
                          {"id", kOwnBooksStageId},
                          {"name", "我的教材"},
                          {"sefBookList", std::move(own)},
                          {"showStatus", 1},
                          {"stageType", 2},
                          {"type", 0}});
    return Json{{"bookStageResultList", std::move(stages)},
                {"textbookEnglish", currentBook},
                {"topImage", "{{baseUrl}}static/image/catalogue_top.png"}};
}

} // namespace movra::tools
