// The self-textbook, custom-wordbook and OCR operations against the
// scripted client: what each sends, and the text results.

#include "features/wordbook/data/local_file_error.h"
#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "shared/ai/service_errors.h"
#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/await_task.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using platform::Json;
using test::await;
using test_support::expectSent;

TEST(CustomWordbookRequestsTest, SelfTextbookRequests)
{
    // A row holds a label, the call, the HTTP method, the path with its query if there is one, and
    // the expected body. In the two move rows with a direction, type 2 goes with down and type 1
    // with up. Deleting a unit takes just the id, and the method itself adds type 1, whereas
    // renaming takes the type from the caller as its last argument.
    expectSent({
        {"delete", [](auto &r) { await(r.deleteSelfTextBook(9001)); }, "POST", "userSelfTextBook/deleteSelfTextBook",
         R"({"bookId":9001})"},
        {"move up", [](auto &r) { await(r.topSelfTextBook(9001)); }, "POST", "userSelfTextBook/topSelfTextBook",
         R"({"bookId":9001})"},
        {"add unit", [](auto &r) { await(r.addUserSelfTextBookUnit(9001, QStringLiteral("第一单元"))); }, "POST",
         "userSelfTextBook/addUserSelfTextBookUnit", R"({"bookId":9001,"unitName":"第一单元"})"},
        {"delete unit: always type 1", [](auto &r) { await(r.delUserSelfTextBookUnitPage(31)); }, "POST",
         "userSelfTextBook/delUserSelfTextBookUnitPage", R"({"autoId":31,"type":1})"},
        {"move unit down", [](auto &r) { await(r.topSelfTextBookUnit(9001, 31, 2)); }, "POST",
         "userSelfTextBook/topSelfTextBookUnit", R"({"bookId":9001,"unitId":31,"type":2})"},
        {"move page up", [](auto &r) { await(r.topSelfTextBookPage(77, 31, 1)); }, "POST",
         "userSelfTextBook/topSelfTextBookPage", R"({"pageId":77,"unitId":31,"type":1})"},
        {"rename page", [](auto &r) { await(r.updateSelfTextBookUnit(77, QStringLiteral("P1"), 2)); }, "POST",
         "userSelfTextBook/updateSelfTextBookUnit", R"({"autoId":77,"name":"P1","type":2})"},
    });
}

