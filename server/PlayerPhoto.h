#pragma once

#include <QByteArray>

struct PlayerEntry;

// A generated portrait: the player's initials and number on the team's colours, as JPEG bytes.
namespace PlayerPhoto {
QByteArray render(const PlayerEntry &player);
}
