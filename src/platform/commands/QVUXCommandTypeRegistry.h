#pragma once

#include "platform/commands/QVUXCommand.h"
#include "vuxplatform_export.h"

#include <map>
#include <memory>

/// Makes commands of one class.
class VUXPLATFORM_EXPORT QVUXCommandFactory
{
public:
    virtual ~QVUXCommandFactory() = default;
    virtual QVUXCommandPtr create() const = 0;
};

template<class Command>
class QVUXCommandTemplatedFactory final : public QVUXCommandFactory
{
public:
    QVUXCommandPtr create() const override { return QSharedPointer<Command>::create(); }
};

/// Makes a command from the name of its class, to load a saved configuration into.
class VUXPLATFORM_EXPORT QVUXCommandTypeRegistry
{
public:
    static QVUXCommandTypeRegistry *instance();

    /// The factory stays the caller's, who unregisters it before destroying it.
    void registerCommand(const QString &className, const QVUXCommandFactory *factory);
    void unregisterCommand(const QString &className);

    /// Null for a class that is not registered.
    QVUXCommandPtr createCommand(const QString &className) const;

private:
    std::map<QString, const QVUXCommandFactory *> factories_;
};

/// Keeps a command class registered under its own name for as long as it lives.
template<class Command>
class QVUXCommandRegistration
{
    Q_DISABLE_COPY_MOVE(QVUXCommandRegistration)

public:
    QVUXCommandRegistration()
    {
        QVUXCommandTypeRegistry::instance()->registerCommand(className(), &factory_);
    }
    ~QVUXCommandRegistration()
    {
        QVUXCommandTypeRegistry::instance()->unregisterCommand(className());
    }

private:
    static QString className() { return QLatin1String(Command::staticMetaObject.className()); }

    QVUXCommandTemplatedFactory<Command> factory_;
};
