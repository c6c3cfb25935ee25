#pragma once

#include "platform/schema/VUXDataTypeMgr.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

/// A format in use as a reader or writer, as far as schemas are concerned.
///
///     auto info = QVUXFormatMetafile::instance("GEOJSON").formatMetafileInfo();
///     info[VUXObjFormat::kSourceKey] = "yes";
///     const VUXObjFormat reader(info);
class VUXPLATFORM_EXPORT VUXObjFormat
{
public:
    static constexpr char kSourceKey[] = "SOURCE"; ///< "yes" for a reader
    static constexpr char kNameKey[] = "FORMAT_NAME";
    static constexpr char kTypeMapKey[] = "ATTR_TYPE_MAP";
    static constexpr char kReaderAttributesKey[] = "READER_FORMAT_ATTRIBUTES";
    static constexpr char kWriterAttributesKey[] = "WRITER_FORMAT_ATTRIBUTES";

    explicit VUXObjFormat(const QHash<QString, QString> &info);

    QString format() const { return format_; }
    bool isSource() const { return isSource_; }

    /// The attributes that the format adds to every feature.
    QStringList formatAttrs() const { return attributeNames_; }
    QString formatAttrType(const QString &name) const { return attributeTypes_.value(name); }

    const VUXDataTypeMgr &getDataTypeMgr() const { return dataTypeMgr_; }

private:
    QString format_;
    bool isSource_;
    QStringList attributeNames_;
    QHash<QString, QString> attributeTypes_;
    VUXDataTypeMgr dataTypeMgr_;
};
