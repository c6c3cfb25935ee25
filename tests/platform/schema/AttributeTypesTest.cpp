/*
 * Checks attribute types from their text form to their use in a format, and then list attributes
 * and geometry names. A text is parsed into an AttributeType, which a format's data type manager
 * turns into a generic vux_ type or into one of the format's own types. Conversion between two
 * formats joins these steps. A step that finds no type returns an empty optional, so the tests can
 * tell a refusal from a wrong answer.
 */
#include "platform/formats/FormatProperties.h"
#include "platform/formats/FormatUtil.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/schema/QVUXSchema.h"
#include "platform/schema/VUXObjFormat.h"
#include "support/TestSupport.h"

namespace {

// The dash lets a refused conversion be compared in the same way as a type's text.
QString textOf(const std::optional<AttributeType> &type)
{
    return type ? type->getAsString() : QString("-");
}

TEST(AttributeType, TextsReadBackAsTheyWereWritten)
{
    for (const QString &text :
         QStringList{"date", "number(10,2)", "varchar(80),indexed", "domain(a:number(3,1):9)"})
        EXPECT_EQ(textOf(AttributeType::parse(text)), text);
    // The refused texts lack a name, lack the closing bracket or go on behind it.
    for (const QString &text : QStringList{"", "(3)", "char(3", "char(3)x"})
        EXPECT_FALSE(AttributeType::parse(text)) << text;

    // The comma and brackets inside the first argument are also the marks that divide arguments,
    // and the second argument is empty. Both survive when the same encoding is used for writing
    // and for reading.
    const AttributeType awkward("enum", {"a,b) (", ""});
    const auto qapt = AttributeType::Encoding::Qapt;
    EXPECT_EQ(AttributeType::parse(awkward.getAsString(qapt), qapt), awkward);
}

TEST(DataTypeMgr, CarriesArgumentsBetweenOwnAndGenericTypes)
{
    const VUXObjFormat shapefile(QVUXFormatProperties("SHAPEFILE"));
    const VUXDataTypeMgr &types = shapefile.getDataTypeMgr();
    // value() throws on a text that does not parse, so a mistyped sample fails the test at once.
    const auto type = [](const QString &text) { return AttributeType::parse(text).value(); };

    // The index setting travels with the type, and the precision and scale keep their order.
    EXPECT_EQ(textOf(types.makeGeneric(type("number(9,3),indexed"))), "vux_decimal(9,3),indexed");
    EXPECT_EQ(textOf(types.makeFormatSpecific(type("vux_varchar(12)"))), "char(12)");
    // vux_buffer has no width to hand on, so the format's type gets 254, whereas vux_varchar(12)
    // keeps its 12.
    EXPECT_EQ(textOf(types.makeFormatSpecific(type("vux_buffer"))), "char(254)");
    // A type of the format is still refused when its width is missing, just like a type the format
    // does not know.
    EXPECT_EQ(textOf(types.createAttributeTypeFromString("char")), "-");
    EXPECT_EQ(textOf(types.createAttributeTypeFromString("bytea")), "-");
}

TEST(DataTypeMgr, EveryFormatHasATypeForEveryGenericOne)
{
    // Types that need arguments are listed with sample values, because the format's type is filled
    // from them. A format that has no counterpart for one of these entries fails with its name and
    // the entry.
    const QStringList generic{"vux_buffer",   "vux_varchar(3)",   "vux_char(3)", "vux_boolean",
                              "vux_int16",    "vux_int32",        "vux_int64",   "vux_real32",
                              "vux_real64",   "vux_decimal(5,2)", "vux_date",    "vux_time",
                              "vux_datetime", "vux_binary"};
    for (const QString &name : ui::param::model::FormatUtil::instance()->formatNames()) {
        const VUXObjFormat format(QVUXFormatProperties(name));
        for (const QString &text : generic)
            EXPECT_TRUE(format.getDataTypeMgr().makeFormatSpecific(*AttributeType::parse(text)))
                << name << ' ' << text;
    }
}

TEST(DataTypeMgr, ConvertsBetweenWritersThroughTheGenericTypes)
{
    const auto shapefile = VUXObjFormat::create("SHAPEFILE", FormatDirection::Writer);
    const auto postgis = VUXObjFormat::create("POSTGIS", FormatDirection::Writer);
    const auto geojson = VUXObjFormat::create("GEOJSON", FormatDirection::Writer);
    // This is a reference, so the writer it was taken from has to stay alive while convert is in
    // use.
    const VUXDataTypeMgr &from = postgis->getDataTypeMgr();
    const auto convert = [&](const QString &text, const VUXFormat &to) {
        return textOf(from.convert(*AttributeType::parse(text), to.getDataTypeMgr()));
    };
    EXPECT_EQ(convert("varchar(30)", *shapefile), "char(30)");
    // The index name is passed on as it stands: btree stays btree, although the shapefile sample
    // above uses "indexed".
    EXPECT_EQ(convert("numeric(8,2),btree", *shapefile), "number(8,2),btree");
    EXPECT_EQ(convert("int4", *geojson), "integer");
    EXPECT_EQ(convert("bytea", *shapefile), "char(254)");
    // A source type that has no counterpart gives no type instead of falling back to text.
    EXPECT_EQ(convert("polygon", *shapefile), "-");

    // The suggested type and the one meant to take any value differ: 80 characters against 254.
    EXPECT_EQ(shapefile->defaultAttributeType(), "char(80)");
    EXPECT_EQ(textOf(shapefile->getDataTypeMgr().createAnyAttributeType()), "char(254)");
    EXPECT_EQ(postgis->attributeIndexTypes(), (QStringList{"btree", "hash"}));
    for (const QString &name : ui::param::model::FormatUtil::instance()->formatNames()) {
        const auto writer = VUXObjFormat::create(name, FormatDirection::Writer);
        // The default type is checked for formats that can be written, but a writer object is
        // created for each format before that is known.
        if (QVUXFormatMetafile::instance(name).supports(FormatDirection::Writer))
            EXPECT_TRUE(writer->getDataTypeMgr().createAttributeTypeFromString(
                writer->defaultAttributeType()))
                << name;
    }
}

TEST(AttributeTypeTemplate, MatchesTextsAndOffersItselfByContext)
{
    // The word in the brackets is a placeholder that ties the two sides together: the width read
    // from char(12) is the width of vux_varchar.
    const AttributeTypeTemplate width(*AttributeType::parse("char(width)"),
                                      *AttributeType::parse("vux_varchar(width)"));
    const AttributeTypeTemplate fixed(*AttributeType::parse("number(18,0)"),
                                      *AttributeType::parse("vux_int64"));
    EXPECT_TRUE(width.attrStringMatches("char(12)", false));
    EXPECT_FALSE(width.attrStringMatches("char", false));
    // With the second parameter true, a text without its arguments also matches.
    EXPECT_TRUE(width.attrStringMatches("char", true));
    EXPECT_TRUE(fixed.attrStringMatches("number(18,0)", false));
    // A literal number in a template is part of the type, so it has to match exactly and is not
    // offered as an argument.
    EXPECT_FALSE(fixed.attrStringMatches("number(9,0)", false));
    EXPECT_TRUE(width.argument(0));
    EXPECT_FALSE(fixed.argument(0));

    const auto codes = AttributeTypeArgument::fromLine("codes coded_domain");
    const AttributeTypeTemplate domain(*AttributeType::parse("coded(codes)"),
                                       *AttributeType::parse("vux_buffer"), {*codes});
    // A type whose argument is itself a coded domain is offered for a table column but not inside
    // a coded domain, so such domains cannot be nested.
    EXPECT_TRUE(domain.isAvailable(AttributeTypeEditContext::Table));
    EXPECT_FALSE(domain.isAvailable(AttributeTypeEditContext::CodedDomain));
    EXPECT_TRUE(width.isAvailable(AttributeTypeEditContext::CodedDomain));
    // A range needs a type with an order of numbers, so the text type is left out and the numeric
    // one is offered.
    EXPECT_FALSE(width.isAvailable(AttributeTypeEditContext::RangeDomain));
    EXPECT_TRUE(fixed.isAvailable(AttributeTypeEditContext::RangeDomain));
}

TEST(AttributeTypeArgument, ValidatesAndAdjustsByKind)
{
    // A line holds the name, the kind, an optional range and then settings written as key=value.
    const auto width = AttributeTypeArgument::fromLine("width int 1..254 default=80 number=1");
    ASSERT_TRUE(width);
    EXPECT_EQ(width->number(), 1);
    EXPECT_TRUE(width->isInline());
    EXPECT_TRUE(width->validate("254", "a"));
    EXPECT_FALSE(width->validate("255", "a"));
    // An empty value is refused even though a default exists, because validate does not fill it
    // in.
    EXPECT_FALSE(width->validate("", "a"));
    // A number outside the range moves to the nearest bound, while a text that is no number falls
    // back to the default.
    EXPECT_EQ(width->adjust("400"), "254");
    EXPECT_EQ(width->adjust("x"), "80");

    const auto range = AttributeTypeArgument::fromLine("limits range_domain");
    EXPECT_FALSE(range->isInline());
    // A range domain is written either as name, type, lower and upper bound, or as a name alone.
    // Three parts are refused.
    EXPECT_TRUE(range->validate("d:integer:0:9", "a"));
    EXPECT_TRUE(range->validate("d", "a"));
    EXPECT_FALSE(range->validate("d:integer:0", "a"));
    EXPECT_EQ(AttributeTypeArgument("bits", AttributeTypeArgument::Kind::BinIntWidth).adjust(""),
              "2");

    // These lack a kind, name an unknown kind, reverse the range or use an unknown key.
    for (const QString &line : QStringList{"w", "w colour", "w int 9..1", "w int size=3"})
        EXPECT_FALSE(AttributeTypeArgument::fromLine(line)) << line;
}

TEST(VUXSchema, ListsOnlyTheElementsOfTheListAsked)
{
    // The list alternates between an attribute's name and its type.
    QVUXSchema schema({"b{0}", "string", "b{9}", "string", "a{1}", "string", "a{4}.x", "string",
                       "ab{7}", "string"},
                      nullptr);
    // The count is the highest index plus one, not the number of attributes present: a{1} and
    // a{4}.x give 5. Elements with a suffix count too, and ab{7} adds to neither a{} nor b{}.
    EXPECT_EQ(listElementCount(&schema, "a{}"), 5);
    EXPECT_EQ(listElementCount(&schema, "b{}"), 10);
    EXPECT_EQ(listElementCount(&schema, "c{}"), 0);
    EXPECT_EQ(listElementCount(&schema, "b"), 0);

    FeatureTypeFormatAttrInfo info;
    // A size of 3 means the indexes 0 to 2. a{1} exists already, so 0 and 2 are added, and a{4}.x
    // lies beyond the end and is removed.
    schema.expandListAttribute("a{}", "string", 3, &info);
    EXPECT_EQ(info.attrsToRemove, QStringList{"a{4}.x"});
    EXPECT_EQ(info.attrsToAdd, (QList<FeatureTypeAttrToAddInfo>{{"a{0}", "string", "", true},
                                                                {"a{2}", "string", "", true}}));
    // A name without braces is no list, so the two additions from the call before remain the whole
    // result.
    schema.expandListAttribute("plain", "string", 3, &info);
    EXPECT_EQ(info.attrsToAdd.size(), 2);
}

} // namespace

