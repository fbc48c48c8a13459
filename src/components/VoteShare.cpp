/*
 * Turns a list of vote counts into rounded percentages and finds its strict winner, keeping no
 * state.
 */
#include "components/VoteShare.h"

namespace VoteShare {

// Shares are rounded one by one and need not add up to 100: counts 1, 1, 1 give (200 + 3) / 6 = 33
// each.
QVector<int> percentages(const QVector<int> &counts)
{
    qint64 total = 0;
    for (int count : counts)
        total += count;
    QVector<int> shares;
    shares.reserve(counts.size());
    for (int count : counts) {
        if (total <= 0) {
            shares.append(0);
            continue;
        }
        // round(count * 100 / total) with halves up, in integers (no float error at .5).
        shares.append(int((200 * qint64(count) + total) / (2 * total)));
    }
    return shares;
}

// A lone entry wins even with a count of 0; an empty list gives -1.
int winner(const QVector<int> &counts)
{
    for (int k = 0; k < counts.size(); ++k) {
        bool greatest = true;
        for (int other = 0; other < counts.size() && greatest; ++other)
            greatest = other == k || counts[k] > counts[other];
        if (greatest)
            return k;
    }
    return -1;
}

}
