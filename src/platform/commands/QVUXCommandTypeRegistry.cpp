/*
 * Keeps one process-wide map from class names to borrowed factories and asks the factory found
 * there for a new command.
 */
#include "platform/commands/QVUXCommandTypeRegistry.h"

QVUXCommandTypeRegistry *QVUXCommandTypeRegistry::instance()
{
    static QVUXCommandTypeRegistry registry;
    return &registry;
}

void QVUXCommandTypeRegistry::registerCommand(const QString &className,
                                              const QVUXCommandFactory *factory)
{
    // A second registration under the same name replaces the first, and a single unregistration
    // then removes the name.
    factories_[className] = factory;
}

void QVUXCommandTypeRegistry::unregisterCommand(const QString &className)
{
    factories_.erase(className);
}

QVUXCommandPtr QVUXCommandTypeRegistry::createCommand(const QString &className) const
{
    const auto found = factories_.find(className);
    return found == factories_.end() ? nullptr : found->second->create();
}
