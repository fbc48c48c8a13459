#pragma once

#include <QString>

// Lengths as a user counts them: one character for what shows as one (a letter with its
// accents, an emoji with its modifiers or joined parts), not one per UTF-16 unit.
namespace Characters {
int count(const QString &text);
// The text without its first n characters; empty when it has no more than n.
QString withoutFirst(const QString &text, int n);
}
