/*
 * Keeps a creator function per class name and stamps that name on each screen it makes.
 */
#include "platform/ViewFactory.h"

#include "platform/View.h"

void ViewFactory::registerView(const QString &className, Creator creator)
{
    // A second registration of a name replaces the first.
    m_creators.insert(className, std::move(creator));
}

View *ViewFactory::create(const QString &className) const
{
    const auto it = m_creators.constFind(className);
    if (it == m_creators.constEnd())
        return nullptr;
    View *view = (*it)();
    if (view)
        view->setViewName(className);
    return view;
}
