#include "editors/xquery/XQueryAccordionItem.h"

#include "editors/xquery/XQueryText.h"

#include <QIcon>

namespace {

/// How a function's arguments are written, and where the cursor goes.
enum Form {
    NoArguments = 1,     ///< () with the cursor behind
    EmptyString = 2,     ///< ("") with the cursor between the quotes
    Configuration = 3,   ///< (<conf/>) with the cursor behind
    BoundaryOptions = 4, ///< the conf element's attributes, with the cursor in the first value
};

struct Function
{
    int option;
    const char *name;
    int form = EmptyString;
    /// Listed only with, or only without, JSON attributes.
    enum { Always, WithJson, WithoutJson } json = Always;
};

using enum XQueryAccordionItem::Option;

constexpr Function kGeometryFunctions[] = {
    {QueryFunctions, "get-x-coord", NoArguments},
    {QueryFunctions, "get-y-coord", NoArguments},
    {QueryFunctions, "get-z-coord", NoArguments},
    {QueryFunctions, "get-start-x", NoArguments},
    {QueryFunctions, "get-start-y", NoArguments},
    {QueryFunctions, "get-start-z", NoArguments},
    {QueryFunctions, "get-end-x", NoArguments},
    {QueryFunctions, "get-end-y", NoArguments},
    {QueryFunctions, "get-end-z", NoArguments},
    {QueryFunctions, "get-name", NoArguments},
    {QueryFunctions, "get-dimension", NoArguments},
    {QueryFunctions, "get-arc-data"},
    {QueryFunctions, "get-text-data"},
    {QueryFunctions, "get-ellipse-data"},
    {QueryFunctions, "get-trait"},
    {QueryFunctions, "get-points", NoArguments},
    {ProcessFunctions, "process-geometry", Configuration},
    {ProcessFunctions, "process-parts", Configuration},
    {ProcessFunctions, "process-points"},
    {ProcessFunctions, "process-boundary", BoundaryOptions},
};

constexpr Function kFeatureFunctions[] = {
    {QueryFunctions, "get-attribute"},
    {QueryFunctions, "get-list-attribute"},
    {QueryFunctions, "get-json-attribute", EmptyString, Function::WithJson},
    {QueryFunctions, "get-json-list-attribute", EmptyString, Function::WithJson},
    {QueryFunctions, "get-xml-attribute", EmptyString, Function::WithoutJson},
    {QueryFunctions, "get-xml-list-attribute", EmptyString, Function::WithoutJson},
    {QueryFunctions, "has-attribute"},
    {QueryFunctions, "has-all-attributes"},
    {QueryFunctions, "has-any-attributes"},
    {QueryFunctions, "parameter-value"},
    {ProcessFunctions, "process-features"},
    {ProcessFunctions, "process-template"},
    {UpdateFunctions, "set-attribute"},
    {UpdateFunctions, "set-list-attribute"},
    {UpdateFunctions, "append-attribute"},
    {UpdateFunctions, "append-list-attribute"},
};

struct Arguments
{
    const char *text;
    /// Characters between the cursor and the end of the call.
    int cursorFromEnd;
};

Arguments argumentsOf(int form)
{
    switch (form) {
    case NoArguments:
        return {"()", 0};
    case Configuration:
        return {"(<conf/>)", 0};
    case BoundaryOptions:
        return {R"((<conf line="" arc="" path=""/>))", 19};
    default:
        return {R"((""))", 2};
    }
}

} // namespace

XQueryAccordionItem::XQueryAccordionItem(int options, QWidget *parent)
    : QVUXListViewAccordionItem("xQuery", parent)
    , wrapInBraces_(!(options & NoBraces))
{
    if (options & GeometryFunctions) {
        setTitle(tr("XQuery Geometry Functions"));
        addGeometryFunctions(options);
    } else {
        setTitle(tr("XQuery Functions"));
        addFeatureFunctions(options);
    }
}

void XQueryAccordionItem::addGeometryFunctions(int options)
{
    for (const Function &function : kGeometryFunctions) {
        if (options & function.option)
            addFunction("geom:", QLatin1String(function.name), function.form);
    }
}

void XQueryAccordionItem::addFeatureFunctions(int options)
{
    const bool json = options & JsonAttributes;
    for (const Function &function : kFeatureFunctions) {
        const bool suits =
            function.json == Function::Always || (function.json == Function::WithJson) == json;
        if ((options & function.option) && suits)
            addFunction("vux:", QLatin1String(function.name), function.form);
    }
}

void XQueryAccordionItem::addFunction(const QString &prefix, const QString &name, int form)
{
    const Arguments arguments = argumentsOf(form);
    const XQueryInsertion call = wrappedCall(prefix + name + QLatin1String(arguments.text),
                                             arguments.cursorFromEnd, wrapInBraces_);
    addItem({}, name, {call.text, call.cursor, 0});
}
