#pragma once

#include <QString>

#include <optional>

namespace movra::shared {

// The roles of all AI conversations; the name is sent as the message role.
enum class ChatRole { system, user, assistant };

QString chatRoleName(ChatRole role);
// The role of a name ("system", "user", "assistant"); none for others.
std::optional<ChatRole> chatRoleFromName(const QString &name);

} // namespace movra::shared
