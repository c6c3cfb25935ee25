#pragma once

#include "platform/schema/AttributeType.h"
#include "vuxplatform_export.h"

#include <QList>

/// The attribute types of one format, and how they correspond to the generic types.
class VUXPLATFORM_EXPORT VUXDataTypeMgr
{
public:
    /// Two templates, such as `char(width)` and `vux_varchar(width)`. An argument that is a word
    /// is carried over by that name; any other stands for itself.
    struct Mapping
    {
        AttributeType formatType;
        AttributeType genericType;
    };

    /// `typeMap` alternates format and generic templates. In either direction the first mapping
    /// that fits counts.
    explicit VUXDataTypeMgr(const QStringList &typeMap = {});

    QList<Mapping> getAttributeTypeTemplateMappings() const { return mappings_; }

    /// Nothing unless the text is a type of this format or a generic one.
    std::optional<AttributeType> createAttributeTypeFromString(
        const QString &text,
        AttributeType::Encoding encoding = AttributeType::Encoding::Plain) const;

    std::optional<AttributeType> makeGeneric(const AttributeType &type) const;
    std::optional<AttributeType> makeFormatSpecific(const AttributeType &generic) const;

private:
    QList<Mapping> mappings_;
};
