#pragma once

#include "platform/connections/objects/IVUXNamedConnection.h"

/// A connection to a database: the values of its family's connection form, passwords in clear.
class VUXPLATFORM_EXPORT IVUXDatabaseConnection : public IVUXNamedConnection
{
public:
    VUX_NamedConnectionType getType() const override { return VUX_NamedConnectionType::Database; }

    QString getFamily() const { return serviceOrFamily(); }

    NamedValues getParameters() const { return pairs("parameters"); }
    void addParameters(const NamedValues &values)
    {
        setPairs("parameters", getParameters() + values);
    }
    void clearParameters() { setPairs("parameters", {}); }
};
