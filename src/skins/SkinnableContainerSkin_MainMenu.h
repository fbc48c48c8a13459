#pragma once

#include "platform/FlatSkin.h"

// The menu panel: one solid white fill; it looks the same in every state but "disabled".
class SkinnableContainerSkin_MainMenu : public FlatSkin
{
public:
    SkinnableContainerSkin_MainMenu();

    static inline const QColor bgFill{0xFF, 0xFF, 0xFF};
};
