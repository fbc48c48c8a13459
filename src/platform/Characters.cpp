/*
 * Counts and cuts text at grapheme boundaries, so a cut does not split a visible character.
 */
#include "platform/Characters.h"

#include <QTextBoundaryFinder>

namespace Characters {

int count(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (finder.toNextBoundary() != -1)
        ++n;
    return n;
}

QString withoutFirst(const QString &text, int n)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // With n at 0 or below the loop is skipped and the whole text comes back.
    qsizetype at = 0;
    for (int i = 0; i < n && at != -1; ++i)
        at = finder.toNextBoundary();
    return at == -1 ? QString() : text.mid(at);
}

}