TEST(CustomWordbookRequestsTest, CustomWordbookRequests)
{
    // Key names differ between requests that look alike: moving a word sends wordsId, removing one
    // sends wordsBasicId, and removing several names the book selfBookId instead of bookId. In the
    // edit rows an argument that is not given is left out of the body and not sent as null, so an
    // edit of the cover alone sends bookId and bookCover. A word list travels as one text with a
    // line break between words. The reply with an empty object as data serves all the rows.
    expectSent({
        {"create: a GET", [](auto &r) { await(r.addSelfBook(QStringLiteral("Book1"))); }, "GET",
         "userSelfBook/addSelfBook?bookName=Book1", nullptr},
        {"rename: name before id", [](auto &r) { await(r.updateSelfBook(QStringLiteral("新名字"), 55)); }, "POST",
         "userSelfBook/updateSelfBook", R"({"bookName":"新名字","bookId":55})"},
        {"delete", [](auto &r) { await(r.getDeleteUserSelfBookById(55)); }, "POST",
         "userSelfBookV2/deleteUserSelfBookById", R"({"bookId":55})"},
        {"pin", [](auto &r) { await(r.topUserSelfWordsBook(55)); }, "POST", "userSelfBook/topUserSelfWordsBook",
         R"({"bookId":55})"},
        {"overview", [](auto &r) { await(r.handleSelfBookList()); }, "GET", "userSelfBookV2/selfBookList", nullptr},
        {"saved books", [](auto &r) { await(r.selfWordBookData()); }, "GET", "userSelfBook/selfWordBookData", nullptr},
        {"units", [](auto &r) { await(r.getSelfBookUnitList(55)); }, "POST", "userSelfBookV2/getSelfBookUnitList",
         R"({"bookId":55})"},
        {"word page", [](auto &r) { await(r.getSelfUnitBookWords(55, 7, 0, 20)); }, "POST",
         "userSelfBookV2/getSelfBookWords", R"({"bookId":55,"unitId":7,"startWordsId":0,"pageSize":20})"},
        {"add unit", [](auto &r) { await(r.addSelfBookUnit(55, QStringLiteral("U2"))); }, "POST",
         "userSelfBookV2/addSelfBookUnit", R"({"bookId":55,"unitName":"U2"})"},
        {"rename unit", [](auto &r) { await(r.handleEditSelfBookUnit(55, 7, QStringLiteral("U3"))); }, "POST",
         "userSelfBookV2/editSelfBookUnit", R"({"bookId":55,"unitId":7,"unitName":"U3"})"},
        {"delete unit", [](auto &r) { await(r.deleteUserSelfBookUnitById(55, 7, QStringLiteral("U3"))); }, "POST",
         "userSelfBookV2/deleteUserSelfBookUnitById", R"({"bookId":55,"unitId":7,"unitName":"U3"})"},
        {"move unit", [](auto &r) { await(r.userSelfBookUnitMove(55, 7, 1)); }, "POST",
         "userSelfBookV2/userSelfBookUnitMove", R"({"bookId":55,"unitId":7,"moveType":1})"},
        {"move word", [](auto &r) { await(r.userSelfBookUnitWordsMove(55, 7, 12, 2)); }, "POST",
         "userSelfBookV2/userSelfBookUnitWordsMove", R"({"bookId":55,"unitId":7,"wordsId":12,"moveType":2})"},
        {"edit: cover only", [](auto &r) { await(r.handleEditSelfBookBasic(55, std::nullopt, QStringLiteral("c.png"))); },
         "POST", "userSelfBookV2/editSelfBookBasic", R"({"bookId":55,"bookCover":"c.png"})"},
        {"edit: name before cover",
         [](auto &r) { await(r.handleEditSelfBookBasic(55, QStringLiteral("书"), QStringLiteral("c.png"))); }, "POST",
         "userSelfBookV2/editSelfBookBasic", R"({"bookId":55,"bookName":"书","bookCover":"c.png"})"},
        {"edit: nothing given", [](auto &r) { await(r.handleEditSelfBookBasic(55)); }, "POST",
         "userSelfBookV2/editSelfBookBasic", R"({"bookId":55})"},
        {"remove word", [](auto &r) { await(r.handleRemoveSelfBookWords(55, 7, 12)); }, "POST",
         "userSelfBookV2/removeSelfBookWords", R"({"bookId":55,"unitId":7,"wordsBasicId":12})"},
        {"remove words", [](auto &r) { await(r.userSelfWordBatchDeletion(55, 7, {12, 13}, 0)); }, "POST",
         "userSelfBookV2/userSelfWordBatchDeletion", R"({"selfBookId":55,"unitId":7,"idList":[12,13],"isAllCheck":0})"},
        {"add words", [](auto &r) { await(r.addSelfBookWords(55, 7, QStringLiteral("apple\npear"))); }, "POST",
         "userSelfBookV2/addSelfBookWords", R"({"bookId":55,"unitId":7,"wordsName":"apple\npear"})"},
        {"add unit and words",
         [](auto &r) { await(r.addSelfBookUnitAndWords(55, QStringLiteral("apple"), QStringLiteral("U4"))); }, "POST",
         "userSelfBookV2/addSelfBookUnitAndWords", R"({"bookId":55,"wordsName":"apple","unitName":"U4"})"},
    },
               Json{{"code", 200}, {"data", Json::object()}});
}

