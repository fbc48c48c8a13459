/*
 * Checks the record types themselves: their field tables, the values of a new record, and the
 * rules that decide whether an assignment is stored and announced. Most tests are driven by rows
 * that name a type and a field; typeNamed() finds the type, create() makes a record, and assign()
 * and value() reach the field by its index. A ChangeRecorder is attached after any preparation, so
 * it counts just the assignments under test. Scalars are compared by value, with a tolerance for
 * real numbers, while lists and nested records are compared by identity. The last tests cover the
 * typed accessors, changed objects, companions, observers and validity.
 */
#include "AllRecordTypes.h"
#include "ChangeRecorder.h"

#include <QtTest>

#include <limits>

namespace {

// NaN is not equal to itself under ==, so the tests check for it with std::isnan or
// sameStoredValue.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Gives null for an unknown name. fieldTables() checks for that; the other tests dereference the
// result at once, so their rows must use names that allRecordTypes() contains.
const RecordType *typeNamed(const QString &entity)
{
    for (const RecordType *type : allRecordTypes())
        if (type->entityName() == entity)
            return type;
    return nullptr;
}

// Turns a field name into the index that assign() and value() take. indexOf gives -1 for an
// unknown name, and the assertion stops a mistyped name in debug builds before it is used as an
// index.
int fieldIndex(const RecordPtr &record, const char *name)
{
    const int index = record->recordType().indexOf(QString::fromLatin1(name));
    Q_ASSERT(index >= 0);
    return index;
}

// Field tables as "name:kind" words; kind i integer, t text, b Boolean, r real, L=Elem list,
// R=Elem record. A word without a kind takes the row's default kind.
struct ExpectedField
{
    QString name;
    FieldKind kind;
    // Type name of the list elements or of the nested record, without the "valueObjects." prefix;
    // empty for the scalar kinds.
    QString element;
};

// Parses a table into fields in word order. "sacks:r" becomes a real field, "statusID" has no kind
// and takes the default i, and "player1:R=Player" becomes a record field with element Player.
QList<ExpectedField> expectedFields(const QString &table, QChar defaultKind = QLatin1Char('i'))
{
    QList<ExpectedField> fields;
    // Skipping empty parts lets the tables be glued together from string pieces without care for
    // doubled or trailing spaces.
    for (const QString &word : table.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(QLatin1Char(':'));
        const QString kind = parts.size() > 1 ? parts[1] : QString(defaultKind);
        // Integer is the starting kind, and i has no branch of its own below. A kind letter that
        // matches no branch therefore stays an integer too.
        ExpectedField field{parts[0], FieldKind::Integer, QString()};
        if (kind == QLatin1String("t"))
            field.kind = FieldKind::Text;
        else if (kind == QLatin1String("b"))
            field.kind = FieldKind::Boolean;
        else if (kind == QLatin1String("r"))
            field.kind = FieldKind::Real;
        else if (kind.startsWith(QLatin1String("L=")))
            field = {parts[0], FieldKind::List, kind.mid(2)};
        else if (kind.startsWith(QLatin1String("R=")))
            field = {parts[0], FieldKind::Record, kind.mid(2)};
        fields.append(field);
    }
    return fields;
}

// Builds the fields that the response types share, with the payload list in fifth place.
// envelope("playerList", "Player") gives "statusID responseSize status:t alertMessages:L=String
// playerList:L=Player statusMessage:t".
QString envelope(const char *listField, const char *element)
{
    return QStringLiteral("statusID responseSize status:t alertMessages:L=String %1:L=%2 statusMessage:t")
        .arg(QLatin1String(listField), QLatin1String(element));
}

} // namespace

// The announced column of changeRules_data() holds a QList<int>, and a test data column needs a
// type known to the meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<int>)

class tst_records : public QObject
{
    Q_OBJECT

private slots:
    void fieldTables_data();
    void fieldTables();
    void newRecordValues_data();
    void newRecordValues();
    void changeRules_data();
    void changeRules();
    void listRule();
    void listRuleRejects_data();
    void listRuleRejects();
    void plainArrayKeepsOrder();
    void recordFieldsByIdentity_data();
    void recordFieldsByIdentity();
    void typedAccessors();
    void changedObjects();
    void modelAssignment();
    void observersComeAndGo();
    void validity_data();
    void validity();
};

