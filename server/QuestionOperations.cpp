/*
 * Runs the question side of the game on the GameData in memory: handing out sets, listing a user's
 * questions and answers, and taking new questions and answer sets. The two submit methods check
 * everything first, then change the data and note the touched rows in m_data.changes, from which
 * GameStore::save() writes. Replies are built last, so they show the new votes, tokens and points.
 * A refusal has status 0 and a message for the user.
 */
#include "QuestionOperations.h"

#include "ReplyBuilder.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace {
const QStringList kEvents{QStringLiteral("start"), QStringLiteral("pick up"), QStringLiteral("trade")};

// The user part is filled only by the two submit methods, whose success changes the user's tokens
// and counters.
QVariant questionReply(int statusID, const QString &message, const QVariantList &details,
                       std::shared_ptr<UserResponse> user = {})
{
    return ReplyBuilder::item(ReplyBuilder::questionResponse(statusID, message, details, std::move(user)));
}

// An answer scores when it picks a player the community favours most so far.
bool agreesWithCommunity(const QuestionEntry &q, int choice)
{
    const int best = *std::max_element(q.votes.begin(), q.votes.end());
    return best > 0 && q.votes[choice - 1] == best;
}
}

QVariant QuestionOperations::refusal(const QString &message) const
{
    return questionReply(0, message, {});
}

QVariant QuestionOperations::getQuestionSet(int userId) const
{
    if (!m_data.userById(userId))
        return refusal(QStringLiteral("No such user."));
    QVector<const QuestionEntry *> open;
    for (const QuestionEntry &q : m_data.questions) {
        // Leaves out past weeks, the user's own questions and those already answered, which
        // submitQuestionAnswerSet() would refuse.
        if (q.week == m_data.currentWeek && q.owner != userId && !m_data.answerOf(userId, q.questionID))
            open << &q;
    }
    // Questions with the fewest answers first, so every question gets its votes.
    std::stable_sort(open.begin(), open.end(), [](const QuestionEntry *a, const QuestionEntry *b) {
        // The sort is stable, so questions with equally many answers keep their order in the data.
        return a->answerCount() < b->answerCount();
    });
    // A set is handed out whole or not at all, because submitQuestionAnswerSet() accepts only a
    // full one. This is no error, so the status stays 1 with an empty list.
    if (open.size() < GameData::kQuestionsPerSet)
        return questionReply(1, QStringLiteral("No questions are waiting for you right now. Check back later."), {});
    const ReplyBuilder build(m_data);
    QVariantList details;
    for (int i = 0; i < GameData::kQuestionsPerSet; ++i)
        details << ReplyBuilder::item(build.detail(*open[i]));
    return questionReply(1, QString(), details);
}

QVariant QuestionOperations::getUserQuestions(int userId) const
{
    if (!m_data.userById(userId))
        return refusal(QStringLiteral("No such user."));
    const ReplyBuilder build(m_data);
    QVariantList details;
    // Newest first.
    for (auto it = m_data.questions.crbegin(); it != m_data.questions.crend(); ++it) {
        if (it->owner == userId)
            details << ReplyBuilder::item(build.detail(*it));
    }
    return questionReply(1, QString(), details);
}

QVariant QuestionOperations::answeredSince(int userId, int firstWeek) const
{
    if (!m_data.userById(userId))
        return refusal(QStringLiteral("No such user."));
    const ReplyBuilder build(m_data);
    QVariantList details;
    // Walks the answers from the back, so the latest come first. Each detail carries the user's
    // own choice, and an answer whose question is not found is left out.
    for (auto it = m_data.answers.crbegin(); it != m_data.answers.crend(); ++it) {
        if (it->userId != userId || it->week < firstWeek)
            continue;
        const QuestionEntry *q = m_data.questionById(it->questionID);
        if (q)
            details << ReplyBuilder::item(build.detail(*q, it->choice));
    }
    return questionReply(1, QString(), details);
}

QVariant QuestionOperations::getUserQuestionsAnsweredToDate(int userId) const
{
    return answeredSince(userId, 0);
}

QVariant QuestionOperations::getUserQuestionsAnsweredThisWeek(int userId) const
{
    // No later week than the current one is written, so this lower bound selects just this week's
    // answers.
    return answeredSince(userId, m_data.currentWeek);
}

