#pragma once

#include <QVector>

// The community's vote on one question: each player's share and the clear winner.
namespace VoteShare {
// Each count's share of the total as a whole percentage, halves going up; all 0 for no votes.
QVector<int> percentages(const QVector<int> &counts);
// The index of the one count greater than every other, or -1 when the top is shared.
int winner(const QVector<int> &counts);
}
