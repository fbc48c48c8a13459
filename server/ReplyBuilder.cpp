/*
 * Copies GameData entries into the value records of a reply and wraps lists of them in envelopes.
 * detail() builds on question() and player(), while the response functions go through makeReply,
 * so status text, size and alert list are filled the same way. Builders that need game-wide facts,
 * such as the rank, the current week or a player behind an id, read them from m_data, which they
 * cannot change.
 */
#include "ReplyBuilder.h"

#include <cmath>

namespace {
QVariant listOf(const QVariantList &items)
{
    return QVariant::fromValue(std::make_shared<RecordList>(items));
}

QString statusText(int statusID)
{
    // Only 1 counts as success; 0 and every other code read FAILURE.
    return statusID == 1 ? QStringLiteral("SUCCESS") : QStringLiteral("FAILURE");
}

// The envelope shared by every reply record, whatever the name of its list.
template<typename Reply, typename ListSetter>
std::shared_ptr<Reply> makeReply(ListSetter setList, int statusID, const QString &message, const QVariantList &items,
                                 int size)
{
    // setList points to the setter of the reply's own list, which lets one body serve replies
    // whose lists have different names. size is separate from items because playerResponse passes
    // its own match count, where the others pass the list length.
    auto reply = std::make_shared<Reply>();
    reply->setStatusID(statusID);
    reply->setResponseSize(size);
    reply->setStatus(statusText(statusID));
    reply->setAlertMessages(listOf({}));
    ((*reply).*setList)(listOf(items));
    reply->setStatusMessage(message);
    return reply;
}

// Without votes the share is 0 instead of a division by zero. Each share is rounded on its own, so
// three of them need not add up to 100: votes of 1, 1 and 1 give 33 each, 99 in all.
int percentOf(int votes, int total)
{
    return total > 0 ? int(std::lround(100.0 * votes / total)) : 0;
}
}

QVariant ReplyBuilder::listItem(const QVariantList &items)
{
    return listOf(items);
}

std::shared_ptr<UserProfile> ReplyBuilder::profile(const UserAccount &user, Email email) const
{
    auto p = std::make_shared<UserProfile>();
    p->setId(user.id);
    p->setName(user.name);
    // With Email::Omit the setter is not called at all, so the address never enters the record.
    if (email == Email::Include)
        p->setEmail(user.email);
    p->setLocation(user.location);
    p->setStatus(QStringLiteral("active"));
    p->setAccount(QStringLiteral("standard"));
    p->setSignUpDate(user.signUpDate);
    p->setTokens(user.tokens);
    p->setPoints(user.points);
    p->setPointsThisWeek(user.pointsThisWeek);
    p->setRank(m_data.rankOf(user));
    p->setGridsageOfTheWeekCount(user.gridsageOfTheWeekCount);
    p->setQuestionsAskedThisWeek(user.questionsAskedThisWeek);
    p->setQuestionsAskedToDate(user.questionsAskedToDate);
    p->setQuestionsAnsweredThisWeek(user.questionsAnsweredThisWeek);
    p->setQuestionsAnsweredToDate(user.questionsAnsweredToDate);
    // Clamped at 0, so a user above the allowance does not get a negative count. The quota flag is
    // taken from the same number, so the two cannot disagree.
    const int remaining = std::max(0, GameData::kWeeklyQuestionAllowance - user.questionsAskedThisWeek);
    p->setRemainingQuestionsAllowedThisWeek(remaining);
    p->setHasMetQuestionQuota(remaining == 0);
    p->setPointsPer10Correct(GameData::kPointsPerCorrectAnswer * 10);
    p->setPointsAnswerAllQuestions(GameData::kPointsAnswerAllQuestions);
    p->setPerfectWeekPoints(GameData::kPerfectSetPoints);
    return p;
}

std::shared_ptr<Player> ReplyBuilder::player(const PlayerEntry &e) const
{
    auto p = std::make_shared<Player>();
    p->setPlayerID(e.playerID);
    p->setName(e.name());
    p->setFirstName(e.firstName);
    p->setLastName(e.lastName);
    // Abel Marbeck becomes "A. Marbeck".
    p->setShortName(e.firstName.left(1) + QStringLiteral(". ") + e.lastName);
    p->setTeam(e.team);
    p->setCurrentTeam(e.team);
    p->setNumber(e.number);
    p->setPosition(e.position);
    p->setFantasyPosition(e.fantasyPosition);
    // Only K goes to ST; every other position, known or not, becomes OFF.
    p->setPositionCategory(e.position == QLatin1String("K") ? QStringLiteral("ST") : QStringLiteral("OFF"));
    p->setDepthPosition(e.position);
    p->setDepthPositionCategory(p->positionCategory());
    p->setDepthOrder(e.depthOrder);
    p->setDepthDisplayOrder(e.depthOrder);
    p->setStatus(e.status);
    p->setActive(e.availableForSelection ? QStringLiteral("true") : QStringLiteral("false"));
    p->setIsAvailableForSelection(e.availableForSelection);
    p->setAge(e.age);
    p->setHeight(e.height);
    p->setWeight(e.weight);
    p->setExperience(e.experience);
    p->setExperienceString(e.experience == 0 ? QStringLiteral("Rookie") : QStringLiteral("%1 yrs").arg(e.experience));
    p->setCollege(e.college);
    p->setCollegeDraftYear(e.draftYear);
    p->setCollegeDraftRound(e.draftRound);
    p->setCollegeDraftPick(e.draftPick);
    p->setCollegeDraftTeam(e.team);
    p->setIsUndraftedFreeAgent(QStringLiteral("false"));
    p->setByeWeek(e.byeWeek);
    p->setUpcomingGameWeek(m_data.currentWeek + 1);
    p->setAverageDraftPosition(e.averageDraftPosition);
    // The date is worked out from age and id, so a player gets the same one on every call. The day
    // stays within 1 to 28, which every month has: id 1001 at age 25 gives month 1 + 5 = 6 and day
    // 1 + 21 = 22, so 2001-06-22.
    const QDate birth(2026 - e.age, 1 + e.playerID % 12, 1 + e.playerID % 28);
    p->setBirthDate(birth.toString(Qt::ISODate));
    p->setBirthDateString(birth.toString(QStringLiteral("MMMM d, yyyy")));
    return p;
}

