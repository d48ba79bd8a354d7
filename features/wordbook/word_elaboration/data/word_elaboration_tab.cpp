/*
 * Defines the detail page's sections and builds the list of those an entry can fill. Each check
 * appends its tab independently, so the order of the checks is the order of the tabs, and an entry
 * that fills nothing gives an empty list.
 */
#include "features/wordbook/word_elaboration/data/word_elaboration_tab.h"

namespace movra::features::wordbook::word_elaboration {

namespace {

template <class List>
bool filledList(const std::optional<List> &list)
{
    // A missing list and an empty one count the same.
    return list && !list->empty();
}

} // namespace

// The numbers identify sections and do not give their position: exam has id 8 but comes second
// when the word tab is present.
WordElaborationTab WordElaborationTab::word() { return {QStringLiteral("单词"), 1}; }
WordElaborationTab WordElaborationTab::sentences() { return {QStringLiteral("例句"), 2}; }
WordElaborationTab WordElaborationTab::tenses() { return {QStringLiteral("变形词"), 3}; }
WordElaborationTab WordElaborationTab::affix() { return {QStringLiteral("词根助记"), 4}; }
WordElaborationTab WordElaborationTab::story() { return {QStringLiteral("词源故事"), 5}; }
WordElaborationTab WordElaborationTab::derivatives() { return {QStringLiteral("派生词"), 6}; }
WordElaborationTab WordElaborationTab::phrases() { return {QStringLiteral("固定搭配"), 7}; }
WordElaborationTab WordElaborationTab::exam() { return {QStringLiteral("考频"), 8}; }

std::vector<WordElaborationTab> elaborationTabs(const WordDictionaryDetailBean &entry)
{
    // An entry with a wordName, one inflected form and two sentences gives the ids 1, 3, 2.
    std::vector<WordElaborationTab> tabs;
    if (entry.wordName)
        tabs.push_back(WordElaborationTab::word());
    // The exam object alone is not enough, since its tab list may be missing or empty.
    if (entry.wordExam && filledList(entry.wordExam->tabList))
        tabs.push_back(WordElaborationTab::exam());
    if (filledList(entry.tensesData))
        tabs.push_back(WordElaborationTab::tenses());
    if (filledList(entry.phrasesData))
        tabs.push_back(WordElaborationTab::phrases());
    if (entry.affixData)
        tabs.push_back(WordElaborationTab::affix());
    if (filledList(entry.sentencesData))
        tabs.push_back(WordElaborationTab::sentences());
    if (entry.storyData && !entry.storyData->isEmpty())
        tabs.push_back(WordElaborationTab::story());
    if (filledList(entry.derivativesData))
        tabs.push_back(WordElaborationTab::derivatives());
    return tabs;
}

} // namespace movra::features::wordbook::word_elaboration
