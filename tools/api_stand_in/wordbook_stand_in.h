#pragma once

// The wordbook endpoints of the stand-in, over the sample data of
// WordbookSampleData and a small state per account (the token's live
// account, kept across its logins; a token of no account, or none, is a
// guest of its own): the current and plan book with the textbook
// history, collect, master and wrong marks, and the learned, reviewed,
// planned and plan-reviewed word ids that raise the home counts.
// "bookV2/clearUserBookLeanInfoV2Post" forgets a book's study record and
// marks. Thread-safe; the sample files are read on the first call.
//
// Answers follow the server: details give the asked word with up to
// pageSize words around it (0: the whole list) and its index; the saved lists
// page by their cursors (collectId, wrongId), ten entries a page, filtered
// by wordsType (4 not mastered, 3 mastered) with totalSize counting the
// filtered entries; an unknown book or word answers 400.
//
// The custom wordbooks, the book contents, the photo-reading library and
// the study plan and the word-series articles have their own state
// (custom_wordbook_stand_in.h, book_contents_stand_in.h,
// photo_library_stand_in.h, plan_stand_in.h, words_writing_stand_in.h,
// study_calendar_stand_in.h).
// The exercise lists, walkman playlists, candy-rush boards, fast-learning
// cards and end-of-exercise marks of every word source answer with the
// words of that source (the checked words, a unit's, the custom unit's, the
// learned, mastered, collected, wrong or planned ones); a candy-rush board
// holds the next five of them that its idList leaves, wordsNum all of them.
//
// The dictionary entry and its exam "more" payload answer
// data/wordbook/dictionary/<word>.json and <word>.more.json ("apple" with
// every section, "cake" with its word and two sentences, "tea" with none);
// any other word answers its word section only, and an empty "more".
//
// The vocabulary PDF export: each preview answers the rows of its source
// (a source the account has no words in yet shows the food unit's), the
// course preview fills 23 rows from its book and ends with a blank row; the
// options are three word settings and seven templates; every create answers
// the address of the sample PDF under /static/pdf/.
//
// OCR: the token answers name the stand-in's own (loopback) address as the
// vision endpoint (the dictation check's as "dashcodeUrl"); photo uploads
// (multipart field "file") answer the words of the sample unit as text, one
// a line; the text conversions answer the words of the vision answer they
// are given ("{}" for an answer whose "words" list is empty).
//
// The meaning card's lookup answers one word (word_meaning_stand_in.h).
//
// The word PK paths answer from game_stand_in.h, per token; the store and
// my-area paths (the user detail among them) from store_stand_in.h, on the
// PK gold.
//
// The word lookup of typed words answers its seven keys: the known words
// are "success" and their ids the wordsIdList, the others "notFind"; the
// "have" group stays empty.

#include "tools/api_stand_in/account_stand_in.h"
#include "tools/api_stand_in/book_contents_stand_in.h"
#include "tools/api_stand_in/custom_wordbook_stand_in.h"
#include "tools/api_stand_in/game_stand_in.h"
#include "tools/api_stand_in/outside_reading_stand_in.h"
#include "tools/api_stand_in/scene_stand_in.h"
#include "tools/api_stand_in/photo_library_stand_in.h"
#include "tools/api_stand_in/plan_stand_in.h"
#include "tools/api_stand_in/reading_stand_in.h"
#include "tools/api_stand_in/my_stand_in.h"
#include "tools/api_stand_in/store_stand_in.h"
#include "tools/api_stand_in/textbook_text_stand_in.h"
#include "tools/api_stand_in/study_calendar_stand_in.h"
#include "tools/api_stand_in/word_meaning_stand_in.h"
#include "tools/api_stand_in/wordbook_sample_data.h"
#include "tools/api_stand_in/words_writing_stand_in.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace movra::tools {