std::shared_ptr<Player> ReplyBuilder::morePlayersSentinel() const
{
    // The search list draws this row as "more players"; it is not a player one can pick.
    auto p = std::make_shared<Player>();
    p->setName(QStringLiteral("MORE"));
    p->setIsAvailableForSelection(false);
    return p;
}

std::shared_ptr<Question> ReplyBuilder::question(const QuestionEntry &q) const
{
    auto r = std::make_shared<Question>();
    r->setQuestionID(q.questionID);
    r->setQuestionOwner(q.owner);
    r->setQuestionEvent(q.event);
    r->setQuestionPPR(q.ppr);
    r->setQuestionPlayerCount(q.playerIDs.size());
    r->setQuestionWeek(q.week);
    r->setQuestionCreationTime(q.creationTime);
    // Seven days are added to the parsed time and the result is written back as ISO text:
    // 2026-10-19T09:00:00Z becomes 2026-10-26T09:00:00Z. A creation time that does not parse
    // yields an empty string.
    r->setQuestionExpirationDate(QDateTime::fromString(q.creationTime, Qt::ISODate).addDays(7).toString(Qt::ISODate));
    // The status follows the week number and not the expiration date above, so a question closes
    // once currentWeek moves on, even if its seven days are not over.
    r->setQuestionStatus(q.week == m_data.currentWeek ? QStringLiteral("open") : QStringLiteral("closed"));
    r->setQuestionType(q.ppr == 2 ? QStringLiteral("PPR") : QStringLiteral("non-PPR"));
    r->setQuestionAnswerCount(q.answerCount());
    r->setP1Selection(q.votes[0]);
    r->setP2Selection(q.votes[1]);
    r->setP3Selection(q.votes[2]);
    QStringList names;
    for (int i = 0; i < q.playerIDs.size(); ++i) {
        const PlayerEntry *p = m_data.playerById(q.playerIDs[i]);
        // An unknown id gives an empty name but keeps its place, so names stay lined up with ids
        // and votes.
        const QString name = p ? p->name() : QString();
        names << name;
        if (i == 0) {
            r->setPlayer1ID(q.playerIDs[i]);
            r->setPlayer1(name);
        } else if (i == 1) {
            r->setPlayer2ID(q.playerIDs[i]);
            r->setPlayer2(name);
        } else {
            // Index 2 and higher land here, so an entry must carry at most three players.
            r->setPlayer3ID(q.playerIDs[i]);
            r->setPlayer3(name);
        }
    }
    const QString joiner = q.event == QLatin1String("trade") ? QStringLiteral(" for ") : QStringLiteral(" or ");
    // The two-argument arg() fills both places in one pass, so a percent sign with a digit inside
    // a name is not taken for a placeholder.
    r->setQuestion(QStringLiteral("Who should I %1: %2?").arg(q.event, names.join(joiner)));
    return r;
}

std::shared_ptr<QuestionDetail> ReplyBuilder::detail(const QuestionEntry &q, int answer) const
{
    auto d = std::make_shared<QuestionDetail>();
    const int total = q.answerCount();
    d->setPlayer1Percentage(percentOf(q.votes[0], total));
    d->setPlayer2Percentage(percentOf(q.votes[1], total));
    d->setPlayer3Percentage(percentOf(q.votes[2], total));
    d->setQuestionAnswer(answer);
    for (int i = 0; i < q.playerIDs.size(); ++i) {
        const PlayerEntry *entry = m_data.playerById(q.playerIDs[i]);
        // A missing player leaves its slot unset and does not move the others up, because the
        // index i picks the slot.
        if (!entry)
            continue;
        const auto p = player(*entry);
        if (i == 0)
            d->setPlayer1(p);
        else if (i == 1)
            d->setPlayer2(p);
        else
            d->setPlayer3(p);
    }
    d->setQuestion(question(q));
    return d;
}

std::shared_ptr<UserResponse> ReplyBuilder::userResponse(int statusID, const QString &message,
                                                         const QVariantList &profiles)
{
    return makeReply<UserResponse>(&UserResponse::setUserProfileList, statusID, message, profiles, profiles.size());
}

std::shared_ptr<PlayerResponse> ReplyBuilder::playerResponse(int statusID, const QString &message,
                                                             const QVariantList &players, int matchCount)
{
    return makeReply<PlayerResponse>(&PlayerResponse::setPlayerList, statusID, message, players, matchCount);
}

std::shared_ptr<QuestionResponse> ReplyBuilder::questionResponse(int statusID, const QString &message,
                                                                 const QVariantList &details,
                                                                 std::shared_ptr<UserResponse> user)
{
    auto r = makeReply<QuestionResponse>(&QuestionResponse::setQuestionDetail, statusID, message, details, details.size());
    // Without a user reply, one with the same status and message and no profiles takes its place,
    // so the field is not left null.
    r->setUsrResponse(user ? std::move(user) : userResponse(statusID, message));
    return r;
}

std::shared_ptr<GridsageAuditResponse> ReplyBuilder::auditResponse(int statusID, const QString &message,
                                                                   const QVariantList &profiles)
{
    return makeReply<GridsageAuditResponse>(&GridsageAuditResponse::setGridsageProfileList, statusID, message, profiles, profiles.size());
}
