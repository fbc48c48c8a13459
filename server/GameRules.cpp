/*
 * Checks a remote call, runs it and has its changes written. The constructor fills one table of
 * operations, each with a destination, a name, a string of argument kinds and a function to run.
 * invoke looks the call up in that table, converts the arguments to the promised kinds, checks the
 * caller where the operation demands it, and runs the function. An operation that hashes a
 * password may stop halfway and return work, which complete later finishes. Both paths collect
 * what changed in m_data.changes and end in saved, so a reply is handed back after its changes
 * have been written.
 */
#include "GameRules.h"

#include "ReplyBuilder.h"

#include "valueObjects/Question.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {
// A missing value and an explicit null count as the same thing. Text, Question and list arguments
// accept it, integers do not.
bool isNone(const QVariant &v)
{
    return !v.isValid() || v.metaType() == QMetaType::fromType<std::nullptr_t>();
}

// Whole numbers may arrive in any numeric type, so 7.0 gives 7, while 7.5, NaN and 3000000000 give
// no value instead of a rounded or wrapped one. Null, booleans and numeric strings end in the
// default case and fail as well.
std::optional<int> toInteger(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
        return v.toInt();
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min()
            || d > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(d);
    }
    default:
        return std::nullopt;
    }
}

// Null becomes an empty list. A plain list and a list record are both accepted, and the result is
// a bare list either way, so listOf need not know which one the client sent.
std::optional<QVariantList> toList(const QVariant &v)
{
    if (isNone(v))
        return QVariantList{};
    if (v.metaType() == QMetaType::fromType<QVariantList>())
        return v.toList();
    if (v.metaType() == QMetaType::fromType<RecordListPtr>()) {
        const RecordListPtr list = v.value<RecordListPtr>();
        return list ? list->items() : QVariantList{};
    }
    return std::nullopt;
}

// Two levels of absence are kept apart: an empty optional means the argument does not fit, while
// an optional holding a null pointer is a null Question and does fit. Operations that take a
// Question can therefore be handed a null pointer.
std::optional<std::shared_ptr<Question>> toQuestion(const QVariant &v)
{
    if (isNone(v))
        return std::shared_ptr<Question>();
    if (v.metaType() != QMetaType::fromType<RecordPtr>())
        return std::nullopt;
    const RecordPtr record = v.value<RecordPtr>();
    auto question = recordCast<Question>(record);
    // A record of another type casts to null. Testing the record as well separates that misfit
    // from a record pointer that was null to begin with.
    if (record && !question)
        return std::nullopt;
    return question;
}

// One item that does not convert fails the whole list. What happens to a null item depends on the
// converter: in a list of Question it stays as a null pointer, in a list of integers it fails the
// call. The result is held as a QVector<T>, and the operation must read it back as exactly that
// type.
template<typename T, typename Convert>
std::optional<QVariant> listOf(const QVariant &v, Convert convertItem)
{
    const auto items = toList(v);
    if (!items)
        return std::nullopt;
    QVector<T> converted;
    for (const QVariant &item : *items) {
        const auto c = convertItem(item);
        if (!c)
            return std::nullopt;
        converted << *c;
    }
    return QVariant::fromValue(converted);
}

// Brings one argument into the form its kind promises to the operation, or fails.
std::optional<QVariant> convert(char kind, const QVariant &v)
{
    switch (kind) {
    case 'i':
        if (const auto i = toInteger(v))
            return QVariant(*i);
        return std::nullopt;
    case 't':
        // Null text reaches the operation as an empty string, so operations cannot tell the two
        // apart.
        if (isNone(v))
            return QVariant(QString());
        if (v.metaType() == QMetaType::fromType<QString>())
            return v;
        return std::nullopt;
    case 'q':
        if (const auto q = toQuestion(v))
            return QVariant::fromValue(*q);
        return std::nullopt;
    case 'Q':
        return listOf<std::shared_ptr<Question>>(v, toQuestion);
    case 'I':
        return listOf<int>(v, toInteger);
    }
    // A letter missing from the switch fits nothing, so an operation registered with one would
    // refuse its calls. A new kind needs a case here and one in describe.
    return std::nullopt;
}

