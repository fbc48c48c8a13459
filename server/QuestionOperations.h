/*
 * Declares the question side of the service as calls that take ids or records and hand back a
 * QVariant. The object keeps only a reference to the shared GameData, so state lives there and not
 * in this class between calls.
 */
#pragma once

#include "GameData.h"

#include <QVariant>

#include <memory>

class Question;

// The operations of "questionService": question sets, asking, answering and the vote lists.
class QuestionOperations
{
public:
    explicit QuestionOperations(GameData &data) : m_data(data) {}

    QVariant getQuestionSet(int userId) const;
    QVariant getUserQuestions(int userId) const;
    QVariant getUserQuestionsAnsweredToDate(int userId) const;
    QVariant submitQuestion(const std::shared_ptr<Question> &question, int userId);
    QVariant initQuestion() const;
    QVariant submitQuestionAnswerSet(int userId, const QVector<std::shared_ptr<Question>> &questions,
                                     const QVector<int> &answers);
    QVariant initQuestionDetail() const;
    QVariant getUserQuestionsAnsweredThisWeek(int userId) const;

private:
    QVariant answeredSince(int userId, int firstWeek) const;
    QVariant refusal(const QString &message) const;

    // Held by reference, so the GameData must outlive this object.
    GameData &m_data;
};
