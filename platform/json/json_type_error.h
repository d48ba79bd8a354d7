#pragma once

#include <stdexcept>
#include <string>

namespace movra::platform {

// A JSON value of the wrong kind where a reader expected another one, e.g. a
// number where a text belongs. path names where it sat ("textList[2].words",
// empty for the value itself); problem says what was wrong.
class JsonTypeError : public std::runtime_error
{
public:
    explicit JsonTypeError(std::string problem, std::string path = {});

    const std::string &path() const noexcept { return m_path; }
    const std::string &problem() const noexcept { return m_problem; }

    // The same error seen from the enclosing value: parent is a key ("studyData")
    // or an index ("[2]").
    JsonTypeError inside(const std::string &parent) const;

private:
    std::string m_problem;
    std::string m_path;
};

} // namespace movra::platform
