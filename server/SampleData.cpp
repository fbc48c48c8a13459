/*
 * Builds a complete GameData in memory from fixed word lists and one seed. create() adds users,
 * then players, questions and answers, in that order: questions pick from the players, and answers
 * need both users and questions. The last three steps share one Dice, so every draw shifts the
 * ones after it; adding, removing or reordering a below() call changes the data that follows.
 */
#include "SampleData.h"

#include "TeamColours.h"

#include <QDateTime>

#include <random>

namespace {
// Last names are stem + ending; the "Mar" stems are many on purpose, so a search for "mar"
// has more hits than one reply carries.
const char *const kStems[] = {"Mar", "Mark", "Mart", "Ash", "Bel", "Cor", "Dal", "Fen", "Gar", "Hol", "Kel",
                              "Lin", "Mor", "Nor", "Pel", "Quin", "Ros", "Sel", "Tal", "Vor", "Wil", "Yar"};
const char *const kEndings[] = {"beck", "by", "den", "field", "ford", "gate", "holt", "ley",
                                "low", "more", "ridge", "ston", "ton", "vale", "well", "wick"};
const char *const kFirstNames[] = {"Abel", "Bram", "Cade", "Dorian", "Emory", "Flint", "Garrick", "Hollis",
                                   "Ivo", "Jarek", "Kellan", "Lazlo", "Merritt", "Nash", "Orrin", "Pascal",
                                   "Quill", "Roscoe", "Soren", "Thane", "Ulric", "Vance", "Wendell", "Xander",
                                   "Yancy", "Zeke", "Alder", "Brisco", "Corwin", "Dashiell"};
const char *const kColleges[] = {"Northfield State", "Lakeside Tech", "Red Mesa", "Pine Hollow",
                                 "Coastal Plains", "Granite Falls", "Riverbend", "Summit Valley"};

// One place on a team's roster. The shirt number is drawn from firstNumber to firstNumber +
// numberSpan - 1, so 20 with a span of 30 gives 20 to 49. depthOrder counts within the fantasy
// position, which is why the FB, a fantasy RB, has 2.
struct Slot
{
    const char *position;
    const char *fantasyPosition;
    int firstNumber;
    int numberSpan;
    int depthOrder;
};
// Ten players a team.
const Slot kRoster[] = {
    {"QB", "QB", 1, 19, 1}, {"QB", "QB", 1, 19, 2}, {"RB", "RB", 20, 30, 1}, {"FB", "RB", 30, 20, 2},
    {"WR", "WR", 10, 10, 1}, {"WR", "WR", 80, 10, 2}, {"WR", "WR", 10, 10, 3}, {"TE", "TE", 80, 10, 1},
    {"TE", "TE", 80, 10, 2}, {"K", "K", 1, 19, 1},
};

struct SeedUser
{
    const char *name;
    const char *email;
    const char *location;
    const char *team;
    int tokens;
    int points;
    int pointsThisWeek;
    int bestOfWeekCount;
};
// The order matters: ids are dealt from 1 in this order, and later steps take the first row as the
// demo account and pass over the second when they hand out questions and answers.
const SeedUser kUsers[] = {
    {"DemoCoach", SampleData::kDemoEmail, "30301", "Atlanta Falcons", 5, 340, 40, 1},
    {"BenchWarmer", SampleData::kNoTokensEmail, "60601", "Chicago Bears", 0, 120, 0, 0},
    {"BlitzWizard", "blitz@gridsage.example", "02108", "New England Patriots", 4, 910, 95, 3},
    {"RedZoneRuler", "redzone@gridsage.example", "75201", "Dallas Cowboys", 2, 870, 80, 2},
    {"WaiverHawk", "waiver@gridsage.example", "98101", "Seattle Seahawks", 6, 760, 110, 4},
    {"SleeperAgent", "sleeper@gridsage.example", "80202", "Denver Broncos", 1, 640, 35, 0},
    {"HailMaryHero", "hailmary@gridsage.example", "19103", "Philadelphia Eagles", 3, 590, 60, 1},
    {"FourthAndLong", "fourth@gridsage.example", "15222", "Pittsburgh Steelers", 2, 480, 20, 0},
    {"PocketPasser", "pocket@gridsage.example", "54304", "Green Bay Packers", 5, 450, 55, 0},
    {"GridironGnome", "gnome@gridsage.example", "94103", "San Francisco 49ers", 3, 300, 15, 0},
    {"TwoMinuteDrill", "drill@gridsage.example", "33101", "Miami Dolphins", 2, 210, 10, 0},
    {"SnapCounter", "snap@gridsage.example", "64105", "Kansas City Chiefs", 4, 150, 5, 0},
};

constexpr unsigned kSeed = 20261027u;

// addQuestions draws an index with a literal 3, so that bound must change together with the number
// of entries.
const char *const kEvents[] = {"start", "pick up", "trade"};

// The single source of chance for the data. below(n) yields 0 to n - 1, and n must be above 0
// because it is the divisor.
class Dice
{
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}
    // Raw engine output keeps the data the same with every standard library.
    int below(int n) { return int(m_engine() % unsigned(n)); }

private:
    std::mt19937 m_engine;
};

