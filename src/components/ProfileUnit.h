#pragma once

#include <cmath>

// The profile widgets' spacing unit, taken from their own width: p = 1.5 % of it, and a
// bottom padding of the whole part of p halved, remainder dropped (640 -> 4, 720 -> 5).
struct ProfileUnit
{
    double p = 0;
    int halfBottom = 0;
    // 15 % of the width: the boxes that hold figures.
    double boxWidth = 0;

    static ProfileUnit forWidth(double width)
    {
        ProfileUnit u;
        u.p = 0.015 * width;
        u.halfBottom = int(std::trunc(u.p)) / 2;
        u.boxWidth = 0.15 * width;
        return u;
    }
};
