/*
 * Builds an error's message from a path and a problem, and lets a caller put its own key or index
 * in front.
 */
#include "platform/json/json_type_error.h"

namespace movra::platform {

namespace {

std::string describe(const std::string &problem, const std::string &path)
{
    return path.empty() ? problem : path + ": " + problem;
}

} // namespace

JsonTypeError::JsonTypeError(std::string problem, std::string path)
    : std::runtime_error(describe(problem, path))
    , m_problem(std::move(problem))
    , m_path(std::move(path))
{
}

JsonTypeError JsonTypeError::inside(const std::string &parent) const
{
    if (m_path.empty())
        return JsonTypeError(m_problem, parent);
    // "[2].words" inside "textList" gives "textList[2].words"; "words" inside "[2]" gives
    // "[2].words".
    const char *joint = m_path.front() == '[' ? "" : ".";
    return JsonTypeError(m_problem, parent + joint + m_path);
}

} // namespace movra::platform
