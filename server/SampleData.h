#pragma once

#include "GameData.h"

// Deterministic made-up game data: users, the players of the 32 teams, questions and votes.
// Only the two sign-in passwords come from outside, so no password is built into the program.
namespace SampleData {
inline constexpr char kDemoEmail[] = "demo@gridsage.example";
inline constexpr char kNoTokensEmail[] = "empty@gridsage.example";

// passwordIterations: PBKDF2 rounds of the two password hashes.
GameData create(const QString &demoPassword, const QString &noTokensPassword,
                int passwordIterations = GameData::kDefaultPasswordIterations);
// The players alone, the same as create() makes them; they are not kept in the store.
QVector<PlayerEntry> players();
}