// Words the kinds for the fault message: "itt" gives "integer, text, text" and an empty string
// gives "no arguments".
QString describe(const QByteArray &kinds)
{
    QStringList names;
    for (char kind : kinds) {
        switch (kind) {
        case 'i': names << QStringLiteral("integer"); break;
        case 't': names << QStringLiteral("text"); break;
        case 'q': names << QStringLiteral("Question"); break;
        case 'Q': names << QStringLiteral("list of Question"); break;
        case 'I': names << QStringLiteral("list of integers"); break;
        }
    }
    return names.isEmpty() ? QStringLiteral("no arguments") : names.join(QStringLiteral(", "));
}

// Short readers for the converted arguments. They do no checking of their own: invoke has already
// matched count and kinds, so n must stay below the length of the operation's kinds string.
int i(const QVariantList &a, int n) { return a.at(n).toInt(); }
QString t(const QVariantList &a, int n) { return a.at(n).toString(); }
}

// Members are initialised in the order the class declares them, so m_data, m_sessions and m_limits
// must stay declared ahead of the three operation objects built from them. The table's functions
// capture this, so a copied object would hold functions that still act on the first one.
GameRules::GameRules(GameData data, QHash<QString, int> sessions, AttemptLimits::Settings limits)
    : m_data(std::move(data)), m_sessions(std::move(sessions)), m_limits(limits), m_users(m_data, m_sessions, m_limits),
      m_players(m_data), m_questions(m_data)
{
    addUserOperations();
    addPlayerOperations();
    addQuestionOperations();
    add("gridsageDataService", "getGridsageOfTheWeek", "",
        [this](const QVariantList &, const QString &) { return m_users.getGridsageOfTheWeek(); });
}

// The length of kinds is also the number of arguments the operation takes. The letters must agree
// with the indexes and readers used inside run, which the compiler cannot check.
void GameRules::add(const char *destination, const char *name, const char *kinds, Run run, Access access)
{
    m_operations.push_back({QString::fromLatin1(destination), QString::fromLatin1(name), QByteArray(kinds),
                            std::move(run), access, {}});
}

// Leaves run empty and sets passwordRun, which is how invoke and hashesPassword recognise these
// operations. Access is fixed to Anyone, so invoke makes no owner check for them; the function
// receives the client id and the caller's address instead.
void GameRules::addHashing(const char *destination, const char *name, const char *kinds, PasswordRun run)
{
    Operation op{QString::fromLatin1(destination), QString::fromLatin1(name), QByteArray(kinds), {}, Access::Anyone,
                 std::move(run)};
    m_operations.push_back(std::move(op));
}

bool GameRules::hashesPassword(const QString &destination, const QString &operation) const
{
    return std::any_of(m_operations.begin(), m_operations.end(), [&](const Operation &op) {
        return op.passwordRun && op.destination == destination && op.name == operation;
    });
}

// The value 0 stands for nobody, both for an empty id and for an id with no sign-in. Callers must
// test for 0 before comparing it with a user id from the arguments.
int GameRules::signedInUser(const QString &sessionId) const
{
    return sessionId.isEmpty() ? 0 : m_sessions.value(sessionId);
}

// The refusal has the shape of the destination's normal reply. Destinations other than
// questionService get the user envelope.
QVariant GameRules::notSignedIn(const QString &destination)
{
    const QString message = QStringLiteral("Please sign in again: you are not signed in as this user.");
    if (destination == QLatin1String("questionService"))
        return ReplyBuilder::item(ReplyBuilder::questionResponse(0, message, {}));
    return ReplyBuilder::item(ReplyBuilder::userResponse(0, message));
}

