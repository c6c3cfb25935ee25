/*
 * Answers questions about a type keyword by reading its spelling anew on each call, so setType
 * leaves nothing stale. Writing the line is left to writeGuiLine.
 */
#include "platform/paramdef/guitype/Type.h"

#include "platform/paramdef/guitype/GuiLine.h"
#include "platform/paramdef/keywords/Keywords.h"

namespace ui::param::def::guitype {

Type::Type(QString type, Flags flags, QString name, QString config, QString description)
    : type_(std::move(type))
    , flags_(flags)
    , name_(std::move(name))
    , config_(std::move(config))
    , description_(std::move(description))
{}

QString Type::keyword() const
{
    // The result comes without suffixes, whereas type_ keeps them.
    return readSpelling(type_).keyword;
}

bool Type::isKnown() const
{
    return readSpelling(type_).row != nullptr;
}

bool Type::acceptsAttributes() const
{
    return readSpelling(type_).traits.testFlag(Keyword::Trait::AcceptsAttributes);
}

bool Type::hasEncodedValueParts() const
{
    // An unknown type has no row and counts as no list. The row's settings decide, not the suffix:
    // listboxes and tables hold several values.
    const Keyword *row = readSpelling(type_).row;
    return row
           && (holdsSettings<ListboxSettings>(row->settings)
               || holdsSettings<TableSettings>(row->settings));
}

bool Type::isEncodedType(const QString &type)
{
    return readSpelling(type).traits.testFlag(Keyword::Trait::Encoded);
}

QString Type::toGuiLine() const
{
    return writeGuiLine(*this);
}

} // namespace ui::param::def::guitype
