/*
 * Holds the wire names that the writer and the message conversions compare with an object's
 * className to choose a body layout or accept a message.
 */
#pragma once

#include <QLatin1String>

// Class names of the gateway's messages and externalizable helpers.
namespace AmfClassNames {
inline constexpr QLatin1String arrayCollection("flex.messaging.io.ArrayCollection");
inline constexpr QLatin1String objectProxy("flex.messaging.io.ObjectProxy");
// The short names select the compact, flag-based body; the writer adds a different last group for
// acknowledgements and commands.
inline constexpr QLatin1String smallAcknowledge("DSK");
inline constexpr QLatin1String smallAsync("DSA");
inline constexpr QLatin1String smallCommand("DSC");
inline constexpr QLatin1String remotingMessage("flex.messaging.messages.RemotingMessage");
inline constexpr QLatin1String commandMessage("flex.messaging.messages.CommandMessage");
inline constexpr QLatin1String acknowledgeMessage("flex.messaging.messages.AcknowledgeMessage");
inline constexpr QLatin1String errorMessage("flex.messaging.messages.ErrorMessage");
}
