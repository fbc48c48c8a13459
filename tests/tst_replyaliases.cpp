#include "ScriptedAmfServer.h"

#include "remoting/AmfTypes.h"
#include "remoting/PendingCall.h"
#include "remoting/Responder.h"
#include "services/GridsageDataService.h"
#include "services/PlayerService.h"
#include "valueObjects/PlayerResponse.h"
#include "valueObjects/PlayerSeason.h"
#include "valueObjects/record/RecordList.h"
#include "valueObjects/record/RemoteClassRegistry.h"

#include <QSignalSpy>
#include <QtTest>

// Which records a reply may carry from the first call of a run on. The alias registry lasts
// for the process, so this suite starts from an empty one and constructs no record itself.
class tst_replyaliases : public QObject
{
    Q_OBJECT
private slots:
    void everyRecordFromTheFirstReply();
};

namespace {
const char *const aliases[] = {
    "com.gridsage.user.UserProfile", "com.gridsage.user.UserResponse", "com.gridsage.player.Player",
    "com.gridsage.player.PlayerResponse", "com.gridsage.playerSeason.PlayerSeason",
    "com.gridsage.question.Question", "com.gridsage.question.QuestionDetail",
    "com.gridsage.question.QuestionResponse", "com.gridsage.gridsageAudit.GridsageAuditResponse",
};

// A typed object written from its class name and members, so that no record of the type is
// made on this side.
QVariant typed(const char *className, const QList<QPair<QString, QVariant>> &members)
{
    auto object = AmfObject::create(QString::fromLatin1(className));
    for (const auto &member : members)
        object->addSealed(member.first, member.second);
    return QVariant::fromValue(object);
}
}

void tst_replyaliases::everyRecordFromTheFirstReply()
{
    for (const char *alias : aliases)
        QVERIFY2(!RemoteClassRegistry::lookup(QString::fromLatin1(alias)), alias);

    // The client that names the fewest records registers them all when it is made.
    {
        GridsageDataService audit;
        for (const char *alias : aliases)
            QVERIFY2(RemoteClassRegistry::lookup(QString::fromLatin1(alias)), alias);
    }
    QCOMPARE(RemoteClassRegistry::lookup(u"com.gridsage.playerSeason.PlayerSeason"), &PlayerSeason::staticRecordType());

    // A season's statistics in the first reply of a run arrive as a PlayerSeason.
    ScriptedAmfServer server;
    server.setScript([](const ScriptedAmfServer::Request &) {
        const QVariant season = typed("com.gridsage.playerSeason.PlayerSeason",
                                      {{QStringLiteral("playerID"), 417}, {QStringLiteral("name"), QStringLiteral("Tam Rivers")}});
        ScriptedAmfServer::Response response;
        response.body = typed("com.gridsage.player.PlayerResponse",
                              {{QStringLiteral("statusID"), 1},
                               {QStringLiteral("playerList"), QVariant::fromValue(std::make_shared<RecordList>(QVariantList{season}))}});
        return response;
    });
    PlayerService players(server.endpoint());
    Responder responder;
    QSignalSpy results(&responder, &Responder::result);
    responder.watch(players.getQualifiedPlayerListByLastName(7, QStringLiteral("Riv")));
    QVERIFY(results.wait(10000));
    const PlayerResponsePtr reply = recordCast<PlayerResponse>(results.at(0).at(0).value<RecordPtr>());
    QVERIFY(reply);
    QCOMPARE(reply->statusID(), 1);
    QCOMPARE(reply->playerList()->size(), 1);
    const PlayerSeasonPtr season = recordCast<PlayerSeason>(reply->playerList()->items().at(0).value<RecordPtr>());
    QVERIFY(season);
    QCOMPARE(season->playerID(), 417);
    QCOMPARE(season->name(), QStringLiteral("Tam Rivers"));
}

QTEST_GUILESS_MAIN(tst_replyaliases)
#include "tst_replyaliases.moc"
