#pragma once

#include "components/ConnectorGroup.h"

// "FOR" between the two players of a trade question.
class FOR : public ConnectorGroup
{
    Q_OBJECT
public:
    explicit FOR(QWidget *parent = nullptr) : ConnectorGroup(QStringLiteral("FOR"), parent) {}
};
