/*
 * Maps the kind of an argument to the object that edits it, then forwards each call to that
 * object. The choice is made once, in the constructor, and the handler owns the result. Nothing
 * refers to the argument afterwards, since the one detail kept from it, its number, is copied.
 */
#include "featuretypes/arguments/ArgumentHandler.h"

#include "featuretypes/arguments/ArgumentDomains.h"
#include "featuretypes/arguments/ArgumentExcelColProps.h"
#include "featuretypes/arguments/ArgumentStrings.h"
#include "platform/schema/AttributeTypeArgument.h"

namespace ftprops {

namespace {

std::unique_ptr<Argument> editorFor(const AttributeTypeArgument &argument)
{
    using Kind = AttributeTypeArgument::Kind;
    // There is no default label, so compilers that check enum switches can warn when a new kind
    // has no case here.
    switch (argument.kind()) {
    case Kind::StringSet:
        return std::make_unique<ArgumentStringSet>();
    case Kind::StringList:
        return std::make_unique<ArgumentStringList>();
    case Kind::StringMap:
        return std::make_unique<ArgumentStringMap>();
    case Kind::BinIntWidth:
        return std::make_unique<ArgumentBinIntWidth>();
    case Kind::RangeDomain:
        return std::make_unique<ArgumentRangeDomain>();
    case Kind::CodedDomain:
        return std::make_unique<ArgumentCodedDomain>();
    case Kind::IntWidth:
        return std::make_unique<ArgumentIntWidth>();
    case Kind::ExcelColProperties:
        return std::make_unique<ArgumentExcelColProps>();
    // Leaves the switch for the plain number editor, which also serves a value outside the enum.
    // The number decides the starting value: 10 for 1, else 20.
    case Kind::Int:
        break;
    }
    return std::make_unique<ArgumentInt>(argument.number());
}

} // namespace

ArgumentHandler::ArgumentHandler(const AttributeTypeArgument &argument)
    : editor_(editorFor(argument))
{}

ArgumentHandler::~ArgumentHandler() = default;

QString ArgumentHandler::edit(const QString &text, const VUXFormat *format, VUXSchema *schema,
                              QWidget *parent)
{
    return editor_->edit(text, format, schema, parent);
}

QWidget *ArgumentHandler::createEditor(QWidget *parent) const
{
    return editor_->createEditor(parent);
}

void ArgumentHandler::setEditorData(QWidget *editor, const QString &text) const
{
    editor_->setEditorData(editor, text);
}

} // namespace ftprops
