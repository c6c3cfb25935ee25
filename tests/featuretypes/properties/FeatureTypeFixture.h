/*
 * Supplies the tests with writer and reader formats and with feature types held in memory, each
 * handed over as a unique_ptr that the caller owns. A feature type is built on a raw format
 * pointer, which may be null and stays the caller's to keep.
 */
#pragma once

#include "featuretypes/properties/FeatureTypeProperties.h"
#include "featuretypes/properties/FeatureTypePropertiesDlg.h"
#include "platform/schema/QVUXSchema.h"
#include "platform/schema/VUXObjFormat.h"
#include "support/TestSupport.h"

#include <memory>

/// Writers and readers from the shipped format files, and feature types of them kept in memory.
struct FeatureTypeFixture : ::testing::Test
{
    static std::unique_ptr<VUXObjFormat> writer(const QString &format)
    {
        return VUXObjFormat::create(format, FormatDirection::Writer);
    }
    static std::unique_ptr<VUXObjFormat> reader(const QString &format)
    {
        return VUXObjFormat::create(format, FormatDirection::Reader);
    }
    /// A format of its own, from the given record keys.
    static std::unique_ptr<VUXObjFormat> customWriter(QHash<QString, QString> info)
    {
        // Keeps the caller's name if there is one; the two keys below are overwritten whatever the
        // caller gave. The hash is a copy, so the caller's own stays as it was.
        info.insert(VUXObjFormat::kNameKey, info.value(VUXObjFormat::kNameKey, "CUSTOM"));
        info.insert("FORMAT_LONG_NAME", "Custom Writer");
        info.insert(VUXObjFormat::kSourceKey, "no");
        return std::make_unique<VUXObjFormat>(info);
    }
    static std::unique_ptr<QVUXSchema> featureType(const VUXFormat *format, const QString &name,
                                                   const QString &keyword = {},
                                                   const QStringList &namesAndTypes = {})
    {
        auto schema = std::make_unique<QVUXSchema>(namesAndTypes, format);
        schema->setName(name);
        // An empty keyword leaves the one the schema has from its construction. Tests pass one,
        // such as MY_WRITER, to name a writer other than the format's.
        if (!keyword.isEmpty())
            schema->setKeyword(keyword);
        return schema;
    }
};
