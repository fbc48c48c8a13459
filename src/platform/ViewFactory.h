#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class View;

// Makes screens by class name, so a stack can be saved and restored by name.
class ViewFactory
{
public:
    using Creator = std::function<View *()>;

    void registerView(const QString &className, Creator creator);
    bool contains(const QString &className) const { return m_creators.contains(className); }
    // A new screen without a parent, or nullptr for a name that is not registered.
    View *create(const QString &className) const;
    QStringList names() const { return m_creators.keys(); }

private:
    QHash<QString, Creator> m_creators;
};
