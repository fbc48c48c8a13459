/*
 * Builds the Response values that a suite's script returns for standings calls. profiles() makes
 * the list, userReply() or auditReply() wraps it in a response record, and ack() puts that record
 * into an acknowledgement. callsOf() looks at the other direction and counts what the client
 * asked.
 */
#pragma once

#include "ScriptedAmfServer.h"
#include "valueObjects/GridsageAuditResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

// Replies of the standings operations, for a ScriptedAmfServer to send.
namespace StandingsReplies {

struct Person {
    QString name;
    int rank = 0;
    int points = 0;
    int bestWeeks = 0;
};

// Ids follow the order of the list, starting at 101, whatever the ranks say.
inline QVariantList profiles(const QList<Person> &people)
{
    QVariantList list;
    int id = 100;
    for (const Person &p : people) {
        auto profile = std::make_shared<UserProfile>();
        profile->setId(++id);
        profile->setName(p.name);
        profile->setRank(p.rank);
        profile->setPoints(p.points);
        profile->setGridsageOfTheWeekCount(p.bestWeeks);
        list << QVariant::fromValue<RecordPtr>(profile);
    }
    return list;
}

// Only the body is set; kind and form keep their defaults, a small acknowledgement. Takes the base
// RecordPtr, so the variant holds that type for every record class.
inline ScriptedAmfServer::Response ack(const RecordPtr &body)
{
    ScriptedAmfServer::Response r;
    r.body = QVariant::fromValue(body);
    return r;
}

inline ScriptedAmfServer::Response userReply(int statusID, const QVariantList &list, const QString &message = QString())
{
    auto reply = std::make_shared<UserResponse>();
    reply->setStatusID(statusID);
    reply->setStatusMessage(message);
    reply->setUserProfileList(list);
    return ack(reply);
}

inline ScriptedAmfServer::Response auditReply(int statusID, const QVariantList &list)
{
    auto reply = std::make_shared<GridsageAuditResponse>();
    reply->setStatusID(statusID);
    reply->setGridsageProfileList(list);
    return ack(reply);
}

// The calls of one operation that reached the server.
inline int callsOf(const ScriptedAmfServer &server, const QString &operation)
{
    int n = 0;
    // Commands and GETs have no call and add 0; a match adds 1.
    for (const ScriptedAmfServer::Request &r : server.requests())
        n += r.call && r.call->operation == operation;
    return n;
}

}
