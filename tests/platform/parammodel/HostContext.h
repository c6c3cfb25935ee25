/*
 * Gives the parameter model tests a fixed host, with no state of its own: a form built on it
 * learns which value kinds, attributes and user parameters exist. The verdicts and choice lists
 * those tests expect rest on the exact names here, so a changed entry can alter them.
 */
#pragma once

#include "platform/paramdef/IUIContext.h"

/// A host that offers every kind of value, a few attributes and a few user parameters.
class HostContext : public ui::param::def::IUIContext
{
public:
    using IUIContext::getSupportedValueTypes;

    ui::param::def::ValueTypes getSupportedValueTypes() const override
    {
        using enum ui::param::def::ValueType;
        return Literal | Attribute | UserParameter | Abort | Null | Conditional | NoAction;
    }

    QList<vxw::AttributeDef> getAttributeList() const override
    {
        return {{"road name"}, {"lanes"}, {"stops{}.id"}, {"stops{}.times{}.at"}};
    }

    QList<ui::param::def::PublishedParameter> getUserParameters() const override
    {
        // The value of FILE refers to DIR, so one user parameter is defined through another.
        return {published("DIR", "DIRNAME", "/data"), published("FILE", "TEXT", "$(DIR)/roads.csv"),
                published("FRAME", "NAMEDGROUP", {})};
    }

    static ui::param::def::PublishedParameter published(const QString &name, const QString &type,
                                                        const QString &value)
    {
        ui::param::def::PublishedParameter parameter;
        parameter.name = name;
        parameter.type = type;
        parameter.defaultValue = value;
        return parameter;
    }
};
