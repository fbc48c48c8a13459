#pragma once

#include "GameData.h"

#include "valueObjects/GridsageAuditResponse.h"
#include "valueObjects/Player.h"
#include "valueObjects/PlayerResponse.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"
#include "valueObjects/QuestionResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

// Turns the game state into the reply records the client knows.
class ReplyBuilder
{
public:
    enum class Email { Include, Omit };

    explicit ReplyBuilder(const GameData &data) : m_data(data) {}

    // Never carries the password. Other users' profiles leave the e-mail address out.
    std::shared_ptr<UserProfile> profile(const UserAccount &user, Email email = Email::Include) const;
    std::shared_ptr<Player> player(const PlayerEntry &player) const;
    std::shared_ptr<Player> morePlayersSentinel() const;
    std::shared_ptr<Question> question(const QuestionEntry &question) const;
    // answer: the asking user's choice, 0 when none.
    std::shared_ptr<QuestionDetail> detail(const QuestionEntry &question, int answer = 0) const;

    static std::shared_ptr<UserResponse> userResponse(int statusID, const QString &message,
                                                      const QVariantList &profiles = {});
    static std::shared_ptr<PlayerResponse> playerResponse(int statusID, const QString &message,
                                                          const QVariantList &players, int matchCount);
    static std::shared_ptr<QuestionResponse> questionResponse(int statusID, const QString &message,
                                                              const QVariantList &details,
                                                              std::shared_ptr<UserResponse> user = {});
    static std::shared_ptr<GridsageAuditResponse> auditResponse(int statusID, const QString &message,
                                                                const QVariantList &profiles);

    // A list result, which travels as an ArrayCollection unless plain arrays are asked for.
    static QVariant listItem(const QVariantList &items);

    template<typename T>
    static QVariant item(const std::shared_ptr<T> &record) { return QVariant::fromValue<RecordPtr>(record); }

private:
    const GameData &m_data;
};
