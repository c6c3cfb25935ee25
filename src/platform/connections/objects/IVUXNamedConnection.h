#pragma once

#include "platform/connections/objects/FieldRecord.h"

/// Credentials saved under a name; each kind is a subclass. The manager makes and stores them.
class VUXPLATFORM_EXPORT IVUXNamedConnection : public FieldRecord
{
public:
    virtual VUX_NamedConnectionType getType() const = 0;

    QString getName() const { return name_; }
    void setName(const QString &name) { name_ = name; }

    /// Empty for a public connection.
    QString getOwner() const { return owner_; }
    void setOwner(const QString &owner) { owner_ = owner; }

    /// Stays the same through renames; empty until the connection is stored.
    QString getIdentifier() const { return identifier_; }
    void setIdentifier(const QString &identifier) { identifier_ = identifier; }

protected:
    QString serviceOrFamily() const { return serviceOrFamily_; }

private:
    friend class QVUXNamedConnectionMgr;

    QString name_;
    QString owner_;
    QString identifier_;
    QString serviceOrFamily_;
};
