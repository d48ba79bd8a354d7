/*
 * Builds rows for the word list from a tab-separated word file. The file is read into plain
 * records, which are then repeated up to the wanted number of rows, and each row's states come
 * from remainders of its index. The same file and count therefore give the same rows. Without a
 * usable word there are none.
 */
#include "tools/widget_gallery/word_list_samples.h"

#include <QFile>
#include <QTextStream>

namespace movra::tools {
namespace {

struct WordListSampleWord
{
    QString word;
    QStringList groups;
    QStringList sounds;
    QString meaning;
};

std::vector<WordListSampleWord> readWordListSampleWords(const QString &dataDir)
{
    std::vector<WordListSampleWord> words;
    QFile file(dataDir + QStringLiteral("/wordbook/words.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return words;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList columns = line.split(u'\t');
        // Columns 1 to 4 are used, so a shorter line is dropped; further columns are ignored.
        if (columns.size() < 5)
            continue;
        words.push_back({columns[1], columns[2].split(u'|'), columns[3].split(u'|'), columns[4]});
    }
    return words;
}

} // namespace

std::vector<features::wordbook::WordListItemData> readWordListSamples(const QString &dataDir, int count)
{
    using features::wordbook::WordBadgeType;
    static const char *const colours[] = {"#e53935", "#1e88e5", "#43a047", nullptr};
    const auto words = readWordListSampleWords(dataDir);
    std::vector<features::wordbook::WordListItemData> rows;
    if (words.empty())
        return rows;
    // count must not be negative: converted to size_t it would ask for a huge block.
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Wraps round at the end of the words: with 200 of them, row 200 shows the first again.
        const WordListSampleWord &sample = words[size_t(i) % words.size()];
        features::wordbook::WordListItemData row;
        row.wordId = i + 1;
        row.word = sample.word;
        for (int g = 0; g < sample.groups.size(); ++g) {
            shared::WordsSyllableSplitDataBean split;
            split.wordsLetter = sample.groups[g];
            // value() gives an empty string when there are fewer sounds than groups, where an
            // index would be out of range.
            split.letterSymbol = sample.sounds.value(g);
            // The row index shifts the colour cycle: row 0 starts with the first colour, while row
            // 3 starts on the null entry, which leaves the colour unset.
            if (const char *colour = colours[(g + i) % 4])
                split.wordsSymbolColor = QString::fromLatin1(colour);
            row.letterSplits.push_back(split);
        }
        QStringList meanings{sample.meaning};
        // Rows 1, 5, 9 and so on get a second meaning, borrowed from the next word.
        if (i % 4 == 1)
            meanings << words[size_t(i + 1) % words.size()].meaning;
        row.meanings = meanings;
        row.phonetic = sample.sounds.join(QString());
        row.masterStatus = i % 2;
        row.collectStatus = i % 3 == 0 ? 1 : 0;
        row.coverIndex = i % 5 == 3 ? 1 : i % 5 == 4 ? 2 : 0;
        row.revealed = i % 10 == 9;
        row.selected = i == 1;
        row.expanded = i % 6 == 1;
        // Check boxes alternate in blocks of 20: rows 0 to 19 go without, rows 20 to 39 have them.
        row.showCheckBox = (i / 20) % 2 == 1;
        row.checked = i % 3 == 0;
        row.badge = i % 7 == 2 ? WordBadgeType::planStudy : i % 7 == 5 ? WordBadgeType::reviewed : WordBadgeType::none;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace movra::tools
