// The reply beans of the word detail and the PDF export under one table:
// numbers cut to integers or read as decimals, nulls and missing keys
// absent and written back as null in order, a wrong kind failing the whole
// read at its path, and write then read giving the same bean.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_beans.h"
#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_options.h"

#include "features/wordbook/data/models/reply_beans.h"

#include <QFile>

#include <gtest/gtest.h>

namespace movra::features::wordbook::vocabulary_pdf_export {
namespace {

using platform::Json;

// One row of the table. The function pointers hide the bean's type, so rows for different beans
// fit in one array. A row sets either written or errorPath and leaves the other null, and written
// decides which check runs.
struct BeanCase
{
    const char *bean;
    Json (*readWrite)(const Json &);
    bool (*roundTrips)(const Json &);
    const char *input;
    const char *written;   // the writer's JSON text; null when the read fails
    const char *errorPath; // where the read fails
};

template <class Bean>
Json readWrite(const Json &json)
{
    // A value of the wrong kind makes fromJson throw, so in that case nothing is written.
    return Bean::fromJson(json).toJson();
}

template <class Bean>
bool roundTrips(const Json &json)
{
    // The beans are compared, not the texts: the first read may change the input, as 3.9 becomes
    // 3, but from then on writing and reading must lose nothing. A field the writer forgot would
    // come back absent and break the equality.
    const Bean bean = Bean::fromJson(json);
    return Bean::fromJson(bean.toJson()) == bean;
}

// The name and both functions come from the one argument, so the label in a failure message cannot
// differ from the bean that was tested.
#define MOVRA_BEAN_ROW_(Bean) #Bean, &readWrite<Bean>, &roundTrips<Bean>

TEST(WireBeans, ReadAndWriteByTheStrictRules)
{
    // Expected texts spell out the writer's key order and number form. Integers are cut toward
    // zero, so 3.9 gives 3 and -2.5 gives -2, while a decimal field given 4 writes 4.0. Unknown
    // keys such as extra are dropped, and showUrlMap keeps the order of its input, split before
    // normal.
    const BeanCase cases[] = {
        // Integers keep the integer part; decimals take integers.
        {MOVRA_BEAN_ROW_(WordExamStudyBean), R"({"yearRanges":3.9,"totalExamFreq":-2.5,"importantScore":4})",
         R"({"yearRanges":3,"totalExamFreq":-2,"importantScore":4.0,"examFreqInfoList":null,"examSenseList":null})",
         nullptr},
        {MOVRA_BEAN_ROW_(WordExamFreqInfo), R"({"name":"阅读理解","ratio":35})", R"({"ratio":35.0,"name":"阅读理解"})",
         nullptr},
        {MOVRA_BEAN_ROW_(WordPdfData), R"({"wordsBasicId":12.0,"word":"apple"})",
         R"({"example":null,"extension":null,"meaning":null,"partOfSpeech":null,"translation":null,"word":"apple",)"
         R"("wordImg":null,"wordSymbolEn":null,"wordsBasicId":12,"wordsPhonicsSplitDataList":null,)"
         R"("wordsSplitDataList":null})",
         nullptr},
        // Missing and null stay absent: no empty text, no empty list.
        {MOVRA_BEAN_ROW_(WordColorTextBean), R"({"words":null})", R"({"words":null,"wordsColor":null,"underLine":null})",
         nullptr},
        {MOVRA_BEAN_ROW_(WordDictionaryDetailBean), R"({})",
         R"({"wordName":null,"wordSymbolEn":null,"wordSymbolUs":null,"wordVoiceEn":null,"wordVoiceUs":null,)"
         R"("wordImg":null,"wordVideoCover":null,"wordsVideo":null,"wordDictionaryMeaningsData":null,"wordExam":null,)"
         R"("tensesData":null,"phrasesData":null,"affixData":null,"sentencesData":null,"storyData":null,)"
         R"("derivativesData":null})",
         nullptr},
        {MOVRA_BEAN_ROW_(WordDictionaryDetailBean), R"({"storyData":"","sentencesData":[],"affixData":{}})",
         R"({"wordName":null,"wordSymbolEn":null,"wordSymbolUs":null,"wordVoiceEn":null,"wordVoiceUs":null,)"
         R"("wordImg":null,"wordVideoCover":null,"wordsVideo":null,"wordDictionaryMeaningsData":null,"wordExam":null,)"
         R"("tensesData":null,"phrasesData":null,)"
         R"("affixData":{"wordStory":null,"wordSuffix":null,"wordPrefix":null,"wordRoot":null},"sentencesData":[],)"
         R"("storyData":"","derivativesData":null})",
         nullptr},
        {MOVRA_BEAN_ROW_(WordExamMoreBean), R"({"bookList":[{"zh":"这是一个苹果。"}],"examSenseList":[{"senseList":[{}]}]})",
         R"({"examSenseList":[{"name":null,"senseList":[{"name":null,"zh":null,"source":null,"voiceUrl":null,)"
         R"("textList":null}]}],"bookList":[{"picUrl":null,"audioUrl":null,"textList":null,"zh":"这是一个苹果。",)"
         R"("videoNameZh":null}]})",
         nullptr},
        {MOVRA_BEAN_ROW_(WordPhonicsBean), R"({"letterIndex":[0,1.5]})",
         R"({"letterIndex":[0,1],"letterSymbol":null,"wordsLetter":null,"wordsSymbolColor":null})", nullptr},
        {MOVRA_BEAN_ROW_(CreatePdfTypeBean), R"({"showUrlMap":{"split":"b.png","normal":"a.png"},"settingList":[]})",
         R"({"settingList":[],"showUrlMap":{"split":"b.png","normal":"a.png"},"templateList":null})", nullptr},
        // A null address in the map is left out; the rest of the reply reads.
        {MOVRA_BEAN_ROW_(CreatePdfTypeBean), R"({"showUrlMap":{"split":null,"normal":"a.png"},"settingList":[]})",
         R"({"settingList":[],"showUrlMap":{"normal":"a.png"},"templateList":null})", nullptr},
        {MOVRA_BEAN_ROW_(ExportPdfBean), R"({"pdfUrl":"https://x/a.pdf","extra":1})", R"({"pdfUrl":"https://x/a.pdf"})",
         nullptr},
        // A wrong kind anywhere fails the whole read, naming where.
        {MOVRA_BEAN_ROW_(WordPdfData), R"({"wordsBasicId":"12"})", nullptr, "wordsBasicId"},
        {MOVRA_BEAN_ROW_(WordDictionaryDetailBean), R"({"wordName":5})", nullptr, "wordName"},
        {MOVRA_BEAN_ROW_(WordDictionaryDetailBean), R"({"sentencesData":{}})", nullptr, "sentencesData"},
        {MOVRA_BEAN_ROW_(WordDictionaryDetailBean), R"({"sentencesData":[{},3]})", nullptr, "sentencesData[1]"},
        {MOVRA_BEAN_ROW_(WordDictionaryDetailBean),
         R"({"wordExam":{"tabList":[{"studyBean":{"examSenseList":[{"textList":[{"words":"a"},{"underLine":"1"}]}]}}]}})",
         nullptr, "wordExam.tabList[0].studyBean.examSenseList[0].textList[1].underLine"},
        {MOVRA_BEAN_ROW_(WordExamStudyBean), R"({"importantScore":"4.5"})", nullptr, "importantScore"},
        {MOVRA_BEAN_ROW_(WordExamMoreBean), R"({"examSenseList":[{"senseList":"x"}]})", nullptr,
         "examSenseList[0].senseList"},
        {MOVRA_BEAN_ROW_(CreatePdfTypeBean), R"({"showUrlMap":{"normal":"a.png","split":2}})", nullptr,
         "showUrlMap.split"},
        {MOVRA_BEAN_ROW_(CreatePdfTypeBean), R"({"showUrlMap":["a.png"]})", nullptr, "showUrlMap"},
        {MOVRA_BEAN_ROW_(PdfDataBean), R"({"dataList":[{"wordsSplitDataList":[{"maxLetterIndex":true}]}]})", nullptr,
         "dataList[0].wordsSplitDataList[0].maxLetterIndex"},
        {MOVRA_BEAN_ROW_(PdfDataBean), R"({"dataList":[[]]})", nullptr, "dataList[0]"},
    };
    for (const auto &c : cases) {
        // The trace adds the bean and its input to any failure in this round, since the rows share
        // the same check lines.
        SCOPED_TRACE(testing::Message() << c.bean << " " << c.input);
        const Json input = Json::parse(c.input);
        if (c.written) {
            // Comparing dumped text makes key order and the difference between 4 and 4.0 count, so
            // input and written text must be given in the compact form that dump produces.
            EXPECT_EQ(c.readWrite(input).dump(), c.written);
            EXPECT_TRUE(c.roundTrips(input));
            // Rows with a written text are done here; what follows is for reads that must fail.
            continue;
        }
        try {
            // The result is dropped because only the throw matters. Getting past this call means
            // the wrong kind was accepted. An exception of another type is not caught below, and
            // the test framework reports it as a failure.
            c.readWrite(input);
            ADD_FAILURE() << "read without error";
        } catch (const platform::JsonTypeError &error) {
            // The path joins keys with dots and puts list positions, counted from 0, in brackets.
            // For {"sentencesData":[{},3]} the first element reads and the second does not, which
            // gives sentencesData[1].
            EXPECT_EQ(error.path(), c.errorPath);
        }
    }
}

// Runs a full dictionary entry through the same round trip as the table, so that nested lists and
// beans are filled together. The picked values then show that the equality is not one between two
// empty beans.
TEST(WireBeans, TheSampleEntryWritesBackToTheSameBean)
{
    QFile file(QStringLiteral(MOVRA_STAND_IN_DATA_DIR "/wordbook/dictionary/apple.json"));
    // Asserted because an unopened file would hand the parser empty text and hide the real cause.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto entry = WordDictionaryDetailBean::fromJson(Json::parse(file.readAll().toStdString()));
    EXPECT_EQ(WordDictionaryDetailBean::fromJson(entry.toJson()), entry);
    // The optionals are dereferenced unchecked, so the sample must keep a second sentence with at
    // least two runs. The reference stays valid because entry is a local that lives to the end of
    // the test.
    const auto &runs = *(*entry.sentencesData)[1].textList;
    EXPECT_EQ(runs[1].words, QStringLiteral("apple"));
    // Comparing an optional with a plain value also covers presence: an absent underLine is not
    // equal to 1.
    EXPECT_EQ(runs[1].underLine, 1);
    // 4.5 is exact in binary floating point, so plain equality works. The half also shows that the
    // score is not cut to an integer.
    EXPECT_EQ((*entry.wordExam->tabList)[0].studyBean->importantScore, 4.5);
}

TEST(PdfOptions, WireTextsMatchExactly)
{
    // Each text is given to both parsers, and nullopt states that a parser must refuse it. The
    // word phonics is a setting but not a template, whose phonics value is written abhs. Other
    // case, as in ALL or Split, and a leading space, as in " zh", match nothing.
    const struct
    {
        const char *text;
        std::optional<VocabularyPdfType> type;
        std::optional<VocabularyPdfSettingType> setting;
    } cases[] = {
        {"all", VocabularyPdfType::all, std::nullopt},
        {"sxsg", VocabularyPdfType::bilingual, std::nullopt},
        {"slzs", VocabularyPdfType::sentence, std::nullopt},
        {"dczt", VocabularyPdfType::theme, std::nullopt},
        {"abhs", VocabularyPdfType::phonics, std::nullopt},
        {"zh", VocabularyPdfType::chinese, std::nullopt},
        {"en", VocabularyPdfType::english, std::nullopt},
        {"normal", std::nullopt, VocabularyPdfSettingType::normal},
        {"split", std::nullopt, VocabularyPdfSettingType::split},
        {"phonics", std::nullopt, VocabularyPdfSettingType::phonics},
        {"", std::nullopt, std::nullopt},
        {"ALL", std::nullopt, std::nullopt},
        {" zh", std::nullopt, std::nullopt},
        {"Split", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(vocabularyPdfTypeFromWireValue(text), c.type) << c.text;
        EXPECT_EQ(vocabularyPdfSettingTypeFromWireValue(text), c.setting) << c.text;
        // Writing back is checked only where an enum value exists, so the rows with no match test
        // the refusal alone.
        if (c.type) {
            EXPECT_EQ(wireValue(*c.type), text);
        }
        if (c.setting) {
            EXPECT_EQ(wireValue(*c.setting), text);
        }
    }
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_pdf_export