void GameRules::addUserOperations()
{
    const char *d = "userService";
    add(d, "forgotUserPassword", "itt",
        [this](const QVariantList &a, const QString &) { return m_users.forgotUserPassword(i(a, 0), t(a, 1), t(a, 2)); });
    addHashing(d, "createUser", "ttttt", [this](const QVariantList &a, const QString &, const QString &address) {
        return m_users.createUser(t(a, 0), t(a, 1), t(a, 2), t(a, 3), t(a, 4), address);
    });
    add(d, "getUserProfileByID", "i",
        [this](const QVariantList &a, const QString &) { return m_users.getUserProfileByID(i(a, 0)); }, Access::Owner);
    add(d, "getAllUserRanking", "i",
        [this](const QVariantList &a, const QString &) { return m_users.getAllUserRanking(i(a, 0)); });
    // The owner check needs an integer argument to compare, and this call carries just an email.
    // It is open to anyone at the table level, and the operation is given the signed-in user, 0
    // for none.
    add(d, "getUserProfileByEmail", "t",
        [this](const QVariantList &a, const QString &s) {
            return m_users.getUserProfileByEmail(t(a, 0), signedInUser(s));
        });
    addHashing(d, "userSignIn", "tt", [this](const QVariantList &a, const QString &s, const QString &address) {
        return m_users.userSignIn(t(a, 0), t(a, 1), s, address);
    });
    add(d, "initUserProfile", "", [this](const QVariantList &, const QString &) { return m_users.initUserProfile(); });
    addHashing(d, "changePassword", "it", [this](const QVariantList &a, const QString &s, const QString &) {
        return m_users.changePassword(i(a, 0), t(a, 1), s);
    });
}

void GameRules::addPlayerOperations()
{
    const char *d = "playerService";
    add(d, "getQualifiedPlayerList", "i",
        [this](const QVariantList &a, const QString &) { return m_players.getQualifiedPlayerList(i(a, 0)); });
    add(d, "getPlayerList", "i",
        [this](const QVariantList &a, const QString &) { return m_players.getPlayerList(i(a, 0)); });
    add(d, "getPlayerByID", "ii",
        [this](const QVariantList &a, const QString &) { return m_players.getPlayerByID(i(a, 0), i(a, 1)); });
    add(d, "initPlayer", "", [this](const QVariantList &, const QString &) { return m_players.initPlayer(); });
    add(d, "getQualifiedPlayerListByLastName", "it", [this](const QVariantList &a, const QString &) {
        return m_players.getQualifiedPlayerListByLastName(i(a, 0), t(a, 1));
    });
    add(d, "getPlayerListByLastName", "it", [this](const QVariantList &a, const QString &) {
        return m_players.getPlayerListByLastName(i(a, 0), t(a, 1));
    });
}

void GameRules::addQuestionOperations()
{
    const char *d = "questionService";
    add(d, "getQuestionSet", "i",
        [this](const QVariantList &a, const QString &) { return m_questions.getQuestionSet(i(a, 0)); }, Access::Owner);
    add(d, "getUserQuestions", "i",
        [this](const QVariantList &a, const QString &) { return m_questions.getUserQuestions(i(a, 0)); }, Access::Owner);
    add(d, "getUserQuestionsAnsweredToDate", "i", [this](const QVariantList &a, const QString &) {
        return m_questions.getUserQuestionsAnsweredToDate(i(a, 0));
    }, Access::Owner);
    // The Question comes first here, so the id checked for ownership is argument 1.
    add(d, "submitQuestion", "qi", [this](const QVariantList &a, const QString &) {
        return m_questions.submitQuestion(a.at(0).value<std::shared_ptr<Question>>(), i(a, 1));
    }, Access::Owner);
    add(d, "initQuestion", "", [this](const QVariantList &, const QString &) { return m_questions.initQuestion(); });
    // The types named in value<> must match what listOf stored for 'Q' and 'I'. With any other
    // type value<> could yield an empty vector without an error.
    add(d, "submitQuestionAnswerSet", "iQI", [this](const QVariantList &a, const QString &) {
        return m_questions.submitQuestionAnswerSet(i(a, 0), a.at(1).value<QVector<std::shared_ptr<Question>>>(),
                                                   a.at(2).value<QVector<int>>());
    }, Access::Owner);
    add(d, "initQuestionDetail", "",
        [this](const QVariantList &, const QString &) { return m_questions.initQuestionDetail(); });
    add(d, "getUserQuestionsAnsweredThisWeek", "i", [this](const QVariantList &a, const QString &) {
        return m_questions.getUserQuestionsAnsweredThisWeek(i(a, 0));
    }, Access::Owner);
}