// The position of a word in a table is the index the field must have in the record type, so a
// field that is added or moved there has to be added or moved at the same place here.
void tst_records::fieldTables_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("table");

    QTest::newRow("UserProfile") << "UserProfile" << "com.gridsage.user.UserProfile"
        << "questionsAnsweredThisWeek pointsThisWeek pointsAnswerAllQuestions status:t location:t "
           "gridsageOfTheWeekCount deviceID:t questionsAnsweredToDate password:t "
           "questionsAskedThisWeek remainingQuestionsAllowedThisWeek pointsPer10Correct "
           "perfectWeekPoints id rank email:t name:t questionsAskedToDate account:t tokens points "
           "signUpDate:t hasMetQuestionQuota:b";
    QTest::newRow("UserResponse") << "UserResponse" << "com.gridsage.user.UserResponse"
        << envelope("userProfileList", "UserProfile");
    QTest::newRow("Player") << "Player" << "com.gridsage.player.Player"
        << "position:t byeWeek weight collegeDraftPick depthPositionCategory:t "
           "isUndraftedFreeAgent:t upcomingGameWeek college:t currentTeam:t birthDateString:t "
           "collegeDraftRound height:t depthDisplayOrder playerID age averageDraftPosition:r "
           "name:t experience birthDate:t firstName:t fantasyPosition:t lastName:t status:t "
           "number team:t experienceString:t collegeDraftYear upcomingGameOpponent:t "
           "isAvailableForSelection:b active:t collegeDraftTeam:t depthOrder positionCategory:t "
           "depthPosition:t photoUrl:t shortName:t";
    QTest::newRow("PlayerResponse") << "PlayerResponse" << "com.gridsage.player.PlayerResponse"
        << envelope("playerList", "Player");
    QTest::newRow("PlayerSeason") << "PlayerSeason" << "com.gridsage.playerSeason.PlayerSeason"
        << "passingSacks passingSackYards passingYardsPerAttempt:r twoPointConversionPasses "
           "specialTeamsTouchdowns temperature touchdowns safetiesAllowed "
           "miscAssistedTackles rushingYardsPerAttempt:r passingRating:r interceptions "
           "puntReturnFairCatches fieldGoalReturnTouchdowns fieldGoalsAttempted kickReturnLong "
           "twoPointConversionRuns fumbleReturnYards tackles puntInside20 blockedKicks "
           "receptionPercentage:r number receivingYards "
           "miscSoloTackles fieldGoalsMade fumblesRecovered rushingTouchdowns passingCompletions "
           "humidity puntReturnYards extraPointsAttempted "
           "position:t safeties fieldGoalsLongestMade rushingYards fumblesForced "
           "passingCompletionPercentage:r fieldGoalReturnYards kickReturnFairCatches "
           "extraPointsHadBlocked activated fumbleReturnTouchdowns receivingTouchdowns rushingLong "
           "puntTouchbacks puntNetYards fieldGoalPercentage:r "
           "passingAttempts receivingLong twoPointConversionReceptions passingTouchdowns "
           "fumblesLost passingInterceptions passingYards fumblesOutOfBounds "
           "windSpeed puntLong specialTeamsSoloTackles shortName:t puntsHadBlocked puntAverage:r "
           "specialTeamsAssistedTackles kickReturnYards "
           "receptions puntNetAverage:r puntYards quarterbackHits puntReturnYardsPerAttempt:r "
           "fantasyPoints:r receivingYardsPerTarget:r receivingTargets "
           "receivingYardsPerReception:r blockedKickReturnYards team:t season played "
           "playerSeasonID rushingAttempts fieldGoalsHadBlocked "
           "assistedTackles positionCategory:t passingLong miscFumblesForced "
           "specialTeamsFumblesRecovered blockedKickReturnTouchdowns sackYards puntReturns "
           "puntReturnLong fumblesOwnRecoveries puntReturnTouchdowns miscFumblesRecovered "
           "interceptionReturnTouchdowns defensiveTouchdowns playerID sacks:r "
           "name:t kickReturnTouchdowns extraPointsMade fantasyPosition:t punts "
           "specialTeamsFumblesForced fumbles passesDefended "
           "interceptionReturnYards tacklesForLoss offensiveTouchdowns soloTackles "
           "passingYardsPerCompletion:r started kickReturnYardsPerAttempt:r kickReturns";
    // player1, player2 and player3 are texts in this type, while QuestionDetail uses the same
    // names for nested Player records.
    QTest::newRow("Question") << "Question" << "com.gridsage.question.Question"
        << "player3ID questionCreationTime:t player2ID questionPPR questionPlayerCount "
           "p1Selection p3Selection question:t questionType:t questionOwner questionID "
           "questionCombo6:t questionCombo4:t questionCombo5:t questionCombo2:t "
           "questionAnswerCount questionCombo3:t questionCombo1:t p2Selection questionEvent:t "
           "player1:t player2:t questionStatus:t player3:t questionWeek "
           "questionExpirationDate:t player1ID";
    QTest::newRow("QuestionDetail") << "QuestionDetail" << "com.gridsage.question.QuestionDetail"
        << "player3Percentage player2Percentage player1Percentage questionAnswer "
           "player1:R=Player player2:R=Player player3:R=Player question:R=Question";
    // usrResponse comes before the shared fields, so here statusID has index 1 and not 0. The
    // space at the end of the literal keeps the two words apart.
    QTest::newRow("QuestionResponse") << "QuestionResponse"
        << "com.gridsage.question.QuestionResponse"
        << "usrResponse:R=UserResponse " + envelope("questionDetail", "QuestionDetail");
    // The payload list holds UserProfile elements, as the one in UserResponse does; only the name
    // of the list field differs.
    QTest::newRow("GridsageAuditResponse") << "GridsageAuditResponse"
        << "com.gridsage.gridsageAudit.GridsageAuditResponse"
        << envelope("gridsageProfileList", "UserProfile");
}

