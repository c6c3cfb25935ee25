#pragma once

#include "platform/connections/ConnectionTypes.h"
#include "vuxplatform_export.h"

#include <QJsonObject>
#include <QStringList>

/// The named fields behind a service or connection: what the store seals as one JSON object.
/// A field that the record has not set itself reads as the inherited one.
class VUXPLATFORM_EXPORT FieldRecord
{
public:
    virtual ~FieldRecord() = default;

protected:
    QJsonValue field(const QString &key) const;
    void setField(const QString &key, const QJsonValue &value);

    QString text(const QString &key) const;
    NamedValues pairs(const QString &key) const;
    void setPairs(const QString &key, const NamedValues &values);

    /// Own and inherited fields together.
    QJsonObject allFields() const;

private:
    friend class IVUXWebService;
    friend class QVUXNamedConnectionMgr;

    QJsonObject own_;
    QJsonObject inherited_;
};