class WordbookStandIn
{
public:
    // Whether `path` is one of the wordbook endpoints.
    static bool handles(const std::string &path);
    // How often the token reported that daily task.
    int completedTasks(const std::string &token, qint64 taskId) const;
    // The answer from the sample data under dataDir (read once).
    AccountAnswer answer(const std::string &dataDir, const AccountCall &call);
    // Where the extracurricular chapters' media lie; before the first answer.
    void setMediaDirs(const std::string &audioDir, const std::string &videoDir, const std::string &imageDir)
    {
        outside_.setMediaDirs(audioDir, videoDir, imageDir);
    }
    // Every account's state forgotten.
    void reset();
    // The names of the sample words (read once from dataDir).
    std::vector<std::string> wordNames(const std::string &dataDir);
    // Collects the first `count` distinct sample words for `account` (a
    // domain id, or "token:" and a token of no account) and records them
    // wrong; the first `mastered` of them are marked mastered. Other
    // accounts keep their marks. The number of words saved.
    std::size_t seedSavedWords(const std::string &dataDir, const std::string &account, std::size_t count,
                               std::size_t mastered);

private:
    struct Marked
    {
        qint64 entryId = 0; // the cursor of the saved lists
        qint64 wordsBasicId = 0;
    };
    struct State
    {
        qint64 currentBookId = 0;
        qint64 planBookId = 0;
        std::vector<qint64> history; // latest first
        std::vector<Marked> collected;
        std::vector<Marked> wrong;
        std::set<qint64> mastered;
        std::vector<qint64> learned; // in the order written
        std::vector<qint64> reviewed;
        std::vector<qint64> planned;
        std::vector<qint64> planReviewed;
        qint64 lastEntryId = 0;
        // The learned and mastered lists' mastered words were added.
        bool progressSeeded = false;
    };
    struct Request
    {
        const AccountCall &call;
        State &state;
    };
    struct SavedPage
    {
        platform::Json entries = platform::Json::array();
        qint64 last = 0; // the cursor of the last entry, 0 when none
        bool more = false;
        qint64 total = 0; // the entries the filter keeps
    };
    using Handler = AccountAnswer (WordbookStandIn::*)(const Request &);
    // The sample custom wordbook and scene book take the words of these units.
    static constexpr qint64 kSelfBookCourse = 1015;
    static constexpr qint64 kSceneBookCourse = 1014;

    static const std::map<std::string, Handler> &handlers();

    // Shared by the groups (wordbook_stand_in.cpp): accepted calls, the
    // learning-progress writes and the words as the lists show them.
    AccountAnswer record(const Request &request);
    std::vector<const SampleWord *> wordsOfIds(const std::vector<qint64> &ids) const;
    platform::Json wordJson(const State &state, const SampleWord &word) const;
    platform::Json wordList(const State &state, const std::vector<const SampleWord *> &words) const;

    // The home (wordbook/home_stand_in.cpp).
    AccountAnswer catalogue(const Request &request);
    AccountAnswer chooseBook(const Request &request);
    AccountAnswer history(const Request &request);
    AccountAnswer historyProgress(const Request &request);
    AccountAnswer homeBookInfo(const Request &request);
    AccountAnswer unitTraining(const Request &request);
    AccountAnswer haveUnit(const Request &request);
    AccountAnswer selfBookSection(const Request &request);
    AccountAnswer clearRecord(const Request &request);
    platform::Json progressOf(const State &state, qint64 bookId) const;

    // The book word lists (wordbook/book_words_stand_in.cpp).
    AccountAnswer courses(const Request &request);
    AccountAnswer courseIndex(const Request &request);
    AccountAnswer unitInfo(const Request &request);
    AccountAnswer topTabs(const Request &request);
    AccountAnswer courseWordPage(const Request &request);
    AccountAnswer studyWordPage(const Request &request);
    AccountAnswer examWordPage(const Request &request);
    AccountAnswer courseWords(const Request &request);
    // One page of a unit's words under the unit study filter, by autoId cursor.
    platform::Json filteredUnitPage(const State &state, qint64 courseId, qint64 cursor, std::size_t pageSize,
                                    qint64 wordsType) const;

    // The word details (wordbook/word_detail_stand_in.cpp).
    AccountAnswer detail(const Request &request);
    AccountAnswer tabStrip(const Request &request);
    AccountAnswer singleWord(const Request &request);
    // The learned and mastered word lists (wordbook/progress_lists_stand_in.cpp).
    AccountAnswer learnedWordList(const Request &request);
    AccountAnswer masteredWordList(const Request &request);
    void seedProgressLists(State &state) const;
    // The words a detail or tab-strip path lists, in order.
    std::vector<const SampleWord *> sourceWords(const Request &request) const;

    // The word lookups (wordbook/word_lookup_stand_in.cpp).
    AccountAnswer search(const Request &request);
    AccountAnswer listeningPractice(const Request &request);
    AccountAnswer dictionary(const Request &request);
    AccountAnswer examMore(const Request &request);
    AccountAnswer phonics(const Request &request);
    AccountAnswer pageMeanings(const Request &request);

