#pragma once

#include "vuxprompter_export.h"

#include <QMetaType>
#include <QStringList>
#include <QUuid>

/// One background map: a dataset of some reader format, read with given directives, in the
/// coordinate system that belongs to it. A plain value, copied freely.
///
///     QVUXBackgroundMap map;
///     map.setId(QUuid::createUuid());
///     map.setName("Streets");
class VUXPROMPTER_EXPORT QVUXBackgroundMap
{
public:
    QUuid id() const { return id_; }
    QString name() const { return name_; }
    QString format() const { return format_; }
    QString dataset() const { return dataset_; }
    /// Alternating directive names and values.
    QStringList directives() const { return directives_; }
    QString coordSys() const { return coordSys_; }
    QStringList coordSysParams() const { return coordSysParams_; }

    void setId(const QUuid &id) { id_ = id; }
    void setName(const QString &name) { name_ = name; }
    void setFormat(const QString &format) { format_ = format; }
    void setDataset(const QString &dataset) { dataset_ = dataset; }
    void setDirectives(const QStringList &directives) { directives_ = directives; }
    void setCoordSys(const QString &coordSys) { coordSys_ = coordSys; }
    void setCoordSysParams(const QStringList &params) { coordSysParams_ = params; }

    /// A map without an id stands for no map at all.
    bool isNull() const { return id_.isNull(); }

    /// Whether \a other is this very map, renamed and otherwise unchanged.
    bool hasDifferentNameOnly(const QVUXBackgroundMap &other) const;

private:
    QUuid id_;
    QString name_;
    QString format_;
    QString dataset_;
    QStringList directives_;
    QString coordSys_;
    QStringList coordSysParams_;
};

Q_DECLARE_METATYPE(QVUXBackgroundMap)
