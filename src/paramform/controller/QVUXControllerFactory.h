#pragma once

#include "paramform/controller/QVUXController.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QString>

#include <utility>

/// Makes the controllers of one key.
class VUXPROMPTER_EXPORT QVUXControllerFactory
{
public:
    virtual ~QVUXControllerFactory() = default;
    /// The controller is set up for the view and is its child.
    virtual QVUXController *create(QVUXQueryView *view) = 0;

protected:
    static QVUXController *attach(QVUXController *controller, QVUXQueryView *view,
                                  const QString &key);
};

/// The factories by key, which is compared exactly. The registry does not own them.
VUXPROMPTER_EXPORT QHash<QString, QVUXControllerFactory *> &controllerFactoryRegistry();
/// Replaces any earlier factory of the key.
VUXPROMPTER_EXPORT void registerControllerFactory(const QString &key,
                                                  QVUXControllerFactory *factory);
/// Null when no factory is registered under the name.
VUXPROMPTER_EXPORT QVUXController *createControllerByName(const QString &name, QVUXQueryView *view);

/// Registers a controller class under a key. One static instance stands beside each controller:
///
///     static QVUXControllerFactoryImp<QVUXLasDestController> factory("las_out");
template<typename Controller>
class QVUXControllerFactoryImp : public QVUXControllerFactory
{
public:
    // Runs once, as the library is loaded: cold code lies together (see QVUXParameterRegistration).
    [[gnu::cold]] explicit QVUXControllerFactoryImp(QString key)
        : key_(std::move(key))
    {
        registerControllerFactory(key_, this);
    }

    QVUXController *create(QVUXQueryView *view) override
    {
        return attach(new Controller, view, key_);
    }

private:
    QString key_;
};
