#include "paramform/controller/QVUXControllerFactory.h"

#include "paramform/view/QVUXQueryView.h"

QVUXController *QVUXControllerFactory::attach(QVUXController *controller, QVUXQueryView *view,
                                              const QString &key)
{
    controller->setParent(view);
    controller->setup(view, key);
    return controller;
}

QHash<QString, QVUXControllerFactory *> &controllerFactoryRegistry()
{
    static QHash<QString, QVUXControllerFactory *> registry;
    return registry;
}

void registerControllerFactory(const QString &key, QVUXControllerFactory *factory)
{
    controllerFactoryRegistry().insert(key, factory);
}

QVUXController *createControllerByName(const QString &name, QVUXQueryView *view)
{
    QVUXControllerFactory *factory = controllerFactoryRegistry().value(name);
    return factory ? factory->create(view) : nullptr;
}
