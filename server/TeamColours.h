#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The 32 team codes with the two colours a generated player photo is drawn in.
namespace TeamColours {
struct Pair
{
    QColor primary;
    QColor secondary;
};

const QStringList &codes();
Pair of(const QString &teamCode);
}
