#pragma once

#include "platform/schema/AttributeType.h"
#include "platform/schema/AttributeTypeTemplate.h"
#include "vuxplatform_export.h"

#include <QList>

/// The attribute types of one format, and how they correspond to the generic types.
///
///     const VUXDataTypeMgr &types = shapefile.getDataTypeMgr();
///     auto own = types.convert(*geopackageType, types);  // via the generic type
class VUXPLATFORM_EXPORT VUXDataTypeMgr
{
public:
    /// Two templates, such as `char(width)` and `vux_varchar(width)`. An argument that is a word
    /// is carried over by that name; any other stands for itself.
    struct Mapping
    {
        AttributeType formatType;
        AttributeType genericType;
        AttributeTypeTemplate formatTemplate;
    };

    /// `typeMap` alternates format and generic templates. In either direction the first mapping
    /// that fits counts. `argumentLines` declare the arguments (AttributeTypeArgument::fromLine);
    /// `defaultType` is the text of the type that a new attribute gets.
    explicit VUXDataTypeMgr(const QStringList &typeMap = {}, const QStringList &argumentLines = {},
                            const QString &defaultType = {});

    QList<Mapping> getAttributeTypeTemplateMappings() const { return mappings_; }

    /// Nothing unless the text is a type of this format or a generic one.
    std::optional<AttributeType> createAttributeTypeFromString(
        const QString &text,
        AttributeType::Encoding encoding = AttributeType::Encoding::Plain) const;

    std::optional<AttributeType> makeGeneric(const AttributeType &type) const;
    std::optional<AttributeType> makeFormatSpecific(const AttributeType &generic) const;

    /// The type that holds anything the format can: the one it writes a buffer as.
    std::optional<AttributeType> createAnyAttributeType() const;
    /// The type of a new attribute: the declared one, else the type for anything.
    std::optional<AttributeType> defaultAttributeType() const;
    /// \a type of this format as a type of \a target, through the generic type. Nothing when
    /// either side has no counterpart.
    std::optional<AttributeType> convert(const AttributeType &type,
                                         const VUXDataTypeMgr &target) const;

private:
    QList<Mapping> mappings_;
    std::optional<AttributeType> defaultType_;
};
