#pragma once

#include "platform/core/Lists.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/schema/QVUXSchema.h"
#include "platform/schema/VUXObjFormat.h"

#include <QAbstractItemModelTester>

#include <memory>

namespace vuxtest {

/// A writer of the product's own format files.
inline std::unique_ptr<VUXObjFormat> writer(const QString &name)
{
    return VUXObjFormat::create(name, FormatDirection::Writer);
}

/// A format of its own, with a type of every argument kind and tight naming rules: names of at
/// most 8 characters, no blanks or hyphens, case does not count.
inline std::unique_ptr<VUXObjFormat> testFormat(bool isSource = false)
{
    const QStringList types{"text(width)", "vux_varchar(width)", "int",
                            "vux_int32",   "num(width,scale)",   "vux_decimal(width,scale)",
                            "blob",        "vux_buffer",         "shape",
                            "vux_shape",   "codes(domain)",      "vux_buffer",
                            "bits(size)",  "vux_int16",          "items(list)",
                            "vux_buffer"};
    const QStringList arguments{"width int 1..50 default=20 number=1", "scale int 0..9 default=0",
                                "domain coded_domain", "size bin_int_width", "list string_list"};
    const QStringList rules{"ATTRIBUTE_NAME_MAX_LENGTH",     "8",
                            "ATTRIBUTE_NAME_INVALID_CHARS",  "<space>-",
                            "ATTRIBUTE_NAME_CASE_SENSITIVE", "NO",
                            "ATTRIBUTE_INDEX_TYPES",         "indexed,unique",
                            "ATTRIBUTE_DEFAULT_TYPE",        "text(20)",
                            "FEATURE_TYPE_FANOUT",           "YES"};
    const QStringList attributes{"vux_list{}", "text(10)", "vux_id", "int", "vux_bad", "notatype("};
    QHash<QString, QString> info;
    info.insert(VUXObjFormat::kNameKey, "TESTFORMAT");
    info.insert("FORMAT_LONG_NAME", "Test Format");
    info.insert(VUXObjFormat::kSourceKey, isSource ? QString("yes") : QString("no"));
    info.insert(VUXObjFormat::kTypeMapKey, QVUXListToString(types, ","));
    info.insert(VUXObjFormat::kArgumentsKey, QVUXListToString(arguments, ","));
    info.insert(isSource ? VUXObjFormat::kReaderRulesKey : VUXObjFormat::kWriterRulesKey,
                QVUXListToString(rules, ","));
    info.insert(isSource ? VUXObjFormat::kReaderAttributesKey : VUXObjFormat::kWriterAttributesKey,
                QVUXListToString(attributes, ","));
    return std::make_unique<VUXObjFormat>(info);
}

/// A host that lists what arrives at each port and keeps what it is told to log.
class PortContext : public ui::param::def::IUIContext
{
public:
    QHash<QString, QList<vxw::AttributeDef>> ports;
    QStringList logged;

    QList<vxw::AttributeDef> getPortAttributes(const QString &portName) const override
    {
        return ports.value(portName);
    }
    void logMessage(const QString &text, int) override { logged << text; }
};

} // namespace vuxtest
