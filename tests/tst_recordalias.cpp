/*
 * Checks when a record class enters RemoteClassRegistry under its alias, which registration wins,
 * and that a registered type can create its record. Describing a type leaves the registry alone,
 * whereas constructing a record or calling one of the init methods changes it. The registry is
 * shared by the whole run, so the cases form one sequence: nested types first, then PlayerSeason
 * by construction, then the conflicting claims, then the remaining responses, and finally creation
 * by alias. Running a later case by itself fails where it expects an earlier registration.
 */
#include "valueObjects/GridsageAuditResponse.h"
#include "valueObjects/Player.h"
#include "valueObjects/PlayerResponse.h"
#include "valueObjects/PlayerSeason.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"
#include "valueObjects/QuestionResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"
#include "valueObjects/record/RemoteClassRegistry.h"

#include <QtTest>

// The registry lasts for the run, so the order of these cases matters: each relies on what
// the cases before it registered, starting from an empty registry.
class tst_recordalias : public QObject
{
    Q_OBJECT

private slots:
    void nothingRegisteredBeforeFirstUse();
    void allRelatedRegistersChildrenOnly();
    void relatedOrder_data();
    void relatedOrder();
    void firstConstructionRegisters();
    void firstRegistrationWins();
    void serviceSideRegistration();
    void createFromAlias_data();
    void createFromAlias();
};

namespace {

// Gives the type bound to the alias, or null when there is none. Tests compare the pointer with
// staticRecordType(), so they check identity and not just the name.
const RecordType *registered(const char *alias)
{
    return RemoteClassRegistry::lookup(QString::fromLatin1(alias));
}

} // namespace

void tst_recordalias::nothingRegisteredBeforeFirstUse()
{
    for (const char *alias : {"com.gridsage.user.UserProfile", "com.gridsage.user.UserResponse",
                              "com.gridsage.player.Player", "com.gridsage.question.Question",
                              "com.gridsage.question.QuestionResponse"})
        QVERIFY2(!registered(alias), alias);
    // Describing a type is not a use.
    QCOMPARE(QuestionResponse::staticRecordType().fieldCount(), 7);
    QVERIFY(!registered("com.gridsage.question.QuestionResponse"));
}

void tst_recordalias::allRelatedRegistersChildrenOnly()
{
    // Reaches nested types at each depth: UserProfile comes in through UserResponse, Player and
    // Question through QuestionDetail. The class it is called on is left out, which
    // serviceSideRegistration relies on later.
    QuestionResponse::initRemoteClassAliasAllRelated();
    QCOMPARE(registered("com.gridsage.user.UserResponse"), &UserResponse::staticRecordType());
    QCOMPARE(registered("com.gridsage.user.UserProfile"), &UserProfile::staticRecordType());
    QCOMPARE(registered("com.gridsage.question.QuestionDetail"), &QuestionDetail::staticRecordType());
    QCOMPARE(registered("com.gridsage.player.Player"), &Player::staticRecordType());
    QCOMPARE(registered("com.gridsage.question.Question"), &Question::staticRecordType());
    QVERIFY(!registered("com.gridsage.question.QuestionResponse"));

    // A record that nests none registers nothing.
    PlayerSeason::initRemoteClassAliasAllRelated();
    QVERIFY(!registered("com.gridsage.playerSeason.PlayerSeason"));
}

void tst_recordalias::relatedOrder_data()
{
    QTest::addColumn<const RecordType *>("type");
    QTest::addColumn<QStringList>("related");

    QTest::newRow("UserProfile") << &UserProfile::staticRecordType() << QStringList{};
    QTest::newRow("UserResponse") << &UserResponse::staticRecordType() << QStringList{"UserProfile"};
    QTest::newRow("Player") << &Player::staticRecordType() << QStringList{};
    QTest::newRow("PlayerResponse") << &PlayerResponse::staticRecordType() << QStringList{"Player"};
    QTest::newRow("PlayerSeason") << &PlayerSeason::staticRecordType() << QStringList{};
    QTest::newRow("Question") << &Question::staticRecordType() << QStringList{};
    QTest::newRow("QuestionDetail") << &QuestionDetail::staticRecordType()
                                    << QStringList{"Player", "Question"};
    // The order is depth first, each child followed at once by its own children: UserProfile comes
    // before QuestionDetail because it belongs to UserResponse. Player is listed once although a
    // detail has three players.
    QTest::newRow("QuestionResponse") << &QuestionResponse::staticRecordType()
        << QStringList{"UserResponse", "UserProfile", "QuestionDetail", "Player", "Question"};
    QTest::newRow("GridsageAuditResponse") << &GridsageAuditResponse::staticRecordType()
                                           << QStringList{"UserProfile"};
}

