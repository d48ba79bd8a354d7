/*
 * Maps chat roles to their names and back, with the names spelled in one place.
 */
#include "shared/ai/chat_role.h"

namespace movra::shared {

QString chatRoleName(ChatRole role)
{
    switch (role) {
    case ChatRole::system:
        return QStringLiteral("system");
    case ChatRole::user:
        return QStringLiteral("user");
    case ChatRole::assistant:
        return QStringLiteral("assistant");
    }
    // Only a value outside the enumeration gets here.
    return {};
}

std::optional<ChatRole> chatRoleFromName(const QString &name)
{
    // A new role must join this list, or its name will not be found.
    for (const ChatRole role : {ChatRole::system, ChatRole::user, ChatRole::assistant}) {
        if (chatRoleName(role) == name)
            return role;
    }
    return std::nullopt;
}

} // namespace movra::shared
