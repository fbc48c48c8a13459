#pragma once

#include "components/ConnectorGroup.h"

// "VS" between the first two players of a start or pick-up question.
class VS : public ConnectorGroup
{
    Q_OBJECT
public:
    explicit VS(QWidget *parent = nullptr) : ConnectorGroup(QStringLiteral("VS"), parent) {}
};
