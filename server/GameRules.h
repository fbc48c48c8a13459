#pragma once

#include "GameData.h"

// The game's rules over its state; every operation of the four destinations answers from here.
class GameRules
{
public:
    explicit GameRules(GameData data);

    GameData &data() { return m_data; }
    const GameData &data() const { return m_data; }

private:
    GameData m_data;
};
