#pragma once

#include "GameData.h"

// Deterministic made-up game data: users, the players of the 32 teams, questions and votes.
// Only the two sign-in passwords come from outside, so no password is built into the program.
namespace SampleData {
inline constexpr char kDemoEmail[] = "demo@gridsage.example";
inline constexpr char kNoTokensEmail[] = "empty@gridsage.example";

GameData create(const QString &demoPassword, const QString &noTokensPassword);
}