    // The marks and saved lists (wordbook/marks_stand_in.cpp).
    AccountAnswer mark(const Request &request);
    AccountAnswer collectedPage(const Request &request);
    AccountAnswer wrongPage(const Request &request);
    AccountAnswer batchDeletion(const Request &request);
    // Up to ten saved words after the cursor, each with its entry id under idKey.
    // wordsType 4 keeps the words not mastered, 3 the mastered, any other all.
    SavedPage savedPage(const State &state, const std::vector<Marked> &marks, qint64 cursor, qint64 wordsType,
                        const char *idKey, bool idFirst) const;

    // The daily review (wordbook/review_stand_in.cpp).
    AccountAnswer todayReview(const Request &request);
    AccountAnswer reviewDays(const Request &request);
    AccountAnswer reviewPage(const Request &request);
    AccountAnswer reviewType(const Request &request);
    AccountAnswer fastList(const Request &request);
    // A review list row, reviewed when its id is in `reviewed`.
    platform::Json reviewRow(const State &state, const SampleWord &word, const std::vector<qint64> &reviewed) const;

    // The deep review's groups and passes (deep_review_stand_in.cpp).
    AccountAnswer deepReviewGroup(const Request &request);
    AccountAnswer deepReviewPass(const Request &request);
    std::vector<const SampleWord *> deepReviewDayWords(const Request &request) const;

    // The exercise families (wordbook/exercise_stand_in.cpp).
    AccountAnswer exerciseList(const Request &request);
    AccountAnswer walkmanList(const Request &request);
    AccountAnswer crushBoard(const Request &request);
    AccountAnswer fastCards(const Request &request);
    AccountAnswer endMap(const Request &request);
    // The words an exercise path of any family runs on.
    std::vector<const SampleWord *> exerciseWords(const Request &request) const;
    // An exercise word (the item of the exercise lists): the studied form's
    // splits and options, both accents and a Chinese clip.
    platform::Json exerciseWordJson(const State &state, const SampleWord &word) const;
    platform::Json walkmanWordJson(const State &state, const SampleWord &word) const;
    // A fast-learning card, the index-th of its list; withId keeps every id.
    platform::Json fastCardJson(const State &state, const SampleWord &word, std::size_t index, bool withId) const;

    // OCR, the share text and the photo search (wordbook/ocr_stand_in.cpp).
    AccountAnswer ocrToken(const Request &request);
    AccountAnswer dictationOcrToken(const Request &request);
    AccountAnswer ocrUpload(const Request &request);
    AccountAnswer ocrText(const Request &request);
    AccountAnswer ocrSentenceUpload(const Request &request);
    AccountAnswer ocrSentenceText(const Request &request);
    AccountAnswer shareText(const Request &request);
    AccountAnswer photoSearch(const Request &request);

    // The vocabulary PDF export (wordbook/pdf_stand_in.cpp).
    AccountAnswer pdfPreview(const Request &request);
    AccountAnswer pdfOptions(const Request &request);
    AccountAnswer pdfCreate(const Request &request);
    // The words a PDF preview of any source lists.
    std::vector<const SampleWord *> pdfWords(const Request &request) const;

    mutable std::mutex mutex_;
    std::unique_ptr<WordbookSampleData> data_;
    std::string dataDir_;
    WordMeaningStandIn meanings_;
    std::map<std::string, State> states_; // by account (domain id)
    CustomWordbookStandIn custom_;
    BookContentsStandIn contents_;
    PhotoLibraryStandIn library_;
    ReadingStandIn reading_;
    GameStandIn game_;
    StoreStandIn store_;
    MyStandIn my_;
    StudyCalendarStandIn calendar_;
    PlanStandIn plan_;
    WordsWritingStandIn writing_;
    TextbookTextStandIn texts_;
    OutsideReadingStandIn outside_;
    SceneStandIn scenes_;
};

// The stand-in's vision service (POST /outside/vision/chat/completions), the
// address its OCR tokens name: a chat-completion answer for one photo sent
// as a data address.
struct VisionAnswer
{
    int status = 200;
    nlohmann::ordered_json body;
};

// 401 without a bearer token; 400 unless the body holds a model and a user
// message whose first part is an image_url with a "data:image/..." address.
// Otherwise the scripted answer when a rule gives one. Else, for a photo
// sent with words (a dictation check), a fenced JSON text of verdicts: the
// words run together are split into knownWords (longest first), every third
// one written wrong (status 0), the others right (1). For a photo alone, a
// fenced JSON text of two sample sentences and three sample words.
VisionAnswer answerVision(const std::string &authorization, const std::string &body,
                          const std::optional<nlohmann::ordered_json> &scripted,
                          const std::vector<std::string> &knownWords = {});

} // namespace movra::tools
