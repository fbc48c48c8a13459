#pragma once

#include "platform/SkinnableContainer.h"
#include "valueObjects/QuestionDetail.h"

#include <QVector>

class PlayerImage;
class PlayerInfo;
class QHBoxLayout;
class QLabel;
class VoteFill;

// One question with its two or three players: a chooser (selectable) or the community's vote
// (showCounts). Set both flags, place the card, then give it its detail.
class QuestionCard : public SkinnableContainer
{
    Q_OBJECT
    Q_PROPERTY(int playerSelection READ playerSelection NOTIFY playerSelectionChanged)
    Q_PROPERTY(bool blueFrameIsVisible READ blueFrameIsVisible WRITE setBlueFrameIsVisible NOTIFY blueFrameIsVisibleChanged)
    Q_PROPERTY(bool orangeFrameIsVisible READ orangeFrameIsVisible WRITE setOrangeFrameIsVisible NOTIFY orangeFrameIsVisibleChanged)

public:
    ~QuestionCard() override;

    // The card for a question's player count: Question_TwoPlayer for 2, Question_ThreePlayers
    // for 3, none for any other count.
    static QuestionCard *create(int playerCount, QWidget *parent = nullptr);

    bool selectable = false;
    bool showCounts = false;

    int playerCount() const { return int(m_photos.size()); }
    // 1..playerCount() once the user chose a photo, 0 before.
    int playerSelection() const { return m_playerSelection; }

    QuestionDetailPtr questionDetail() const { return m_questionDetail; }
    void setQuestionDetail(const QuestionDetailPtr &detail);

    bool blueFrameIsVisible() const { return m_blueFrameIsVisible; }
    void setBlueFrameIsVisible(bool visible);
    bool orangeFrameIsVisible() const { return m_orangeFrameIsVisible; }
    void setOrangeFrameIsVisible(bool visible);

    // Position k is 1-based.
    PlayerImage *photo(int k) const { return m_photos.value(k - 1); }
    PlayerInfo *info(int k) const { return m_infos.value(k - 1); }
    QWidget *countGroup(int k) const { return m_countGroups.value(k - 1); }
    QLabel *countLabel(int k) const { return m_countLabels.value(k - 1); }
    VoteFill *colorFill(int k) const { return m_fills.value(k - 1); }

    QLabel *pprLabel;
    QLabel *eventLabel;

signals:
    void playerSelectionChanged(int selection);
    void blueFrameIsVisibleChanged(bool visible);
    void orangeFrameIsVisibleChanged(bool visible);

protected:
    QuestionCard(int playerCount, QWidget *parent);

    // The photo tap of the subclass's handler: chooses the player of that photo.
    void choose(QWidget *photo);
    // The header (event, scoring) and the row of player columns, for the subclass's layout.
    QWidget *headerRow() const { return m_header; }
    QHBoxLayout *playerRow() const { return m_playerRow; }
    // The subclass's photo tap handler.
    virtual void photoTapped(QWidget *photo) = 0;
    // The vertical gap of the subclass's column at the card height h.
    virtual void layoutNumbers(qreal v, qreal h) = 0;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showVote();
    void bindPlayers();

    QVector<PlayerImage *> m_photos;
    QVector<PlayerInfo *> m_infos;
    QVector<QWidget *> m_countGroups;
    QVector<QLabel *> m_countLabels;
    QVector<VoteFill *> m_fills;
    QWidget *m_header;
    QHBoxLayout *m_playerRow;
    QuestionDetailPtr m_questionDetail;
    int m_playerSelection = 0;
    bool m_blueFrameIsVisible = true;
    bool m_orangeFrameIsVisible = false;
};
