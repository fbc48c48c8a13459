/*
 * Answers two questions from one table: which team codes exist and which two colours a team has.
 * codes() keeps the order of the rows, and the sample players are dealt team by team in that
 * order, so moving a row changes which players a team gets.
 */
#include "TeamColours.h"


namespace {
struct Entry
{
    const char *code;
    const char *primary;
    const char *secondary;
};

constexpr Entry kTeams[] = {
    {"ARI", "#97233F", "#FFB612"}, {"ATL", "#A71930", "#000000"}, {"BAL", "#241773", "#9E7C0C"},
    {"BUF", "#00338D", "#C60C30"}, {"CAR", "#0085CA", "#101820"}, {"CHI", "#0B162A", "#C83803"},
    {"CIN", "#FB4F14", "#000000"}, {"CLE", "#311D00", "#FF3C00"}, {"DAL", "#003594", "#869397"},
    {"DEN", "#FB4F14", "#002244"}, {"DET", "#0076B6", "#B0B7BC"}, {"GB", "#203731", "#FFB612"},
    {"HOU", "#03202F", "#A71930"}, {"IND", "#002C5F", "#A2AAAD"}, {"JAX", "#006778", "#D7A22A"},
    {"KC", "#E31837", "#FFB81C"}, {"MIA", "#008E97", "#FC4C02"}, {"MIN", "#4F2683", "#FFC62F"},
    {"NE", "#002244", "#C60C30"}, {"NO", "#101820", "#D3BC8D"}, {"NYG", "#0B2265", "#A71930"},
    {"NYJ", "#125740", "#FFFFFF"}, {"OAK", "#000000", "#A5ACAF"}, {"PHI", "#004C54", "#A5ACAF"},
    {"PIT", "#101820", "#FFB612"}, {"SD", "#002A5E", "#FFC20E"}, {"SEA", "#002244", "#69BE28"},
    {"SF", "#AA0000", "#B3995D"}, {"STL", "#002244", "#B3995D"}, {"TB", "#D50A0A", "#34302B"},
    {"TEN", "#0C2340", "#4B92DB"}, {"WAS", "#5A1414", "#FFB612"},
};
}

const QStringList &TeamColours::codes()
{
    // Filled on the first call, once even if several threads arrive together, and kept until the
    // program ends, so the returned reference stays valid.
    static const QStringList list = [] {
        QStringList out;
        for (const Entry &e : kTeams)
            out << QString::fromLatin1(e.code);
        return out;
    }();
    return list;
}

TeamColours::Pair TeamColours::of(const QString &teamCode)
{
    // The match is exact and case-sensitive: "GB" is found, while "gb" falls through to the grey
    // pair below.
    for (const Entry &e : kTeams) {
        if (teamCode == QLatin1String(e.code))
            return {QColor(QLatin1String(e.primary)), QColor(QLatin1String(e.secondary))};
    }
    return {QColor(0x33, 0x33, 0x33), QColor(0xCC, 0xCC, 0xCC)};
}