// The checks run in order and the first that fails decides the message. Nothing is changed until
// all have passed.
QVariant QuestionOperations::submitQuestion(const std::shared_ptr<Question> &question, int userId)
{
    UserAccount *user = m_data.userById(userId);
    if (!user)
        return refusal(QStringLiteral("No such user."));
    if (user->tokens <= 0)
        return refusal(QStringLiteral("You have no tokens left. Answer a set of questions to earn one."));
    if (user->questionsAskedThisWeek >= GameData::kWeeklyQuestionAllowance)
        return refusal(QStringLiteral("You have asked all %1 questions allowed this week.")
                           .arg(GameData::kWeeklyQuestionAllowance));
    if (!question)
        return refusal(QStringLiteral("No question was sent."));

    const int count = question->questionPlayerCount();
    // The third id counts only when the question says it has three players. Any other count leaves
    // two ids here and is refused below.
    QVector<int> ids{question->player1ID(), question->player2ID()};
    if (count == 3)
        ids << question->player3ID();
    // A set drops duplicates, so the ids 12, 7, 12 shrink from three to two and are refused.
    const bool distinct = QSet<int>(ids.begin(), ids.end()).size() == ids.size();
    if ((count != 2 && count != 3) || !distinct)
        return refusal(QStringLiteral("Choose two or three different players."));
    for (int id : ids) {
        const PlayerEntry *p = m_data.playerById(id);
        if (!p || !p->availableForSelection)
            return refusal(QStringLiteral("One of these players cannot be picked."));
    }
    if (!kEvents.contains(question->questionEvent()))
        return refusal(QStringLiteral("Choose start, pick up or trade."));
    if (question->questionEvent() == QLatin1String("trade") && count != 2)
        return refusal(QStringLiteral("A trade question has two players."));
    if (question->questionPPR() != 1 && question->questionPPR() != 2)
        return refusal(QStringLiteral("Choose PPR or non-PPR scoring."));

    QuestionEntry entry;
    // The new entry is filled from the checked values and the server's own week, owner and time,
    // not from such fields in the sent question.
    entry.questionID = m_data.nextQuestionId();
    entry.owner = user->id;
    entry.playerIDs = ids;
    entry.event = question->questionEvent();
    entry.ppr = question->questionPPR();
    entry.week = m_data.currentWeek;
    entry.creationTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    m_data.questions << entry;
    // Only ids are noted, and save() looks the rows up later, so the counters changed below are
    // still written.
    m_data.changes.questions.insert(entry.questionID);
    m_data.changes.users.insert(user->id);
    // The check for tokens above keeps this from going below zero.
    --user->tokens;
    ++user->questionsAskedThisWeek;
    ++user->questionsAskedToDate;

    const ReplyBuilder build(m_data);
    const QString message = QStringLiteral("Your question has been posted.");
    return questionReply(1, message, {ReplyBuilder::item(build.detail(m_data.questions.last()))},
                         ReplyBuilder::userResponse(1, message, {ReplyBuilder::item(build.profile(*user))}));
}

QVariant QuestionOperations::initQuestion() const
{
    return ReplyBuilder::listItem({ReplyBuilder::item(std::make_shared<Question>())});
}

QVariant QuestionOperations::initQuestionDetail() const
{
    return ReplyBuilder::listItem({ReplyBuilder::item(std::make_shared<QuestionDetail>())});
}

// questions and answers run in parallel: answers[i] is the choice, counted from 1, for
// questions[i].
QVariant QuestionOperations::submitQuestionAnswerSet(int userId, const QVector<std::shared_ptr<Question>> &questions,
                                                     const QVector<int> &answers)
{
    UserAccount *user = m_data.userById(userId);
    if (!user)
        return refusal(QStringLiteral("No such user."));
    if (answers.size() != GameData::kQuestionsPerSet || questions.size() != answers.size())
        return refusal(QStringLiteral("Answer all %1 questions of the set.").arg(GameData::kQuestionsPerSet));

    // Everything is checked before anything is counted, so a refused set changes nothing.
    QVector<QuestionEntry *> targets;
    for (int i = 0; i < questions.size(); ++i) {
        // Only the id of the sent question is used; owner, week, players and votes come from the
        // server's own entry.
        QuestionEntry *q = questions[i] ? m_data.questionById(questions[i]->questionID()) : nullptr;
        if (!q || q->week != m_data.currentWeek)
            return refusal(QStringLiteral("One of these questions is no longer open."));
        if (q->owner == userId)
            return refusal(QStringLiteral("You cannot answer your own question."));
        // The answers list does not yet hold this set, so targets is searched too, which catches
        // the same question sent twice.
        if (m_data.answerOf(userId, q->questionID) || targets.contains(q))
            return refusal(QStringLiteral("You have already answered one of these questions."));
        // The upper bound is the number of players, so choice 3 is refused for a question with
        // two. It also keeps the vote index below in range.
        if (answers[i] < 1 || answers[i] > q->playerIDs.size())
            return refusal(QStringLiteral("Pick one of the players of every question."));
        targets << q;
    }

    int agreed = 0;
    for (int i = 0; i < targets.size(); ++i) {
        // The pointers in targets stay valid, since this loop adds to the answers and not to the
        // questions.
        QuestionEntry &q = *targets[i];
        // The comparison has to come before the user's own vote is counted. With votes 0, 0, 0 and
        // choice 1 it finds no favourite, but after the vote 1, 0, 0 the user would agree with
        // themselves.
        if (agreesWithCommunity(q, answers[i]))
            ++agreed;
        ++q.votes[answers[i] - 1];
        m_data.answers << AnswerEntry{userId, q.questionID, answers[i], m_data.currentWeek};
        m_data.changes.answers << m_data.answers.last();
        m_data.changes.questions.insert(q.questionID);
    }
    // Finishing the set earns its points even when no answer agreed; the bonus for a perfect set
    // comes on top of both parts.
    int points = agreed * GameData::kPointsPerCorrectAnswer + GameData::kPointsAnswerAllQuestions;
    if (agreed == GameData::kQuestionsPerSet)
        points += GameData::kPerfectSetPoints;
    user->points += points;
    user->pointsThisWeek += points;
    user->tokens += GameData::kTokensPerAnswerSet;
    user->questionsAnsweredThisWeek += targets.size();
    user->questionsAnsweredToDate += targets.size();
    m_data.changes.users.insert(user->id);

    const ReplyBuilder build(m_data);
    QVariantList details;
    // Built after the loop above, so each detail includes the vote just given.
    for (int i = 0; i < targets.size(); ++i)
        details << ReplyBuilder::item(build.detail(*targets[i], answers[i]));
    const QString message = QStringLiteral("Thanks! %1 of your answers agreed with the community: %2 points and %3 token.")
                                .arg(agreed).arg(points).arg(GameData::kTokensPerAnswerSet);
    return questionReply(1, message, details,
                         ReplyBuilder::userResponse(1, message, {ReplyBuilder::item(build.profile(*user))}));
}
