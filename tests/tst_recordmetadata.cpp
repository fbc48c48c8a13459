/*
 * Checks the companion object that a record returns from _model(), which answers questions about
 * the record's fields by name. Data functions describe a record by a number, its position in the
 * list built by oneOfEach(), and the test functions build that list again and pick the same
 * position. Calls that should fail run through errorOf(), which turns a thrown RecordError into
 * text to compare with the expected message. A ChangeRecorder attached to the record collects
 * announcements, so the tests can also show that a refused or repeated change stays silent.
 */
#include "AllRecordTypes.h"
#include "ChangeRecorder.h"

#include "valueObjects/_PlayerSeasonEntityMetadata.h"
#include "valueObjects/_UserProfileEntityMetadata.h"

#include <QtTest>

#include <functional>

namespace {

using Operation = std::function<void(EntityMetadata &, const QString &)>;

// Gives a null QString when nothing was thrown, so a comparison with QString() means "no error".
// Exceptions of other types pass through to the test framework.
QString errorOf(const std::function<void()> &run)
{
    try {
        run();
    } catch (const RecordError &e) {
        return e.text();
    }
    return QString();
}

// Creates new records on each call, in the order of allRecordTypes(). Rows address them by
// position, so the order must be the same in the data function and in the test.
QList<RecordPtr> oneOfEach()
{
    QList<RecordPtr> records;
    for (const RecordType *type : allRecordTypes())
        records.append(type->create());
    return records;
}

} // namespace

class tst_recordmetadata : public QObject
{
    Q_OBJECT

private slots:
    void errorTexts_data();
    void errorTexts();
    void collectionBaseOfNonList_data();
    void collectionBaseOfNonList();
    void fixedAnswers();
    void valueByName();
    void scalarTypeNames_data();
    void scalarTypeNames();
    void perFieldAccessors();
    void validityAnnouncements();
};

// Crosses the operations with the record types. The test puts the unknown field name in front of
// the suffix, so the getPropertyType row for Player expects "noSuchField is not a property of
// Player".
void tst_recordmetadata::errorTexts_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("suffix");

    const QList<QPair<QString, QString>> operations{
        {"getDependants", " is not a data property of entity "},
        {"getDependantInvalidConstraints", " is not a data property of entity "},
        {"getCollectionBase", " is not a collection property of entity "},
        {"getPropertyType", " is not a property of "},
        {"getValue", " does not exist for entity "},
        {"setValue", " is not a modifiable property of entity "},
        {"isAvailable", " does not exist for entity "},
    };
    const QList<RecordPtr> records = oneOfEach();
    for (int r = 0; r < records.size(); ++r) {
        const QString entity = records[r]->recordType().entityName();
        for (const auto &[operation, suffix] : operations)
            QTest::addRow("%s %s", qPrintable(entity), qPrintable(operation))
                << r << operation << suffix + entity;
    }
}

void tst_recordmetadata::errorTexts()
{
    QFETCH(int, record);
    QFETCH(QString, operation);
    QFETCH(QString, suffix);

    // The keys must match the operation names in the data function. A missing key in this const
    // hash yields an empty std::function, and calling that throws std::bad_function_call, which
    // errorOf() does not catch.
    static const QHash<QString, Operation> run{
        {"getDependants", [](EntityMetadata &m, const QString &n) { m.getDependants(n); }},
        {"getDependantInvalidConstraints",
         [](EntityMetadata &m, const QString &n) { m.getDependantInvalidConstraints(n); }},
        {"getCollectionBase", [](EntityMetadata &m, const QString &n) { m.getCollectionBase(n); }},
        {"getPropertyType", [](EntityMetadata &m, const QString &n) { m.getPropertyType(n); }},
        {"getValue", [](EntityMetadata &m, const QString &n) { m.getValue(n); }},
        {"setValue", [](EntityMetadata &m, const QString &n) { m.setValue(n, 1); }},
        {"isAvailable", [](EntityMetadata &m, const QString &n) { m.isAvailable(n); }},
    };

    // This copied pointer keeps the record alive once the temporary list is gone; model and
    // recorder both depend on it.
    const RecordPtr subject = oneOfEach().at(record);
    EntityMetadata &model = *subject->_model();
    ChangeRecorder recorder(*subject);
    const QString unknown = QStringLiteral("noSuchField");
    QCOMPARE(errorOf([&] { run[operation](model, unknown); }), unknown + suffix);
    // A refused setValue must not announce anything either.
    QVERIFY(recorder.events.isEmpty());

    // A real field name passes every operation except a collection query on a scalar.
    const QString known = subject->recordType().fields().back().name;
    // setValue passes 1 whatever kind the last field has. For QuestionDetail that is the record
    // field question, where a number must raise no error; a list field in last place would raise
    // the collection error instead.
    if (operation != QLatin1String("getCollectionBase"))
        QCOMPARE(errorOf([&] { run[operation](model, known); }), QString());
}

