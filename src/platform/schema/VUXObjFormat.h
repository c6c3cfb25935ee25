#pragma once

#include "platform/formats/FormatDirection.h"
#include "platform/schema/VUXDataTypeMgr.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXGeomTypeMgr.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

#include <memory>

/// A format read from its record: the properties that QVUXFormatMetafile::formatMetafileInfo
/// gives, or any hash of the same keys.
///
///     auto info = QVUXFormatMetafile::instance("GEOJSON").formatMetafileInfo();
///     info[VUXObjFormat::kSourceKey] = "yes";
///     const VUXObjFormat reader(info);
///
/// Keys of one direction (ATTRIBUTE_NAME_MAX_LENGTH and the like) are looked up in the reader's
/// or writer's own list first, then in the record.
class VUXPLATFORM_EXPORT VUXObjFormat : public VUXFormat
{
public:
    static constexpr char kSourceKey[] = "SOURCE"; ///< "yes" for a reader
    static constexpr char kNameKey[] = "FORMAT_NAME";
    static constexpr char kKeywordKey[] = "FORMAT_KEYWORD";
    static constexpr char kTypeMapKey[] = "ATTR_TYPE_MAP";
    static constexpr char kArgumentsKey[] = "ATTR_ARGUMENTS";
    static constexpr char kGeometryMapKey[] = "GEOM_TYPE_MAP";
    static constexpr char kReaderAttributesKey[] = "READER_FORMAT_ATTRIBUTES";
    static constexpr char kWriterAttributesKey[] = "WRITER_FORMAT_ATTRIBUTES";
    static constexpr char kReaderRulesKey[] = "READER_FORMAT_PARAMETER";
    static constexpr char kWriterRulesKey[] = "WRITER_FORMAT_PARAMETER";
    static constexpr char kReaderDeflineKey[] = "READER_DEFLINE_PARAMETERS";
    static constexpr char kWriterDeflineKey[] = "WRITER_DEFLINE_PARAMETERS";

    /// The format of a known short name in one direction; an unknown name gives an empty format.
    static std::unique_ptr<VUXObjFormat> create(const QString &format, FormatDirection direction);

    explicit VUXObjFormat(const QHash<QString, QString> &info);

    QString format() const override { return format_; }
    QString keyword() const override;
    QString description() const override;
    bool isSource() const override { return isSource_; }
    bool isDatabase() const override;
    bool isSchemaReader() const override;

    QStringList formatAttrs() const override { return attributeNames_; }
    QString formatAttrType(const QString &name) const override
    {
        return attributeTypes_.value(name);
    }
    QStringList attributeIndexTypes() const override;
    QString defaultAttributeType() const override;
    AttributeType::Encoding getAttrTypeEncoding() const override;
    const VUXDataTypeMgr &getDataTypeMgr() const override { return dataTypeMgr_; }
    AttributeNameLegalizer attributeNameValidator() const override { return nameRules_; }

    bool supportsDeflineAttrs() const override;
    bool supportsFeatureTypeFanout() const override;
    bool supportsMultiGeomType() const override;
    bool allowReaderFeatureTypeEditing() const override;
    bool writerFeatureTypeEditing() const override;
    bool needDefs() const override;
    QString fixedSchemaFile() const override;
    QStringList allowedFeatureTypes() const override;
    const VUXGeomTypeMgr *getGeometryTypeMgr() const override;

    QStringList deflineParameters() const override { return deflineParameters_; }
    QString deflineParmGuiLine(const QString &name) const override;
    QString deflineParmDefaultValue(const QString &name) const override;

    QString featTypeValidationScript() const override;
    unsigned featureTypeCase() const override;
    int featureTypeMaxLength() const override;
    bool featureTypeMaxLengthIncludesPrefix() const override;
    QString featureTypeInvalidChars() const override;
    QStringList featureTypeReservedWords() const override;

    /// A key of this direction's list, else of the record.
    QString property(const QString &key, const QString &fallback = {}) const;

private:
    bool flag(const QString &key, bool fallback) const;
    int deflineIndex(const QString &name) const;
    AttributeNameLegalizer readNameRules() const;

    QHash<QString, QString> info_;
    QHash<QString, QString> rules_;
    QString format_;
    bool isSource_;
    QStringList attributeNames_;
    QHash<QString, QString> attributeTypes_;
    QStringList deflineParameters_;
    VUXDataTypeMgr dataTypeMgr_;
    VUXGeomTypeMgr geometryTypeMgr_;
    AttributeNameLegalizer nameRules_;
};
