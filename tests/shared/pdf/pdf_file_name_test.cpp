/*
 * Checks the file name that pdfShareFileName builds from a PDF's address and a title. The first
 * test keeps one address and varies the title, so differences in the result come from the title.
 * The second passes a title that cleans down to nothing, so the name has to come from the address
 * or, failing that, from a fixed text.
 */
#include "shared/pdf/pdf_file_name.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

TEST(PdfFileName, CleansTitlesIntoOneSafeName)
{
    // Over the limit: 50 characters survive, and ".pdf" is added on top of them.
    const QString sixty = QString(QStringLiteral("词")).repeated(60);
    // 51 characters. A cut at 50 leaves 48 letters, a dot and a space, and both of those must go
    // too.
    const QString cutAtDot = QString(QLatin1Char('a')).repeated(48) + QStringLiteral(". b");
    // The emoji takes two UTF-16 units, the 50th and 51st. A plain cut at 50 would keep half of
    // the pair, so the whole emoji is dropped.
    const QString emojiAtCut = QString(QLatin1Char('a')).repeated(49) + QString::fromUtf8("😀") + QStringLiteral("tail");
    // A run of unwanted characters becomes one underscore, and underscores at the ends are
    // trimmed: "Unit 1: Words?" keeps the one for the colon but loses the one for the question
    // mark.
    const struct
    {
        QString title;
        QString expected;
    } cases[] = {
        {QStringLiteral("Unit 1: Words?"), QStringLiteral("Unit 1_ Words.pdf")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etc_passwd.pdf")},
        {QStringLiteral("a\\b/c|d<e>f\"g*h"), QStringLiteral("a_b_c_d_e_f_g_h.pdf")},
        {QStringLiteral("..."), QStringLiteral("file.pdf")}, // nothing left: the address names it
        {QStringLiteral("line\nbreak\ttab\u007F\u0001end"), QStringLiteral("line_break_tab_end.pdf")},
        {QStringLiteral("__ 词表 __"), QStringLiteral("词表.pdf")},
        {QStringLiteral("a::??b"), QStringLiteral("a_b.pdf")},
        {QStringLiteral("Report.PDF"), QStringLiteral("Report.PDF")},
        {QStringLiteral("notes.pdf."), QStringLiteral("notes.pdf")},
        {sixty, QString(QStringLiteral("词")).repeated(50) + QStringLiteral(".pdf")},
        {cutAtDot, QString(QLatin1Char('a')).repeated(48) + QStringLiteral(".pdf")},
        {emojiAtCut, QString(QLatin1Char('a')).repeated(49) + QStringLiteral(".pdf")},
    };
    for (const auto &c : cases) {
        const QString name = pdfShareFileName(QStringLiteral("https://pdf.example/x/file.pdf"), c.title);
        EXPECT_EQ(name, c.expected) << c.title.toStdString();
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\')) << c.title.toStdString();
    }
}

TEST(PdfFileName, FallsBackToTheAddressThenToAFixedName)
{
    // Percent escapes are decoded after the last path segment is taken: "a%2F..%2Fb" becomes
    // "a/../b", whose slashes then turn into underscores. %FF is not valid UTF-8, so that name
    // stays as written.
    const struct
    {
        const char *address;
        QString expected;
    } cases[] = {
        {"https://pdf.example/export/%E8%AF%8D%E8%A1%A8.pdf", QStringLiteral("词表.pdf")},
        {"https://pdf.example/export/%E8%AF%8D%E8%A1%A8", QStringLiteral("词表.pdf")},
        {"https://pdf.example/export/a%2F..%2Fb.pdf", QStringLiteral("a_.._b.pdf")},
        {"https://pdf.example/bad%FFname.pdf", QStringLiteral("bad%FFname.pdf")},
        {"https://pdf.example", QStringLiteral("学习资料.pdf")},
        {"https://pdf.example/dir/", QStringLiteral("学习资料.pdf")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pdfShareFileName(QString::fromLatin1(c.address), QStringLiteral(" ? ")), c.expected) << c.address;
}

} // namespace
} // namespace movra::shared
