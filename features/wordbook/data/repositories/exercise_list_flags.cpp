/*
 * Writes the three list flags into a request body, turning a null body into an object and
 * overwriting flags already there.
 */
#include "features/wordbook/data/repositories/exercise_list_flags.h"

namespace movra::features::wordbook {

platform::Json withExerciseListFlags(platform::Json body, const ExerciseListFlags &flags)
{
    if (body.is_null())
        body = platform::Json::object();
    body["spellFlg"] = flags.spellFlg;
    body["useOptions"] = flags.useOptions;
    body["splitFlag"] = flags.splitFlag;
    return body;
}

} // namespace movra::features::wordbook