TEST(GeomTypeMgr, NamesTheFormatsGeometryThatHoldsTheData)
{
    // Shapefile uses one name for single and multiple polygons, but a separate one for multipoint.
    // An empty expected name means that the format has no geometry for the data, which includes an
    // empty generic name.
    const struct
    {
        QString format, generic, expected;
    } cases[] = {
        {"SHAPEFILE", "vux_polygon", "shapefile_polygon"},
        {"SHAPEFILE", "vux_multipolygon", "shapefile_polygon"},
        {"SHAPEFILE", "vux_multiline", "shapefile_arc"},
        {"SHAPEFILE", "vux_multipoint", "shapefile_multipoint"},
        {"SHAPEFILE", "vux_no_geom", "shapefile_null"},
        {"SHAPEFILE", "vux_collection", ""},
        {"SHAPEFILE", "", ""},
        {"GEOPACKAGE", "vux_multipolygon", "geopackage_multipolygon"},
        {"GEOPACKAGE", "vux_point", "geopackage_point"},
        {"GEOPACKAGE", "vux_collection", "geopackage_geometrycollection"},
        {"MVT", "vux_no_geom", ""},
    };
    for (const auto &[format, generic, expected] : cases) {
        const VUXObjFormat writer(QVUXFormatProperties(format));
        // The manager is a pointer that the next check dereferences, so a format without one must
        // end the test here.
        ASSERT_TRUE(writer.getGeometryTypeMgr()) << format;
        EXPECT_EQ(writer.getGeometryTypeMgr()->formatNameHolding(generic), expected)
            << format << " " << generic;
    }
}
