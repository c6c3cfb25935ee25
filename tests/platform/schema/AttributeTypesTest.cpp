#include "platform/formats/FormatProperties.h"
#include "platform/formats/FormatUtil.h"
#include "platform/schema/VUXObjFormat.h"
#include "support/TestSupport.h"

namespace {

QString textOf(const std::optional<AttributeType> &type)
{
    return type ? type->getAsString() : QString("-");
}

TEST(AttributeType, TextsReadBackAsTheyWereWritten)
{
    for (const QString &text :
         QStringList{"date", "number(10,2)", "varchar(80),indexed", "domain(a:number(3,1):9)"})
        EXPECT_EQ(textOf(AttributeType::parse(text)), text);
    for (const QString &text : QStringList{"", "(3)", "char(3", "char(3)x"})
        EXPECT_FALSE(AttributeType::parse(text)) << text;

    const AttributeType awkward("enum", {"a,b) (", ""});
    const auto qapt = AttributeType::Encoding::Qapt;
    EXPECT_EQ(AttributeType::parse(awkward.getAsString(qapt), qapt), awkward);
}

TEST(DataTypeMgr, CarriesArgumentsBetweenOwnAndGenericTypes)
{
    const VUXObjFormat shapefile(QVUXFormatProperties("SHAPEFILE"));
    const VUXDataTypeMgr &types = shapefile.getDataTypeMgr();
    const auto type = [](const QString &text) { return AttributeType::parse(text).value(); };

    EXPECT_EQ(textOf(types.makeGeneric(type("number(9,3),indexed"))), "vux_decimal(9,3),indexed");
    EXPECT_EQ(textOf(types.makeFormatSpecific(type("vux_varchar(12)"))), "char(12)");
    EXPECT_EQ(textOf(types.makeFormatSpecific(type("vux_buffer"))), "char(254)");
    EXPECT_EQ(textOf(types.createAttributeTypeFromString("char")), "-");
    EXPECT_EQ(textOf(types.createAttributeTypeFromString("bytea")), "-");
}

TEST(DataTypeMgr, EveryFormatHasATypeForEveryGenericOne)
{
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

} // namespace
