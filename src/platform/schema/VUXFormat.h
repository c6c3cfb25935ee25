#pragma once

#include "platform/schema/AttributeNameLegalizer.h"
#include "platform/schema/AttributeType.h"
#include "vuxplatform_export.h"

#include <QStringList>

class VUXDataTypeMgr;
class VUXGeomTypeMgr;

/// A format in use as a reader or writer, as far as feature types and their attributes are
/// concerned: its types, naming rules, format attributes and what its feature types allow.
/// VUXObjFormat reads one from a format file's record; docs/formats.md lists the keys.
class VUXPLATFORM_EXPORT VUXFormat
{
public:
    virtual ~VUXFormat();

    /// The short name, "SHAPEFILE".
    virtual QString format() const = 0;
    /// The name of this reader or writer in its workspace; the short name unless set.
    virtual QString keyword() const = 0;
    virtual QString description() const = 0;
    virtual bool isSource() const = 0;
    virtual bool isDatabase() const = 0;
    /// Whether the reader only supplies schemas, never features.
    virtual bool isSchemaReader() const = 0;

    // Attributes
    /// The attributes that the format adds to every feature, and their types.
    virtual QStringList formatAttrs() const = 0;
    virtual QString formatAttrType(const QString &name) const = 0;
    virtual QStringList attributeIndexTypes() const = 0;
    virtual QString defaultAttributeType() const = 0;
    /// How the arguments of the format's type texts are written.
    virtual AttributeType::Encoding getAttrTypeEncoding() const = 0;
    virtual const VUXDataTypeMgr &getDataTypeMgr() const = 0;
    /// The naming rules for attributes, with no names in use yet.
    virtual AttributeNameLegalizer attributeNameValidator() const = 0;

    // Feature types
    virtual bool supportsDeflineAttrs() const = 0;
    virtual bool supportsFeatureTypeFanout() const = 0;
    virtual bool supportsMultiGeomType() const = 0;
    virtual bool allowReaderFeatureTypeEditing() const = 0;
    virtual bool writerFeatureTypeEditing() const = 0;
    /// Whether the writer needs feature type definitions to write.
    virtual bool needDefs() const = 0;
    /// The file that fixes the writer's schema, if any.
    virtual QString fixedSchemaFile() const = 0;
    /// The only feature type names the format allows; empty when any is allowed.
    virtual QStringList allowedFeatureTypes() const = 0;
    /// Null when the format has no geometry types of its own.
    virtual const VUXGeomTypeMgr *getGeometryTypeMgr() const = 0;

    /// Alternating definition lines and default values of each feature type's own settings.
    virtual QStringList deflineParameters() const = 0;
    virtual QString deflineParmGuiLine(const QString &name) const = 0;
    virtual QString deflineParmDefaultValue(const QString &name) const = 0;

    // Feature type naming
    virtual QString featTypeValidationScript() const = 0;
    /// An AttributeNameLegalizer::CaseRule.
    virtual unsigned featureTypeCase() const = 0;
    virtual int featureTypeMaxLength() const = 0;
    virtual bool featureTypeMaxLengthIncludesPrefix() const = 0;
    virtual QString featureTypeInvalidChars() const = 0;
    virtual QStringList featureTypeReservedWords() const = 0;
};