// Compares one record type with its table twice: through the FieldSpec entries of the type and
// through the answers of the companion of a new record. Both must give the same fields in the same
// order.
void tst_records::fieldTables()
{
    QFETCH(QString, entity);
    QFETCH(QString, alias);
    QFETCH(QString, table);

    const RecordType *type = typeNamed(entity);
    QVERIFY(type);
    QCOMPARE(type->entityName(), entity);
    QCOMPARE(type->alias(), alias);

    const QList<ExpectedField> expected = expectedFields(table);
    // The sizes are compared first because a failed QCOMPARE leaves the function; the loop below
    // can then index fields() by the position in the table.
    QCOMPARE(type->fieldCount(), int(expected.size()));

    const RecordPtr record = type->create();
    const EntityMetadata &model = *record->_model();
    QCOMPARE(model.getEntityName(), entity);

    QStringList names;
    QStringList lists;
    for (int i = 0; i < expected.size(); ++i) {
        const ExpectedField &want = expected[i];
        const FieldSpec &field = type->fields()[size_t(i)];
        QCOMPARE(field.name, want.name);
        QCOMPARE(int(field.kind), int(want.kind));
        // The lookup by name must lead back to the same position. A name used twice would fail
        // here for one of its two positions, since indexOf gives a single answer.
        QCOMPARE(type->indexOf(want.name), i);
        names.append(want.name);

        QString typeName;
        switch (want.kind) {
        case FieldKind::Integer: typeName = QStringLiteral("int"); break;
        case FieldKind::Text: typeName = QStringLiteral("String"); break;
        case FieldKind::Boolean: typeName = QStringLiteral("Boolean"); break;
        case FieldKind::Real: typeName = QStringLiteral("Number"); break;
        case FieldKind::List: typeName = QStringLiteral("ArrayCollection"); break;
        // Nested records report a qualified name, for example "valueObjects.Player" for player1 of
        // QuestionDetail.
        case FieldKind::Record: typeName = "valueObjects." + want.element; break;
        }
        QCOMPARE(model.getPropertyType(want.name), typeName);
        if (want.kind == FieldKind::List || want.kind == FieldKind::Record)
            QCOMPARE(field.elementType, want.element);
        // Lists report ArrayCollection as their type, and the element type has to be asked for
        // separately with getCollectionBase. A list of texts answers plain "String", a list of
        // records the prefixed name such as "valueObjects.UserProfile".
        if (want.kind == FieldKind::List) {
            lists.append(want.name);
            const QString base = want.element == QLatin1String("String")
                ? want.element : "valueObjects." + want.element;
            QCOMPARE(model.getCollectionBase(want.name), base);
        }
    }
    QCOMPARE(type->indexOf(u"noSuchField"), -1);
    // These property lists are all the full table in order: no field counts as derived or guarded,
    // and list and record fields are included.
    QCOMPARE(model.getProperties(), names);
    QCOMPARE(model.getDataProperties(), names);
    QCOMPARE(model.getNonDerivedProperties(), names);
    QCOMPARE(model.getUnguardedProperties(), names);
    QCOMPARE(model.getCollectionProperties(), lists);

    QStringList available;
    // getAvailableProperties gives a Java-style iterator and not a list, so its names are
    // collected before the comparison.
    for (QStringListIterator it = model.getAvailableProperties(); it.hasNext();)
        available.append(it.next());
    QCOMPARE(available, names);
}