// The order of the steps matters: arguments are converted before the owner check, which reads a
// converted integer, and the check comes before anything is run or changed.
GameRules::Outcome GameRules::invoke(const QString &destination, const QString &operation,
                                     const QVariantList &arguments, const QString &sessionId, const QString &address)
{
    Outcome outcome;
    if (!destinations().contains(destination)) {
        outcome.faultCode = QStringLiteral("Server.Processing");
        outcome.faultString = QStringLiteral("No destination with id '%1' is registered.").arg(destination);
        return outcome;
    }
    const auto it = std::find_if(m_operations.begin(), m_operations.end(), [&](const Operation &op) {
        return op.destination == destination && op.name == operation;
    });
    if (it == m_operations.end()) {
        outcome.faultCode = QStringLiteral("Server.ResourceUnavailable");
        outcome.faultString = QStringLiteral("Method '%1' not found on destination '%2'.").arg(operation, destination);
        return outcome;
    }
    // The count is compared first, so kinds.at(n) stays in range, and the loop stops at the first
    // argument that does not fit.
    QVariantList converted;
    bool fits = arguments.size() == it->kinds.size();
    for (int n = 0; fits && n < arguments.size(); ++n) {
        const auto value = convert(it->kinds.at(n), arguments.at(n));
        fits = value.has_value();
        if (fits)
            converted << *value;
    }
    if (!fits) {
        outcome.faultCode = QStringLiteral("Server.ResourceUnavailable");
        outcome.faultString = QStringLiteral("Cannot invoke method '%1': it takes %2.").arg(operation, describe(it->kinds));
        return outcome;
    }
    // Set before the owner check on purpose of the protocol: a refusal goes back as an ordinary
    // reply with its own message, not as a fault.
    outcome.ok = true;
    if (it->access == Access::Owner) {
        // The search is case-sensitive, so a list of integers ('I') is not taken for the id: "qi"
        // gives 1 and "iQI" gives 0. An Owner operation must have an 'i' among its kinds, or the
        // index would be -1.
        const int index = it->kinds.indexOf('i');
        const int user = signedInUser(sessionId);
        if (user == 0 || converted.at(index).toInt() != user) {
            outcome.result = notSignedIn(destination);
            return outcome;
        }
    }
    // Starts an empty change set, so that saved writes what this one call changed.
    m_data.changes = {};
    if (it->passwordRun) {
        UserOperations::Step step = it->passwordRun(converted, sessionId, address);
        outcome.result = step.reply;
        outcome.work = std::move(step.work);
    } else {
        outcome.result = it->run(converted, sessionId);
    }
    // The first half of a hashing operation passes through here too, so changes made before the
    // hash are written without waiting for it.
    return saved(std::move(outcome));
}

// Other calls may have run while the hash was being made, so the change set is started afresh and
// finish works on the state as it is now.
GameRules::Outcome GameRules::complete(const PasswordWork &work, const QByteArray &derived)
{
    m_data.changes = {};
    Outcome outcome;
    outcome.ok = true;
    outcome.result = work.finish(derived);
    return saved(std::move(outcome));
}

// Takes the changes out and leaves an empty set behind. With no changes or no save function set,
// the outcome passes through untouched. If the write fails, the whole outcome is replaced by a
// fault, including any pending work, so the caller gets no success reply and no hash to make.
GameRules::Outcome GameRules::saved(Outcome outcome)
{
    const DataChanges changes = std::exchange(m_data.changes, {});
    if (!changes.isEmpty() && m_save && !m_save(m_data, changes)) {
        outcome = {};
        outcome.faultCode = QStringLiteral("Server.Processing");
        outcome.faultString = QStringLiteral("The change could not be saved; please try again later.");
    }
    return outcome;
}

// Each destination appears once, in the order of its first registration. invoke asks this list
// first, so that an unknown destination and an unknown operation give different fault codes.
QStringList GameRules::destinations() const
{
    QStringList names;
    for (const Operation &op : m_operations) {
        if (!names.contains(op.destination))
            names << op.destination;
    }
    return names;
}

QStringList GameRules::operations(const QString &destination) const
{
    QStringList names;
    for (const Operation &op : m_operations) {
        if (op.destination == destination)
            names << op.name;
    }
    return names;
}