void addUsers(GameData &data, const QString &demoPassword, const QString &noTokensPassword)
{
    int id = 1;
    for (const SeedUser &s : kUsers) {
        UserAccount u;
        u.id = id++;
        u.name = QString::fromLatin1(s.name);
        u.email = QString::fromLatin1(s.email);
        u.location = QString::fromLatin1(s.location);
        u.favoriteTeam = QString::fromLatin1(s.team);
        // Id 1 gives 2026-08-04, and each further user signs up three days later.
        u.signUpDate = QDate(2026, 8, 1).addDays(u.id * 3).toString(Qt::ISODate);
        u.tokens = s.tokens;
        u.points = s.points;
        u.pointsThisWeek = s.pointsThisWeek;
        u.gridsageOfTheWeekCount = s.bestOfWeekCount;
        if (u.email == QLatin1String(SampleData::kDemoEmail))
            data.setPassword(u, demoPassword);
        else if (u.email == QLatin1String(SampleData::kNoTokensEmail))
            data.setPassword(u, noTokensPassword);
        // Every other seeded user has no password at all and cannot sign in.
        data.users << u;
    }
}

// The 22 stems and 16 endings make 352 different last names, so the 320 players of 32 teams each
// get their own; with more than 352 players the modulo would start the list again.
void addPlayers(GameData &data, Dice &dice)
{
    QStringList lastNames;
    for (const char *stem : kStems) {
        for (const char *ending : kEndings)
            lastNames << QString::fromLatin1(stem) + QString::fromLatin1(ending);
    }
    // Fisher-Yates with our own dice, so every build deals the same names.
    for (int i = lastNames.size() - 1; i > 0; --i)
        lastNames.swapItemsAt(i, dice.below(i + 1));

    int nameIndex = 0;
    int id = 1001;
    const QStringList &teams = TeamColours::codes();
    for (int t = 0; t < teams.size(); ++t) {
        QVector<int> usedNumbers;
        for (const Slot &slot : kRoster) {
            PlayerEntry p;
            p.playerID = id++;
            p.lastName = lastNames.at(nameIndex++ % lastNames.size());
            p.firstName = QString::fromLatin1(kFirstNames[dice.below(int(std::size(kFirstNames)))]);
            p.team = teams.at(t);
            p.position = QString::fromLatin1(slot.position);
            p.fantasyPosition = QString::fromLatin1(slot.fantasyPosition);
            p.depthOrder = slot.depthOrder;
            // Draws again until the number is new within the team. This ends only while each range
            // holds more numbers than the roster takes from it: 80 to 89, for example, serves one
            // WR and two TEs.
            do {
                p.number = slot.firstNumber + dice.below(slot.numberSpan);
            } while (usedNumbers.contains(p.number));
            usedNumbers << p.number;
            p.age = 22 + dice.below(13);
            // Age 30 gives 8 or 7 years. At age 22 the draw could lead to -1, hence the clamp to
            // 0.
            p.experience = std::max(0, p.age - 22 - dice.below(2));
            p.weight = p.position == QLatin1String("K") ? 185 + dice.below(30) : 195 + dice.below(70);
            // Gives text from 5-0 to 6-11. The first number is drawn before the second, an order
            // C++17 guarantees for chained calls.
            p.height = QStringLiteral("%1-%2").arg(5 + dice.below(2)).arg(dice.below(12));
            p.college = QString::fromLatin1(kColleges[dice.below(int(std::size(kColleges)))]);
            // Depends on the team index alone, so teammates share a week from 4 to 14; index 11
            // starts again at 4.
            p.byeWeek = 4 + (t % 11);
            p.draftYear = 2026 - p.experience;
            p.draftRound = 1 + dice.below(7);
            p.draftPick = 1 + dice.below(32);
            // Ranges from 1.0 to 200.9 in steps of 0.1.
            p.averageDraftPosition = 1.0 + dice.below(2000) / 10.0;
            // About one player in nine is hurt and cannot be picked.
            p.availableForSelection = dice.below(9) != 0;
            p.status = p.availableForSelection ? QStringLiteral("Active") : QStringLiteral("Injured Reserve");
            data.players << p;
        }
    }
}

// Picks by trial: unavailable players, other fantasy positions and repeats are drawn again. The
// loops end only if an available player exists and his fantasy position has at least count
// available players. The pointer to the first pick stays valid because data is const here and its
// list cannot grow.
QVector<int> pickPlayers(const GameData &data, Dice &dice, int count)
{
    QVector<int> ids;
    // Players of one question share a fantasy position, as real advice questions do.
    const PlayerEntry *first = nullptr;
    while (!first) {
        const PlayerEntry &p = data.players.at(dice.below(data.players.size()));
        if (p.availableForSelection)
            first = &p;
    }
    ids << first->playerID;
    while (ids.size() < count) {
        const PlayerEntry &p = data.players.at(dice.below(data.players.size()));
        if (p.availableForSelection && p.fantasyPosition == first->fantasyPosition && !ids.contains(p.playerID))
            ids << p.playerID;
    }
    return ids;
}

