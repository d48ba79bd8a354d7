#pragma once

// Reading the values of a wordbook call and writing its answer, shared by
// the wordbook parts of the stand-in.

#include "tools/api_stand_in/account_stand_in.h"

#include <string>
#include <vector>

namespace movra::tools {

AccountAnswer wordbookData(platform::Json data);
AccountAnswer wordbookFailure(int code, std::string msg);
// A number of the body, else of the query, else the fallback.
qint64 wordbookArg(const AccountCall &call, const char *key, qint64 fallback = 0);
// A text of the body, else of the query, else empty.
std::string wordbookText(const AccountCall &call, const char *key);
// The numbers of a body array.
std::vector<qint64> wordbookIds(const AccountCall &call, const char *key);
void addUniqueWordId(std::vector<qint64> &ids, qint64 id);
std::string lowerWordText(std::string text);
// Words separated by blanks, commas or line breaks.
std::vector<std::string> typedWordList(const std::string &text);
bool wordbookPathEndsWith(const std::string &text, const char *tail);

} // namespace movra::tools