void tst_recordalias::relatedOrder()
{
    QFETCH(const RecordType *, type);
    QFETCH(QStringList, related);

    // Finds the list of a class by its entity name. A new row in relatedOrder_data needs an entry
    // here as well, because a missing name yields a null pointer that the loop dereferences.
    static const QHash<QString, const std::vector<const RecordType *> *> lists{
        {"UserProfile", &UserProfile::relatedRecordTypes()},
        {"UserResponse", &UserResponse::relatedRecordTypes()},
        {"Player", &Player::relatedRecordTypes()},
        {"PlayerResponse", &PlayerResponse::relatedRecordTypes()},
        {"PlayerSeason", &PlayerSeason::relatedRecordTypes()},
        {"Question", &Question::relatedRecordTypes()},
        {"QuestionDetail", &QuestionDetail::relatedRecordTypes()},
        {"QuestionResponse", &QuestionResponse::relatedRecordTypes()},
        {"GridsageAuditResponse", &GridsageAuditResponse::relatedRecordTypes()},
    };
    QStringList names;
    // Walks the list in its stored order, so a change of order fails the comparison just as a
    // missing name does.
    for (const RecordType *child : *lists.value(type->entityName()))
        names.append(child->entityName());
    QCOMPARE(names, related);
}

void tst_recordalias::firstConstructionRegisters()
{
    // Still absent although earlier cases called static methods of PlayerSeason, so the
    // construction below is what registers it.
    QVERIFY(!registered("com.gridsage.playerSeason.PlayerSeason"));
    PlayerSeason season;
    QCOMPARE(registered("com.gridsage.playerSeason.PlayerSeason"), &PlayerSeason::staticRecordType());
}

void tst_recordalias::firstRegistrationWins()
{
    // Taken before the record's first use: the record's own registration changes nothing.
    QVERIFY(RemoteClassRegistry::registerAlias(QStringLiteral("com.gridsage.player.PlayerResponse"),
                                               &UserResponse::staticRecordType()));
    PlayerResponse::_initRemoteClassAlias();
    // Construction is the second way in after the explicit call above, and neither may replace the
    // earlier binding.
    PlayerResponse response;
    QCOMPARE(registered("com.gridsage.player.PlayerResponse"), &UserResponse::staticRecordType());

    // The alias was taken in firstConstructionRegisters, so the claim is refused with false.
    QVERIFY(!RemoteClassRegistry::registerAlias(QStringLiteral("com.gridsage.playerSeason.PlayerSeason"),
                                                &Player::staticRecordType()));
    // Handing Player's type to PlayerSeason's own static method does not displace the first type
    // either.
    PlayerSeason::initRemoteClassAliasSingle(Player::staticRecordType());
    QCOMPARE(registered("com.gridsage.playerSeason.PlayerSeason"), &PlayerSeason::staticRecordType());
    // A null type is refused and leaves no entry behind.
    QVERIFY(!RemoteClassRegistry::registerAlias(QStringLiteral("x"), nullptr));
    QVERIFY(!registered("x"));
}

void tst_recordalias::serviceSideRegistration()
{
    QVERIFY(!registered("com.gridsage.gridsageAudit.GridsageAuditResponse"));
    // Registers the class without constructing a record, so the alias is known before any instance
    // exists.
    GridsageAuditResponse::ensureRegistered();
    QCOMPARE(registered("com.gridsage.gridsageAudit.GridsageAuditResponse"),
             &GridsageAuditResponse::staticRecordType());

    // allRelatedRegistersChildrenOnly registered the children of this class but not the class
    // itself, and no case since has constructed one.
    QVERIFY(!registered("com.gridsage.question.QuestionResponse"));
    QuestionResponse::_initRemoteClassAlias();
    QuestionResponse::_initRemoteClassAlias(); // a second client changes nothing
    QCOMPARE(registered("com.gridsage.question.QuestionResponse"),
             &QuestionResponse::staticRecordType());
}

void tst_recordalias::createFromAlias_data()
{
    // Each alias must have been registered by an earlier case, the audit one by
    // serviceSideRegistration. The alias of PlayerResponse would not do as a row, because
    // firstRegistrationWins left it bound to UserResponse.
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("entity");
    QTest::newRow("profile") << "com.gridsage.user.UserProfile" << "UserProfile";
    QTest::newRow("detail") << "com.gridsage.question.QuestionDetail" << "QuestionDetail";
    QTest::newRow("audit") << "com.gridsage.gridsageAudit.GridsageAuditResponse"
                           << "GridsageAuditResponse";
}

void tst_recordalias::createFromAlias()
{
    QFETCH(QString, alias);
    QFETCH(QString, entity);
    const RecordType *type = RemoteClassRegistry::lookup(alias);
    QVERIFY(type);
    const RecordPtr record = type->create();
    // Asks the new record itself for its type, which shows that the factory made the matching
    // class. The model has to report the same name.
    QCOMPARE(record->recordType().entityName(), entity);
    QCOMPARE(record->_model()->getEntityName(), entity);
    // recordCast gives null for a record of another class, so the cast has to succeed for the
    // detail row and fail for the others.
    if (entity == QLatin1String("QuestionDetail"))
        QVERIFY(recordCast<QuestionDetail>(record));
    else
        QVERIFY(!recordCast<QuestionDetail>(record));
}

// Records need no widgets, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(tst_recordalias)
#include "tst_recordalias.moc"
