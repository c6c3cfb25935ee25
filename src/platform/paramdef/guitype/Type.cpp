#include "platform/paramdef/guitype/Type.h"

#include "platform/paramdef/guitype/GuiLine.h"
#include "platform/paramdef/keywords/Keywords.h"

namespace ui::param::def::guitype {

namespace {

struct Spelling
{
    QString keyword;
    Keyword::Traits traits; ///< Those of the suffixes and those of the keyword.
};

bool chopSuffix(QString &text, QLatin1String suffix)
{
    const bool found = text.endsWith(suffix);
    if (found)
        text.chop(suffix.size());
    return found;
}

Spelling readSpelling(const QString &type)
{
    Spelling spelling{type, {}};
    const QLatin1String encodedSuffix("_ENCODED");
    bool encoded = chopSuffix(spelling.keyword, encodedSuffix);
    if (chopSuffix(spelling.keyword, QLatin1String("_OR_ATTR"))) {
        spelling.traits |= Keyword::Trait::AcceptsAttributes;
        encoded = encoded || chopSuffix(spelling.keyword, encodedSuffix);
    }
    spelling.traits.setFlag(Keyword::Trait::Encoded, encoded);
    if (const Keyword *keyword = findKeyword(spelling.keyword))
        spelling.traits |= keyword->traits;
    return spelling;
}

} // namespace

Type::Type(QString type, Flags flags, QString name, QString config, QString description)
    : type_(std::move(type))
    , flags_(flags)
    , name_(std::move(name))
    , config_(std::move(config))
    , description_(std::move(description))
{}

QString Type::keyword() const
{
    return readSpelling(type_).keyword;
}

bool Type::isKnown() const
{
    return findKeyword(keyword()) != nullptr;
}

bool Type::acceptsAttributes() const
{
    return readSpelling(type_).traits.testFlag(Keyword::Trait::AcceptsAttributes);
}

bool Type::hasEncodedValueParts() const
{
    const Keyword *row = findKeyword(keyword());
    return row
           && (std::holds_alternative<ListboxSettings>(row->settings)
               || std::holds_alternative<TableSettings>(row->settings));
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