// The numbers are positions in oneOfEach() and must agree with the type named in the error: 1 is
// UserResponse, 2 Player, 4 PlayerSeason and 6 QuestionDetail. The rows cover one integer, one
// text, one real and one record field.
void tst_recordmetadata::collectionBaseOfNonList_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("error");

    QTest::newRow("UserResponse statusID") << 1 << "statusID"
        << "statusID is not a collection property of entity UserResponse";
    QTest::newRow("Player team") << 2 << "team" << "team is not a collection property of entity Player";
    QTest::newRow("PlayerSeason sacks") << 4 << "sacks"
        << "sacks is not a collection property of entity PlayerSeason";
    QTest::newRow("QuestionDetail question") << 6 << "question"
        << "question is not a collection property of entity QuestionDetail";
}

void tst_recordmetadata::collectionBaseOfNonList()
{
    QFETCH(int, record);
    QFETCH(QString, field);
    QFETCH(QString, error);
    const RecordPtr subject = oneOfEach().at(record);
    // A known field that is not a list gets the same wording as an unknown name, so the text alone
    // does not tell the two cases apart.
    QCOMPARE(errorOf([&] { subject->_model()->getCollectionBase(field); }), error);
}

void tst_recordmetadata::fixedAnswers()
{
    for (const RecordPtr &record : oneOfEach()) {
        const EntityMetadata &model = *record->_model();
        QVERIFY(model.getAssociationProperties().isEmpty());
        QVERIFY(model.getRequiredProperties().isEmpty());
        QVERIFY(model.getGuardedProperties().isEmpty());
        QVERIFY(model.getSourceProperties().isEmpty());
        QVERIFY(model.getDependedOnServices().isEmpty());
        // getDependants and isAvailable throw for unknown names, so they are given a real field.
        // The queries given "anything" must answer with a null, empty or zero default instead of
        // throwing.
        const QString first = record->recordType().fields().front().name;
        QVERIFY(model.getDependants(first).isEmpty());
        QVERIFY(model.getMappedByProperty(first).isNull());
        QVERIFY(model.getMappedByProperty(QStringLiteral("anything")).isNull());
        QCOMPARE(model.getPropertyLength(QStringLiteral("anything")), 0);
        QVERIFY(!model.getStyle(QStringLiteral("anything")).isValid());
        QVERIFY(model.getPropertyValidationFailureMessages(QStringLiteral("anything")).isEmpty());
        QVERIFY(model.isAvailable(first));
        QVERIFY(model.getIdentityMap().isEmpty());
    }
}

void tst_recordmetadata::valueByName()
{
    UserProfile profile;
    ChangeRecorder recorder(profile);
    EntityMetadata &model = *profile._model();
    model.setValue(QStringLiteral("tokens"), 4);
    QCOMPARE(profile.tokens(), 4);
    QCOMPARE(model.getValue(QStringLiteral("tokens")), QVariant(4));
    // The same value again is no change, so the count stays at 1.
    model.setValue(QStringLiteral("tokens"), 4);
    QCOMPARE(recorder.events.size(), 1);
    // name was never set, and an unset text reads as an invalid variant.
    QVERIFY(!model.getValue(QStringLiteral("name")).isValid());
}