// One row for each record type. validity_data() calls this as well, so a column added here also
// reaches validity().
void tst_records::newRecordValues_data()
{
    QTest::addColumn<QString>("entity");
    for (const RecordType *type : allRecordTypes())
        QTest::newRow(qPrintable(type->entityName())) << type->entityName();
}

// Pins what a field holds before its first assignment. The change rules build on this: assigning 0
// to a new integer field, for example, is no change.
void tst_records::newRecordValues()
{
    QFETCH(QString, entity);
    const RecordPtr record = typeNamed(entity)->create();
    const auto &fields = record->recordType().fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        const QVariant value = record->value(i);
        switch (fields[size_t(i)].kind) {
        case FieldKind::Integer: QCOMPARE(value, QVariant(0)); break;
        case FieldKind::Boolean: QCOMPARE(value, QVariant(false)); break;
        // Real fields start as NaN and not as 0, which keeps an unset figure distinct from a true
        // zero.
        case FieldKind::Real: QVERIFY(std::isnan(value.toDouble())); break;
        case FieldKind::Text:
        case FieldKind::Record:
        // Text, record and list fields start as none, which value() shows as an invalid variant.
        case FieldKind::List: QVERIFY2(!value.isValid(), qPrintable(fields[size_t(i)].name)); break;
        }
    }

    // The typed getters must agree with the generic values: the invalid variant of an unset text
    // comes back from name() as a null QString.
    if (entity == QLatin1String("UserProfile")) {
        const auto profile = recordCast<UserProfile>(record);
        QCOMPARE(profile->id(), 0);
        QCOMPARE(profile->tokens(), 0);
        QVERIFY(profile->name().isNull());
        QCOMPARE(profile->hasMetQuestionQuota(), false);
    }
}

// Each row is a sequence of assignments to one field of a single record, so a step starts from
// what the step before it left. stored needs one entry for each assigned value; announced lists
// the zero-based steps that raise an event.
void tst_records::changeRules_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariantList>("assigned");
    // The value stored after each assignment, and which assignments were announced.
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QList<int>>("announced");

    const QVariant none;
    const QVariant empty = QString(QLatin1String(""));

    // The field starts at 0: step 0 changes it to 5, step 1 repeats 5 and is silent, step 2 goes
    // back to 0.
    QTest::newRow("integer by value") << "UserProfile" << "tokens"
        << QVariantList{5, 5, 0} << QVariantList{5, 5, 0} << QList<int>{0, 2};
    // Other number types are converted to int before they are stored: fractions are cut towards
    // zero, NaN becomes 0, 1e12 is limited to the largest int and true becomes 1. Each result
    // differs from the one before, so all six steps are announced.
    QTest::newRow("integer from wide numbers") << "UserProfile" << "id"
        << QVariantList{3.9, -3.9, NaN, 1e12, qlonglong(7), true}
        << QVariantList{3, -3, 0, std::numeric_limits<int>::max(), 7, 1}
        << QList<int>{0, 1, 2, 3, 4, 5};
    // Step 0 assigns false to a field that already starts as false, so the first event comes from
    // step 1.
    QTest::newRow("boolean by value") << "UserProfile" << "hasMetQuestionQuota"
        << QVariantList{false, true, true} << QVariantList{false, true, true} << QList<int>{1};
    // The second text is put together at run time, so it equals the first in content without being
    // the same string object. It must still count as unchanged.
    QTest::newRow("text by content") << "UserProfile" << "name"
        << QVariantList{QStringLiteral("Sam"), QString(QLatin1String("Sa")) + QLatin1Char('m')}
        << QVariantList{QStringLiteral("Sam"), QStringLiteral("Sam")} << QList<int>{0};
    // A variant that holds a null QString counts as none: step 3 stores none and is announced, and
    // step 4 puts none over none and is silent.
    QTest::newRow("text none and empty differ") << "UserProfile" << "name"
        << QVariantList{empty, none, empty, QVariant(QString()), none}
        << QVariantList{empty, none, empty, none, none} << QList<int>{0, 1, 2, 3};
    // A difference of 0.00005 is too small: 2.50005 is neither announced nor stored and the field
    // keeps 2.5. 2.5002 differs by 0.0002 and goes through. NaN over a number is dropped, so a
    // real field cannot be reset this way.
    QTest::newRow("real rule") << "PlayerSeason" << "sacks"
        << QVariantList{2.5, 2.50005, 2.5002, NaN}
        << QVariantList{2.5, 2.5, 2.5002, 2.5002} << QList<int>{0, 2};
    // An assignment over NaN is announced, even when the new value is NaN as well. The last step
    // shows that a difference of 0.0001 is still treated as no change.
    QTest::newRow("real NaN over NaN") << "PlayerSeason" << "fantasyPoints"
        << QVariantList{NaN, 1.0, 1.0001} << QVariantList{NaN, 1.0, 1.0} << QList<int>{0, 1};
    QTest::newRow("player draft position") << "Player" << "averageDraftPosition"
        << QVariantList{4.5, 4.50005, 4.5002} << QVariantList{4.5, 4.5, 4.5002}
        << QList<int>{0, 2};
    QTest::newRow("season integer") << "PlayerSeason" << "season"
        << QVariantList{2025, 2025} << QVariantList{2025, 2025} << QList<int>{0};
}