// Needs the players in place, since each question picks from them. Apart from the demo account's
// questions, owners are drawn from ids 3 to 12, so user 2 owns none.
void addQuestions(GameData &data, Dice &dice)
{
    const QDateTime weekStart(QDate(2026, 10, 19), QTime(9, 0), Qt::UTC);
    int id = 5001;
    // Past weeks' questions, then forty open questions of this week.
    for (int i = 0; i < 60; ++i) {
        QuestionEntry q;
        q.questionID = id++;
        // The first 20 go one to three weeks back: i = 4 gives 4 % 3 = 1, so two weeks before the
        // current one.
        q.week = i < 20 ? data.currentWeek - 1 - i % 3 : data.currentWeek;
        // The first seeded user is the demo account; it owns a few of this week's questions.
        q.owner = (i == 20 || i == 21 || i == 5) ? 1 : 3 + dice.below(int(std::size(kUsers)) - 2);
        q.event = QString::fromLatin1(kEvents[dice.below(3)]);
        // A trade has exactly two players, the other events two or three. The same count bounds
        // the votes loop, so the third vote slot is left alone when there is no third player.
        const int count = q.event == QLatin1String("trade") ? 2 : 2 + dice.below(2);
        q.playerIDs = pickPlayers(data, dice, count);
        q.ppr = 1 + dice.below(2);
        for (int v = 0; v < count; ++v)
            q.votes[v] = dice.below(12);
        q.creationTime = weekStart.addDays(q.week - data.currentWeek).addSecs(i * 1700).toString(Qt::ISODate);
        data.questions << q;
    }
}

// Keeps the answer list and the user's counters in step; the weekly counter rises only for a
// question of the current week. choice counts from 1, as 0 means no answer. The vote totals in q
// stay as they were drawn.
void addAnswer(GameData &data, UserAccount &user, const QuestionEntry &q, int choice)
{
    data.answers << AnswerEntry{user.id, q.questionID, choice, q.week};
    ++user.questionsAnsweredToDate;
    if (q.week == data.currentWeek)
        ++user.questionsAnsweredThisWeek;
}

void addAnswers(GameData &data, Dice &dice)
{
    // The asked counters are counted from the finished question list, so they match it whatever
    // owners were drawn.
    for (UserAccount &user : data.users) {
        int asked = 0;
        for (const QuestionEntry &q : data.questions) {
            if (q.owner != user.id)
                continue;
            ++user.questionsAskedToDate;
            if (q.week == data.currentWeek)
                ++asked;
        }
        user.questionsAskedThisWeek = asked;
    }
    // The demo account answered one set this week and one in an earlier week, so both of its
    // answer lists show something; other users answered past questions only, which keeps
    // this week's questions open for everyone.
    UserAccount &demo = data.users[0];
    int thisWeek = 0;
    int earlier = 0;
    for (const QuestionEntry &q : data.questions) {
        if (q.owner == demo.id)
            continue;
        // Drawn for every question the demo account does not own, even if neither branch below
        // uses it.
        const int choice = 1 + dice.below(q.playerIDs.size());
        if (q.week == data.currentWeek && thisWeek < GameData::kQuestionsPerSet) {
            addAnswer(data, demo, q, choice);
            ++thisWeek;
        } else if (q.week < data.currentWeek && earlier < GameData::kQuestionsPerSet) {
            addAnswer(data, demo, q, choice);
            ++earlier;
        }
    }
    // Index 0 was dealt with above, and index 1 gets no answers.
    for (int u = 2; u < data.users.size(); ++u) {
        for (const QuestionEntry &q : data.questions) {
            // The draw comes last in the condition, so only past questions by someone else use one
            // up; about one in three of those gets an answer.
            if (q.week < data.currentWeek && q.owner != data.users[u].id && dice.below(3) == 0)
                addAnswer(data, data.users[u], q, 1 + dice.below(q.playerIDs.size()));
        }
    }
}
}

// Works on a throwaway GameData. The match with create() holds only while addPlayers is the first
// step there to draw from the dice.
QVector<PlayerEntry> SampleData::players()
{
    GameData data;
    Dice dice(kSeed);
    addPlayers(data, dice);
    return data.players;
}

GameData SampleData::create(const QString &demoPassword, const QString &noTokensPassword, int passwordIterations)
{
    GameData data;
    // Set before addUsers, which is where the passwords are hashed.
    data.passwordIterations = passwordIterations;
    // Users take no dice, so players() deals the same players.
    Dice dice(kSeed);
    addUsers(data, demoPassword, noTokensPassword);
    addPlayers(data, dice);
    addQuestions(data, dice);
    addAnswers(data, dice);
    return data;
}