void tst_recordmetadata::scalarTypeNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("type");
    QTest::newRow("sacks") << "sacks" << "Number";
    QTest::newRow("name") << "name" << "String";
    QTest::newRow("season") << "season" << "int";
}

void tst_recordmetadata::scalarTypeNames()
{
    QFETCH(QString, field);
    QFETCH(QString, type);
    PlayerSeason season;
    QCOMPARE(season._model()->getPropertyType(field), type);
    QVERIFY(season._model()->getCollectionProperties().isEmpty());
}

void tst_recordmetadata::perFieldAccessors()
{
    UserProfile a;
    UserProfile b;
    // These raw pointers refer to companions held by a and b, so both records must outlive them. A
    // failed cast gives null and stops the test at the check below.
    const auto *model = dynamic_cast<_UserProfileEntityMetadata *>(a._model().get());
    const auto *other = dynamic_cast<_UserProfileEntityMetadata *>(b._model().get());
    QVERIFY(model && other);
    QVERIFY(model->isTokensAvailable());
    QVERIFY(model->isNameAvailable());
    QVERIFY(model->tokensStyle().isEmpty());
    // One shared empty style object.
    QCOMPARE(&model->tokensStyle(), &other->nameStyle());

    PlayerSeason season;
    const auto *seasonModel = dynamic_cast<_PlayerSeasonEntityMetadata *>(season._model().get());
    QVERIFY(seasonModel && seasonModel->isKickReturnsAvailable());
    // Addresses are compared: the style object is shared across record types too, not only between
    // two profiles.
    QCOMPARE(&seasonModel->sacksStyle(), &model->tokensStyle());
}

void tst_recordmetadata::validityAnnouncements()
{
    Question question;
    ChangeRecorder recorder(question);
    EntityMetadata &model = *question._model();

    // Computed on the first read, then cached; nothing is announced.
    QVERIFY(model.isValid());
    QVERIFY(question.isValid_der());
    QVERIFY(recorder.events.isEmpty());

    // The cached flag is already true, so this is silent. Only the step to false is announced,
    // under the name isValid without the suffix.
    question.setIsValid_der(true);
    QVERIFY(recorder.events.isEmpty());
    question.setIsValid_der(false);
    QCOMPARE(recorder.events.size(), 1);
    QCOMPARE(recorder.events[0].property, QStringLiteral("isValid"));
    QCOMPARE(recorder.events[0].oldValue, QVariant(true));
    QCOMPARE(recorder.events[0].newValue, QVariant(false));
    QVERIFY(!model.isValid()); // cached, not recomputed

    // Lists: only another list object, and only when one of the two is non-empty.
    question.setInvalidConstraints_der(QStringList());
    QCOMPARE(recorder.events.size(), 1);
    // Held in a variable so that both setter calls below pass the same list, which makes the
    // second one silent.
    const QStringList constraints{QStringLiteral("c")};
    question.setInvalidConstraints_der(constraints);
    QCOMPARE(recorder.events.size(), 2);
    QCOMPARE(recorder.events.last().property, QStringLiteral("invalidConstraints"));
    question.setInvalidConstraints_der(constraints);
    QCOMPARE(recorder.events.size(), 2);
    question.setValidationFailureMessages_der(QStringList{QStringLiteral("m")});
    QCOMPARE(recorder.events.last().property, QStringLiteral("validationFailureMessages"));
    QCOMPARE(model.validationFailureMessages(), QStringList{QStringLiteral("m")});

    // calculateIsValid offers new empty lists: a non-empty list is replaced and announced.
    QVERIFY(question.calculateIsValid());
    // Up from 3: the constraints and the messages were both non-empty, so each list adds one event
    // and nothing else is announced.
    QCOMPARE(recorder.events.size(), 5);
    QVERIFY(model.invalidConstraints().isEmpty());

    // The name need not belong to a field; the event still carries the record that owns the
    // companion.
    model.fireChangeEvent(QStringLiteral("custom"), 1, 2);
    QCOMPARE(recorder.events.last().property, QStringLiteral("custom"));
    QCOMPARE(recorder.events.last().record, &question);
}

QTEST_GUILESS_MAIN(tst_recordmetadata)
#include "tst_recordmetadata.moc"