// Replays a row step by step and records which steps raised an event. Comparing the recorded steps
// with the announced column at the end catches both a missing and an unexpected event.
void tst_records::changeRules()
{
    QFETCH(QString, entity);
    QFETCH(QString, field);
    QFETCH(QVariantList, assigned);
    QFETCH(QVariantList, stored);
    QFETCH(QList<int>, announced);

    const RecordPtr record = typeNamed(entity)->create();
    const int index = record->recordType().indexOf(field);
    ChangeRecorder recorder(*record);

    QList<int> seen;
    for (int step = 0; step < assigned.size(); ++step) {
        // Read before the assignment so that the old value in the event can be checked against it.
        const QVariant before = record->value(index);
        const qsizetype eventsBefore = recorder.events.size();
        record->assign(index, assigned[step]);
        // Checked for silent steps too: a change that is not announced must also leave the stored
        // value as it was.
        QVERIFY2(sameStoredValue(record->value(index), stored[step]),
                 qPrintable(QStringLiteral("step %1").arg(step)));
        if (recorder.events.size() == eventsBefore)
            continue;
        // One assignment may raise one event at most.
        QCOMPARE(recorder.events.size(), eventsBefore + 1);
        const PropertyChangeEvent &event = recorder.events.last();
        QCOMPARE(event.record, record.get());
        QCOMPARE(event.property, field);
        QVERIFY(sameStoredValue(event.oldValue, before));
        // The event carries the value after conversion, so assigning 3.9 to id announces 3.
        QVERIFY(sameStoredValue(event.newValue, stored[step]));
        seen.append(step);
    }
    QCOMPARE(seen, announced);
}