TEST(CustomWordbookRequestsTest, OcrRequests)
{
    // The OCR result goes out as a text even when it holds JSON. The input {"a":1} therefore shows
    // up in the body as an escaped string under aiOcrResult and not as a nested object. Note that
    // the two text requests use the same key but go to different controllers, one for word lists
    // and one for textbooks.
    expectSent({
        {"token", [](auto &r) { await(r.getHuoShanOcrTempAIBotToken(QStringLiteral("bot-1"))); }, "GET",
         "chat/getHuoShanOcrTempAIBotToken?botId=bot-1", nullptr},
        {"word list text", [](auto &r) { await(r.getocrBookPageText(QStringLiteral("{\"a\":1}"))); }, "POST",
         "userSelfBook/ocrBookPageText", R"({"aiOcrResult":"{\"a\":1}"})"},
        {"textbook text", [](auto &r) { await(r.getOcrTextBookPageText(QStringLiteral("x"))); }, "POST",
         "userSelfTextBook/ocrTextBookPageText", R"({"aiOcrResult":"x"})"},
        {"photo search", [](auto &r) { await(r.searchTextBookByImg(QStringLiteral("https://img/p.jpg"))); }, "POST",
         "bookV2/searchTextBookByImg", R"({"imgUrl":"https://img/p.jpg"})"},
    },
               Json{{"code", 200}, {"data", Json::object()}});
}

TEST(CustomWordbookRequestsTest, QueriesAreEncodedByTheClient)
{
    test::ScriptedClient api;
    // One reply for each of the two calls below, in that order. The first has no data, which
    // addSelfBook accepts; the token call gets an empty object.
    api.api->replies = {Json{{"code", 200}}, Json{{"code", 200}, {"data", Json::object()}}};
    WordBookRepository repository(api.client);
    await(repository.addSelfBook(QStringLiteral("我的 单词&本=1")));
    // The & and = inside the name must be escaped as %26 and %3D. Left as they are, they would end
    // bookName after the second word and start another query parameter named 本. The blank becomes
    // %20 and not a plus sign.
    EXPECT_EQ(api.last().url().query(QUrl::FullyEncoded),
              QStringLiteral("bookName=%E6%88%91%E7%9A%84%20%E5%8D%95%E8%AF%8D%26%E6%9C%AC%3D1"));

    // The dictation token sends the build's bot and nothing else.
    await(repository.getHuoShanOcrTempAIBotTokenDictation());
    // The expected id comes from the repository itself, so a build with another bot still passes.
    EXPECT_EQ(api.last().url().query(QUrl::FullyEncoded), QStringLiteral("botId=") + WordBookRepository::dictationBotId());
    EXPECT_FALSE(api.last().hasBody());
    // With an empty id the query check above would hold for a bare "botId=", so the id is checked
    // on its own.
    EXPECT_FALSE(WordBookRepository::dictationBotId().isEmpty());
}

TEST(CustomWordbookRequestsTest, TextResults)
{
    struct TextCase
    {
        const char *name;
        // The value placed under data in the reply; both calls of a case get the same one.
        Json data;
        // What getocrBookPageText should give, which turns data of another kind into text.
        QString ocrText;
        std::optional<QString> shareText; // none: fails with a type error
    };
    // The two methods treat the same data differently. The OCR call keeps a text as it is and
    // writes other values as compact JSON, so 42 becomes "42" and the object becomes {"a":1}. The
    // share call takes a text and fails on the number and on the object. The second row makes sure
    // that a text which looks like JSON is not parsed.
    const TextCase cases[] = {
        {"a text", "分享成功", QStringLiteral("分享成功"), QStringLiteral("分享成功")},
        {"a text holding JSON stays a text", "{}", QStringLiteral("{}"), QStringLiteral("{}")},
        {"a number", 42, QStringLiteral("42"), std::nullopt},
        {"an object", Json{{"a", 1}}, QStringLiteral(R"({"a":1})"), std::nullopt},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        const Json reply{{"code", 200}, {"data", c.data}};
        // The reply is queued twice because each case makes two calls, one to each method.
        api.api->replies = {reply, reply};
        WordBookRepository repository(api.client);
        EXPECT_EQ(await(repository.getocrBookPageText(QStringLiteral("x"))).data, c.ocrText);
        if (c.shareText)
            EXPECT_EQ(await(repository.addTextBookShare(9001)).data, *c.shareText);
        else
            EXPECT_THROW(await(repository.addTextBookShare(9001)), platform::JsonTypeError);
    }
    test::ScriptedClient api;
    // A success code without data is an error for the OCR text, and a ResponseError rather than a
    // type error. The message in the reply does not stand in for the missing text.
    api.api->replies = {Json{{"code", 200}, {"msg", "无结果"}}};
    WordBookRepository repository(api.client);
    EXPECT_THROW(await(repository.getocrBookPageText(QStringLiteral("x"))), core::ResponseError);
}

TEST(CustomWordbookRequestsTest, UploadSendsTheFileAsItsOnlyPart)
{
    // The directory and its files are removed when this object goes out of scope, so it has to
    // live until the upload and the missing-file check are done.
    QTemporaryDir dir;
    // The blank and the capital extension are there to show that the file name reaches the form
    // unchanged.
    const QString photo = dir.filePath(QStringLiteral("page 1.JPG"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg bytes");
    // Closing writes out buffered bytes, so the file is complete on disk before the repository is
    // given its path.
    file.close();

    test::ScriptedClient api;
    api.api->replies = {Json{{"code", 200}, {"data", "apple\npear"}}};
    WordBookRepository repository(api.client);
    EXPECT_EQ(await(repository.ocrTextBookPage(photo)).data, QStringLiteral("apple\npear"));
    ASSERT_EQ(api.api->requests.size(), 1u);
    EXPECT_EQ(api.last().url().path(), QStringLiteral("/userSelfTextBook/ocrTextBookPage"));
    const platform::MultipartForm *form = api.last().multipartBody();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->parts().size(), 1u);
    // get_if gives null when the part is not a file, and the assertion after it stops the test
    // before the pointer is used.
    const auto *part = std::get_if<platform::MultipartForm::File>(&form->parts().front());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->name, QStringLiteral("file"));
    EXPECT_EQ(part->fileName, QStringLiteral("page 1.JPG"));
    // The content type is compared with that of a fresh File, so the upload must leave the default
    // in place and not derive one from the extension.
    EXPECT_EQ(part->contentType, platform::MultipartForm::File{}.contentType);
    // The part carries the path as its content, not the bytes, so this test does not compare what
    // was written to the file.
    EXPECT_EQ(std::get<QString>(part->content), photo);

    // A missing file fails before anything is sent.
    EXPECT_THROW(await(repository.ocrBookPage(dir.filePath(QStringLiteral("gone.jpg")))), LocalFileError);
    // The count is still the one from the upload above, which shows that the failed call added no
    // request.
    EXPECT_EQ(api.api->requests.size(), 1u);
}

TEST(CustomWordbookRequestsTest, VisionAddressMustPassTheAddressRule)
{
    struct AddressCase
    {
        const char *address;
        bool loopbackAllowed;
        bool accepted;
    };
    // Allowing loopback opens plain http for the loopback host and for nothing else: the second
    // row has the flag set and is still refused. The last two rows share one address and differ in
    // the flag alone. User data in the address is refused even over https, and so is an empty
    // address.
    const AddressCase cases[] = {
        {"https://vision.example/api/v3/chat/completions", false, true},
        {"http://vision.example/api/v3/chat/completions", true, false},
        {"ftp://vision.example/", true, false},
        {"https://user:pw@vision.example/", false, false},
        {"", true, false},
        {"http://127.0.0.1:8080/outside/vision", true, true},
        {"http://127.0.0.1:8080/outside/vision", false, false},
    };
    for (const AddressCase &c : cases) {
        SCOPED_TRACE(c.address);
        OcrAiTokenBean token;
        // The field takes any text as it came; the rule is applied when visionAddress is called
        // with a policy.
        token.uncheckedDashscopeUrl = QString::fromLatin1(c.address);
        token.token = QStringLiteral("secret-token");
        const shared::OutsideAddressPolicy policy{.allowLoopback = c.loopbackAllowed};
        if (c.accepted) {
            // An accepted address comes back exactly as it was given, path and port included.
            EXPECT_EQ(token.visionAddress(policy).toString(), QString::fromLatin1(c.address));
        } else {
            // A plain EXPECT_THROW would not give access to the message, which is checked here as
            // well as the type.
            try {
                token.visionAddress(policy);
                ADD_FAILURE() << "accepted";
            } catch (const shared::StateError &error) {
                // The error text may end up in logs or on screen, so it must hold neither the
                // token nor the path of the address.
                EXPECT_EQ(std::string(error.what()).find("secret-token"), std::string::npos);
                EXPECT_EQ(std::string(error.what()).find("/api/"), std::string::npos);
            }
        }
    }
    // A bean whose address was never set fails in the same way under the default policy.
    EXPECT_THROW(OcrAiTokenBean{}.visionAddress(), shared::StateError);
}

} // namespace
} // namespace movra::features::wordbook
