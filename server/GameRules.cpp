#include "GameRules.h"

GameRules::GameRules(GameData data) : m_data(std::move(data)) {}
