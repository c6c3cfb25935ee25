#include "platform/connections/objects/FieldRecord.h"

#include <QJsonArray>

QJsonValue FieldRecord::field(const QString &key) const
{
    return own_.contains(key) ? own_[key] : inherited_[key];
}

void FieldRecord::setField(const QString &key, const QJsonValue &value)
{
    own_[key] = value;
}

QString FieldRecord::text(const QString &key) const
{
    return field(key).toString();
}

NamedValues FieldRecord::pairs(const QString &key) const
{
    NamedValues values;
    const QJsonArray rows = field(key).toArray();
    for (const QJsonValue &row : rows)
        values.append({row[0].toString(), row[1].toString()});
    return values;
}

void FieldRecord::setPairs(const QString &key, const NamedValues &values)
{
    QJsonArray rows;
    for (const auto &[name, value] : values)
        rows.append(QJsonArray{name, value});
    setField(key, rows);
}

QJsonObject FieldRecord::allFields() const
{
    QJsonObject fields = inherited_;
    for (auto field = own_.begin(); field != own_.end(); ++field)
        fields[field.key()] = field.value();
    return fields;
}
