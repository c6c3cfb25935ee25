#pragma once

#include "vuxplatform_export.h"

#include <QString>

#include <memory>

/// An open connection to the scripting interface of the Corvale application.
class VUXPLATFORM_EXPORT ICorvaleAutomation
{
public:
    virtual ~ICorvaleAutomation() = default;

    virtual void Do(const QString &command) = 0;
    /// Empty when the expression fails.
    virtual QString Eval(const QString &expression) = 0;
};

/// The coordinate-system dialog that some editions of Corvale bring along. Create it in one of the
/// three ways, then show it.
class VUXPLATFORM_EXPORT ICorvaleCoordSysDialog
{
public:
    struct Request
    {
        quint64 window = 0;
        QString clause;
        QString hostClause;
        QString defaultClause;
        QString hostArgument;
    };

    virtual ~ICorvaleCoordSysDialog() = default;

    virtual bool create() = 0;
    virtual bool createFromProgramId(const QString &programId) = 0;
    virtual bool createFromAutomationObject(quint64 address) = 0;
    /// Whether the user chose a system.
    virtual bool show(const Request &request) = 0;
    virtual QString chosenClause() const = 0;
    virtual QString chosenName() const = 0;
};

/// The way to the Corvale desktop GIS. A host that runs the library inside Corvale derives from
/// this class; its object serves for as long as it lives. Each function answers null when it fails.
class VUXPLATFORM_EXPORT CorvaleHost
{
public:
    /// Null outside Corvale.
    static CorvaleHost *instance();

    /// Connects to the running application whose automation object lies at \a address.
    virtual std::unique_ptr<ICorvaleAutomation> attach(quint64 address) = 0;
    virtual std::unique_ptr<ICorvaleAutomation> start(const QString &programId) = 0;
    virtual std::unique_ptr<ICorvaleCoordSysDialog> createCoordSysDialog() = 0;

protected:
    CorvaleHost();
    virtual ~CorvaleHost();

private:
    Q_DISABLE_COPY_MOVE(CorvaleHost)
};
