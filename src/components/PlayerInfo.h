#pragma once

#include <QVariant>
#include <QWidget>

#include <memory>

class QLabel;
class RecordBase;

// Three centred lines about a player under the photo: the name, "# 12 | QB", the team's
// full name. Takes a Player or a PlayerSeason; any other value leaves the lines empty.
class PlayerInfo : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QVariant player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit PlayerInfo(QWidget *parent = nullptr);

    // A QVariant holding a RecordPtr (or nothing).
    QVariant player() const { return m_player; }
    void setPlayer(const QVariant &player);
    void setPlayer(const std::shared_ptr<RecordBase> &record);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }
    QLabel *teamLabel() const { return m_teamLabel; }

    // The lines of a player record (fields read by name, so Player and PlayerSeason both
    // serve): "# 12 | QB" ("# 12" without a position) and the full team name (the code
    // itself for a code the team table does not hold).
    static QString numberLine(const std::shared_ptr<RecordBase> &record);
    static QString teamLine(const std::shared_ptr<RecordBase> &record);
    static QString textField(const std::shared_ptr<RecordBase> &record, const char *field);

signals:
    void playerChanged();

private:
    void refresh();

    QVariant m_player;
    QLabel *m_nameLabel;
    QLabel *m_numberLabel;
    QLabel *m_teamLabel;
};
