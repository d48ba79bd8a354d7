/*
 * Gives the repository interface's virtual destructor its one out-of-line definition.
 */
#include "core/config/all_config_repository.h"

namespace movra::core {

AllConfigRepository::~AllConfigRepository() = default;

} // namespace movra::core