// A list field compares list objects, not their contents. The test changes one field through the
// typed setter and through assign(), and both must follow the same rule; the event count grows
// from 1 to 5 on the way.
void tst_records::listRule()
{
    const auto response = std::make_shared<UserResponse>();
    const int index = fieldIndex(response, "userProfileList");
    ChangeRecorder recorder(*response);

    // The explicit RecordPtr makes the variant hold the base pointer type. With the type deduced
    // it would hold a pointer to UserProfile, which is a different type to QVariant.
    const auto list = std::make_shared<RecordList>(QVariantList{QVariant::fromValue<RecordPtr>(
        std::make_shared<UserProfile>())});
    response->setUserProfileList(QVariant::fromValue(list));
    QCOMPARE(recorder.events.size(), 1);
    QCOMPARE(response->userProfileList(), list);

    response->setUserProfileList(QVariant::fromValue(list));
    QCOMPARE(recorder.events.size(), 1); // the list it holds

    // A second list object around the same elements is a change, although the contents are equal.
    const auto sameElements = std::make_shared<RecordList>(list->items());
    response->assign(index, QVariant::fromValue(sameElements));
    QCOMPARE(recorder.events.size(), 2);
    QCOMPARE(response->userProfileList(), sameElements);

    // A plain array is wrapped into a new list every time, also the same array.
    const QVariantList array{QVariant::fromValue<RecordPtr>(std::make_shared<UserProfile>())};
    response->assign(index, array);
    const RecordListPtr firstWrap = response->userProfileList();
    // Two assignments of one array give two wrapper lists, so the count rises from 2 to 4 and the
    // second event has the first wrapper as its old value.
    response->assign(index, array);
    QCOMPARE(recorder.events.size(), 4);
    QVERIFY(firstWrap != response->userProfileList());
    QCOMPARE(response->userProfileList()->items(), array);
    QCOMPARE(recorder.events.last().oldValue.value<RecordListPtr>(), firstWrap);
    QCOMPARE(recorder.events.last().newValue.value<RecordListPtr>(), response->userProfileList());

    // Clearing stores no list at all, not an empty one: the getter gives null and the event has an
    // invalid new value.
    response->assign(index, QVariant());
    QCOMPARE(recorder.events.size(), 5);
    QVERIFY(!response->userProfileList());
    QVERIFY(!recorder.events.last().newValue.isValid());

    response->assign(index, QVariant());
    // A null pointer in the variant counts as none, just like an invalid variant.
    response->assign(index, QVariant::fromValue(nullptr));
    QCOMPARE(recorder.events.size(), 5); // none over none

    // Texts are a plain array too.
    response->setAlertMessages(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(response->alertMessages()->items(),
             (QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
}

// A list field takes a list object, an array or none. The rows offer single values of several
// kinds, among them a text and a record, which must be refused and not wrapped as a list of one.
void tst_records::listRuleRejects_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("user list, number") << "UserResponse" << "userProfileList" << QVariant(42);
    QTest::newRow("user list, text") << "UserResponse" << "userProfileList" << QVariant("x");
    QTest::newRow("user alerts, text") << "UserResponse" << "alertMessages" << QVariant("x");
    QTest::newRow("player list, number") << "PlayerResponse" << "playerList" << QVariant(1.5);
    QTest::newRow("player list, text") << "PlayerResponse" << "playerList" << QVariant("x");
    QTest::newRow("question details, text") << "QuestionResponse" << "questionDetail"
                                            << QVariant("x");
    QTest::newRow("question alerts, record") << "QuestionResponse" << "alertMessages"
        << QVariant::fromValue<RecordPtr>(std::make_shared<UserProfile>());
    QTest::newRow("audit list, Boolean") << "GridsageAuditResponse" << "gridsageProfileList"
                                         << QVariant(true);
}

// A refused value must raise an error and leave the field untouched and silent.
void tst_records::listRuleRejects()
{
    QFETCH(QString, entity);
    QFETCH(QString, field);
    QFETCH(QVariant, value);

    const RecordPtr record = typeNamed(entity)->create();
    const int index = record->recordType().indexOf(field);
    // Gives the field a list to lose. The elements are plain numbers even where the list is meant
    // for records; the call stands outside the try block, so assign() must accept them without an
    // error.
    record->assign(index, QVariantList{1, 2});
    const RecordListPtr held = record->value(index).value<RecordListPtr>();
    // Attached after the preparation so that the event for the first list is not counted.
    ChangeRecorder recorder(*record);

    QString error;
    try {
        record->assign(index, value);
    } catch (const RecordError &e) {
        error = e.text();
        // The inherited what() must carry the same message as text().
        QCOMPARE(QString::fromStdString(e.what()), error);
    }
    QCOMPARE(error, "value of " + field + " must be a collection");
    QCOMPARE(record->value(index).value<RecordListPtr>(), held);
    QVERIFY(recorder.events.isEmpty());

    // Through the companion it is the same list error, not a companion error.
    error.clear();
    try {
        record->_model()->setValue(field, value);
    } catch (const RecordError &e) {
        error = e.text();
    }
    QCOMPARE(error, "value of " + field + " must be a collection");
}

// questionAnswer serves as a position stamp: each detail is numbered as it goes in, and the
// numbers must come out of the wrapped list in the same order.
void tst_records::plainArrayKeepsOrder()
{
    QuestionResponse response;
    QVariantList details;
    for (int i = 0; i < 3; ++i) {
        auto detail = std::make_shared<QuestionDetail>();
        detail->setQuestionAnswer(i);
        // Stored as the base pointer RecordPtr because the loop below asks the variant for that
        // type before it casts back to QuestionDetail.
        details.append(QVariant::fromValue<RecordPtr>(detail));
    }
    response.setQuestionDetail(details);
    const RecordListPtr list = response.questionDetail();
    QCOMPARE(list->size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto detail = recordCast<QuestionDetail>(list->at(i).value<RecordPtr>());
        QVERIFY(detail);
        QCOMPARE(detail->questionAnswer(), i);
    }
}

void tst_records::recordFieldsByIdentity_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("nested");

    QTest::newRow("detail question") << "QuestionDetail" << "question" << "Question";
    QTest::newRow("detail player") << "QuestionDetail" << "player2" << "Player";
    QTest::newRow("response user") << "QuestionResponse" << "usrResponse" << "UserResponse";
}

// Nested records follow the identity rule of lists, but a value that does not fit is ignored
// instead of raising an error.
void tst_records::recordFieldsByIdentity()
{
    QFETCH(QString, entity);
    QFETCH(QString, field);
    QFETCH(QString, nested);

    const RecordPtr holder = typeNamed(entity)->create();
    const int index = holder->recordType().indexOf(field);
    ChangeRecorder recorder(*holder);

    const RecordPtr first = typeNamed(nested)->create();
    holder->assign(index, QVariant::fromValue(first));
    // The record it already holds is assigned again, which adds no event.
    holder->assign(index, QVariant::fromValue(first));
    QCOMPARE(recorder.events.size(), 1);
    QCOMPARE(holder->value(index).value<RecordPtr>(), first);

    // Equal contents, another object.
    const RecordPtr equal = typeNamed(nested)->create();
    holder->assign(index, QVariant::fromValue(equal));
    QCOMPARE(recorder.events.size(), 2);
    QCOMPARE(recorder.events.last().oldValue.value<RecordPtr>(), first);
    QCOMPARE(recorder.events.last().newValue.value<RecordPtr>(), equal);

    // A change inside the nested record is not announced by the holder.
    equal->assign(0, equal->recordType().fields()[0].kind == FieldKind::Text ? QVariant("x")
                                                                             : QVariant(9));
    QCOMPARE(recorder.events.size(), 2);

    // A record of another type does not fit; none clears.
    holder->assign(index, QVariant::fromValue<RecordPtr>(std::make_shared<PlayerSeason>()));
    QCOMPARE(holder->value(index).value<RecordPtr>(), equal);
    holder->assign(index, QVariant());
    QCOMPARE(recorder.events.size(), 3);
    QVERIFY(!holder->value(index).isValid());
}

// Goes through the typed setters and getters instead of indexes. Each of the first three values
// differs from its starting value, so each setter gives one event, in call order.
void tst_records::typedAccessors()
{
    UserProfile profile;
    ChangeRecorder recorder(profile);
    profile.setTokens(12);
    profile.setName(QStringLiteral("Riley"));
    profile.setHasMetQuestionQuota(true);
    QCOMPARE(profile.tokens(), 12);
    QCOMPARE(profile.name(), QStringLiteral("Riley"));
    QVERIFY(profile.hasMetQuestionQuota());
    QCOMPARE(recorder.events.size(), 3);
    QCOMPARE(recorder.events[0].property, QStringLiteral("tokens"));
    // A null text clears the field, and the getter then gives a null text again.
    profile.setName(QString());
    QVERIFY(profile.name().isNull());

    QuestionDetail detail;
    auto question = std::make_shared<Question>();
    question->setQuestionPlayerCount(3);
    detail.setQuestion(question);
    // The getter hands back the same shared object that was set, not a copy.
    QCOMPARE(detail.question(), question);
    QCOMPARE(detail.question()->questionPlayerCount(), 3);
    detail.setQuestion(nullptr);
    QVERIFY(!detail.question());

    Player player;
    player.setAverageDraftPosition(1.25);
    QCOMPARE(player.averageDraftPosition(), 1.25);

    QuestionResponse response;
    auto user = std::make_shared<UserResponse>();
    response.setUsrResponse(user);
    QCOMPARE(response.usrResponse(), user);
}

// Asking for the changed objects has a side effect: each call adds the record to the list once
// more, so the second call returns it twice.
void tst_records::changedObjects()
{
    UserProfile profile;
    QVERIFY(profile.getChangedObjects() == QList<RecordBase *>{&profile});
    QCOMPARE(profile.getChangedObjects(), (QList<RecordBase *>{&profile, &profile}));
    profile.clearChangedObjects();
    // The list was emptied by clearChangedObjects, and this call adds the record again, which
    // gives one entry.
    QVERIFY(profile.getChangedObjects() == QList<RecordBase *>{&profile});
    profile.clearAssociations();
    // clearAssociations leaves the list alone: the entry from the call above is still there and
    // this call adds the second. Had it been emptied, the size would be 1.
    QCOMPARE(profile.getChangedObjects().size(), 2);
}

// The companion follows the identity rule: setting the one already in place is silent, setting
// that of another record is announced as "_model" with both companions in the event.
void tst_records::modelAssignment()
{
    UserProfile profile;
    ChangeRecorder recorder(profile);
    const EntityMetadataPtr own = profile._model();
    QVERIFY(own);
    profile.set_model(own);
    QVERIFY(recorder.events.isEmpty());

    UserProfile other;
    profile.set_model(other._model());
    QCOMPARE(recorder.events.size(), 1);
    QCOMPARE(recorder.events[0].property, QStringLiteral("_model"));
    QCOMPARE(recorder.events[0].oldValue.value<EntityMetadataPtr>(), own);
    QCOMPARE(recorder.events[0].newValue.value<EntityMetadataPtr>(), other._model());

    profile.setManagingService(&other);
}

// Covers three ways an observer's time is limited: by disconnecting it, by destroying its receiver
// and by attaching it late. Each setTokens call uses a new number, so the lists show which changes
// an observer saw.
void tst_records::observersComeAndGo()
{
    UserProfile profile;
    QList<int> first;
    QList<int> second;
    // No receiver object is given, so this connection lasts until it is cut through the handle a
    // or the profile is destroyed.
    const auto a = connect(&profile, &RecordBase::propertyChange,
                           [&](const PropertyChangeEvent &e) { first.append(e.newValue.toInt()); });
    {
        // The inner block ends the life of the receiver. Qt drops the connection with it, so
        // second gets 1 and nothing later.
        QObject receiver;
        connect(&profile, &RecordBase::propertyChange, &receiver,
                [&](const PropertyChangeEvent &e) { second.append(e.newValue.toInt()); });
        profile.setTokens(1);
    }
    profile.setTokens(2); // the receiver is gone, the first observer stays
    disconnect(a);
    profile.setTokens(3);
    // The spy is attached after three changes and must see just the fourth.
    QSignalSpy spy(&profile, &RecordBase::propertyChange);
    profile.setTokens(4);
    QCOMPARE(first, (QList<int>{1, 2}));
    QCOMPARE(second, QList<int>{1});
    QCOMPARE(spy.count(), 1);
}

void tst_records::validity_data()
{
    newRecordValues_data();
}

// Validity is worked out without raising events: neither the first read nor a recalculation may
// add to the one event of the field change.
void tst_records::validity()
{
    QFETCH(QString, entity);
    const RecordPtr record = typeNamed(entity)->create();
    ChangeRecorder recorder(*record);
    const EntityMetadataPtr model = record->_model();

    QVERIFY(model->isValid());
    // Every record has an integer field.
    int integer = 0;
    // Finds the first integer field. For UserProfile that is index 0; Player starts with the text
    // position, so the loop stops at byeWeek, index 1.
    while (record->recordType().fields()[size_t(integer)].kind != FieldKind::Integer)
        ++integer;
    // 7 differs from the starting 0, so this assignment is sure to raise the one event expected at
    // the end.
    record->assign(integer, 7);
    QVERIFY(model->isValid());
    QVERIFY(model->invalidConstraints().isEmpty());
    QVERIFY(model->validationFailureMessages().isEmpty());
    // The constraint and message lists are empty before and after the recalculation, so replacing
    // them is not announced.
    QVERIFY(record->calculateIsValid());
    QCOMPARE(recorder.events.size(), 1); // only the field change
}

// The macro defines main(), so this test class and the one for the companions are built as
// separate programs. The moc file included below holds the meta-object code for the class defined
// in this source file.
QTEST_GUILESS_MAIN(tst_records)
#include "tst_records.moc"
