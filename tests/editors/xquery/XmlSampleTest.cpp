/*
 * Feeds XsdSampler small schemas and checks the sample text, the outcome and the failure message
 * that come back. sampleOf writes a schema to a scratch file and starts from there; tests of
 * network schemas call generate directly and may pass a fetch callback that answers from memory.
 * Where the root is open the outcome is NeedsPath with a list of elements, and a stop callback
 * that returns true gives Cancelled. The later tests hold the sampler to its limits with entities,
 * devices, endless repeats, recursion and local files named by a remote schema.
 */
#include "editors/xquery/XsdSampler.h"
#include "support/TestSupport.h"

#include <QDir>

#include <sys/stat.h>

using namespace vuxtest;

namespace {

// Covers required and optional parts, a repeated item, a choice, an enumeration and simple content
// with an attribute. The documentation holds a double hyphen, which XML forbids inside a comment;
// the expected sample carries none of that text.
constexpr char kOrders[] = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:o="urn:orders"
           targetNamespace="urn:orders" elementFormDefault="qualified">
  <xs:element name="order">
    <xs:annotation><xs:documentation>One order -- as placed</xs:documentation></xs:annotation>
    <xs:complexType>
      <xs:sequence>
        <xs:element name="customer" type="xs:string"/>
        <xs:element name="note" type="xs:string" minOccurs="0"/>
        <xs:element name="item" type="o:Item" maxOccurs="unbounded"/>
        <xs:choice>
          <xs:element name="pickup" type="xs:boolean"/>
          <xs:element name="address" type="xs:string"/>
        </xs:choice>
      </xs:sequence>
      <xs:attribute name="id" type="xs:positiveInteger" use="required"/>
      <xs:attribute name="currency" type="o:Currency"/>
    </xs:complexType>
  </xs:element>
  <xs:complexType name="Item">
    <xs:simpleContent>
      <xs:extension base="xs:decimal">
        <xs:attribute name="sku" type="xs:string" use="required"/>
      </xs:extension>
    </xs:simpleContent>
  </xs:complexType>
  <xs:simpleType name="Currency">
    <xs:restriction base="xs:string">
      <xs:enumeration value="EUR"/>
      <xs:enumeration value="USD"/>
    </xs:restriction>
  </xs:simpleType>
</xs:schema>
)";

constexpr char kShapes[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
           xmlns:s="urn:shapes" targetNamespace="urn:shapes" elementFormDefault="qualified">
  <xs:element name="shape" abstract="true"/>
  <xs:element name="circle" substitutionGroup="s:shape" type="xs:double"/>
  <xs:element name="square" substitutionGroup="s:shape" type="xs:double"/>
  <xs:element name="drawing">
    <xs:complexType>
      <xs:sequence><xs:element ref="s:shape" maxOccurs="unbounded"/></xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

XmlSample sampleOf(const QString &schema, XmlSampleOptions options = {},
                   const XsdSampler::Stop &stop = {})
{
    options.schemaLocation = writeFile("schema.xsd", schema.toUtf8());
    return XsdSampler::generate(options, {}, stop);
}

/// Sequences of ten inside sequences of ten, thirty deep, around nothing: ten to the thirtieth
/// visits, and not one element written.
QString endlessRepeats()
{
    // minOccurs is 10 as well as maxOccurs, so no repetition can be left out; with no element
    // inside, the output does not grow and its size cannot serve as the limit.
    const QString open = R"(<xs:sequence minOccurs="10" maxOccurs="10">)";
    return R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="a">)"
           "<xs:complexType>"
           + open.repeated(30) + QString("</xs:sequence>").repeated(30)
           + "</xs:complexType></xs:element></xs:schema>";
}

} // namespace

TEST(XmlSample, FollowsTheSchemaAndTheOptions)
{
    // With the defaults, xs:positiveInteger gives 1, the currency its first enumeration value, and
    // the unbounded item is written once. Comments mark what the schema left free: the optional
    // note, the repeated item and the first of two choices.
    EXPECT_EQ(sampleOf(kOrders).text, R"(<o:order xmlns:o="urn:orders" id="1" currency="EUR">
  <o:customer>string</o:customer>
  <!-- Optional -->
  <o:note>string</o:note>
  <!-- 1 or more repetitions -->
  <o:item sku="string">0.0</o:item>
  <!-- The first of 2 choices -->
  <o:pickup>true</o:pickup>
</o:order>)");

    // Without optional parts the note and the currency go, while the required id stays. Exclusion
    // is stronger than the schema: customer and sku are dropped although both are required.
    // Members::All writes pickup and address side by side.
    XmlSampleOptions terse;
    terse.optionalAttributes = false;
    terse.optionalElements = false;
    terse.comments = false;
    terse.choices = XmlSampleOptions::Members::All;
    terse.namesToExclude = QStringList{"customer", "sku"};
    EXPECT_EQ(sampleOf(kOrders, terse).text, R"(<o:order xmlns:o="urn:orders" id="1">
  <o:item>0.0</o:item>
  <o:pickup>true</o:pickup>
  <o:address>string</o:address>
</o:order>)");
}

TEST(XmlSample, LeadingCommentsAreRemoved)
{
    // Comments go only while they lead the text, so one behind an XML declaration or inside the
    // root stays. Blanks around the text are trimmed, even before a comment that is never closed
    // and is therefore kept.
    const struct
    {
        QString text;
        QString stripped;
    } cases[] = {
        {"<!-- a -->\n<!-- b -->\n  <root/>\n", "<root/>"},
        {"<?xml version=\"1.0\"?><!-- a --><root/>", "<?xml version=\"1.0\"?><!-- a --><root/>"},
        {"  <!-- never closed <root/>", "<!-- never closed <root/>"},
        {"<root><!-- inside --></root>", "<root><!-- inside --></root>"},
    };
    for (const auto &each : cases)
        EXPECT_EQ(XsdSampler::stripLeadingComments(each.text), each.stripped) << each.text;
}

TEST(XmlSample, AskForAnElementWhereTheSchemaLeavesItOpen)
{
    // All four top level elements are offered, the abstract one included; the paths are the names
    // with a slash in front.
    const XmlSample open = sampleOf(kShapes);
    EXPECT_EQ(open.outcome, XmlSample::Outcome::NeedsPath);
    EXPECT_EQ(open.errorCode, "multiple_top_level_elements");
    EXPECT_EQ(open.elementNames, (QStringList{"shape", "circle", "square", "drawing"}));
    EXPECT_EQ(open.elementPaths, (QStringList{"/shape", "/circle", "/square", "/drawing"}));

    const XmlSample abstract = sampleOf(kShapes, {.pathToElement = "/shape"});
    EXPECT_EQ(abstract.outcome, XmlSample::Outcome::NeedsPath);
    EXPECT_EQ(abstract.errorCode, "abstract_path_result");
    EXPECT_EQ(abstract.elementNames, (QStringList{"circle", "square"}));
    EXPECT_EQ(abstract.elementPaths, (QStringList{"/circle", "/square"}));

    // A prefix in a path step is optional. drawing refers to shape, yet the step square is found
    // through the substitution group, and the sample starts at that element with its own namespace
    // declaration.
    EXPECT_EQ(sampleOf(kShapes, {.pathToElement = "/s:drawing/square"}).text,
              R"(<s:square xmlns:s="urn:shapes">0.0</s:square>)");
    EXPECT_EQ(sampleOf(kShapes, {.pathToElement = "/nothing"}).outcome, XmlSample::Outcome::Failed);
}

TEST(XmlSample, SubstitutionGroupsGiveTheirMembersAsAsked)
{
    using Members = XmlSampleOptions::Members;
    // The reference in drawing is required, yet None leaves the element empty rather than writing
    // the abstract shape. The path below has no leading slash and is accepted all the same.
    const struct
    {
        Members members;
        QString sample;
    } cases[] = {
        {Members::First, "<s:drawing xmlns:s=\"urn:shapes\">\n  <s:circle>0.0</s:circle>\n"
                         "</s:drawing>"},
        {Members::All, "<s:drawing xmlns:s=\"urn:shapes\">\n  <s:circle>0.0</s:circle>\n"
                       "  <s:square>0.0</s:square>\n</s:drawing>"},
        {Members::None, "<s:drawing xmlns:s=\"urn:shapes\"/>"},
    };
    for (const auto &each : cases) {
        const XmlSample sample = sampleOf(
            kShapes,
            {.pathToElement = "drawing", .substitutions = each.members, .comments = false});
        EXPECT_EQ(sample.text, each.sample);
    }
}

TEST(XmlSample, ReadsLocalIncludesAndNothingFromOutside)
{
    // This part has no target namespace; an include puts its type into the including one, so
    // p:Part finds it.
    writeFile("parts/part.xsd", R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:complexType name="Part"><xs:attribute name="code" type="xs:int" use="required"/></xs:complexType>
</xs:schema>)");
    // No fetch is given, so nothing comes from the network. The import that cannot be had is
    // passed over and the sample is still made, while a main schema in the same position, as in
    // the last check, is a failure.
    const XmlSample sample = sampleOf(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns:p="urn:parts" targetNamespace="urn:parts">
  <xs:include schemaLocation="parts/part.xsd"/>
  <xs:import namespace="urn:far" schemaLocation="http://127.0.0.1:9/far.xsd"/>
  <xs:element name="part" type="p:Part"/>
</xs:schema>)");
    EXPECT_EQ(sample.text, R"(<p:part xmlns:p="urn:parts" code="0"/>)");

    EXPECT_EQ(XsdSampler::generate({.schemaLocation = "http://127.0.0.1:9/far.xsd"}).outcome,
              XmlSample::Outcome::Failed);
}

TEST(XmlSample, EntitiesAreNotResolvedFromFilesNorExpandedWithoutEnd)
{
    const QString secret = writeFile("secret.txt", "SECRET");
    const XmlSample external =
        sampleOf("<!DOCTYPE xs:schema [<!ENTITY secret SYSTEM \"file://" + secret
                 + "\">]>\n"
                   R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="a" type="xs:string" default="&secret;"/>
</xs:schema>)");
    EXPECT_EQ(external.outcome, XmlSample::Outcome::Failed);
    EXPECT_FALSE(external.text.contains("SECRET")) << external.text;

    // Each entity holds ten of the one before: l1 is ten times lol, and l9 is ten to the ninth
    // times, about three thousand million characters if it were expanded.
    QString laughs = "<!DOCTYPE xs:schema [<!ENTITY l0 \"lol\">";
    for (int level = 1; level < 10; ++level)
        laughs += QString("<!ENTITY l%1 \"%2\">")
                      .arg(level)
                      .arg(QString("&l%1;").arg(level - 1).repeated(10));
    laughs += "]>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
              "<xs:element name=\"a\" type=\"xs:string\" default=\"&l9;\"/></xs:schema>";
    const XmlSample expanded = sampleOf(laughs);
    EXPECT_EQ(expanded.outcome, XmlSample::Outcome::Failed);
}

TEST(XmlSample, AnIncludeOfADeviceAPipeOrAFolderFailsAtOnce)
{
    // A plain open of a pipe that no one writes to would block, and reading /dev/zero would never
    // end, so the kind of the path has to be known before it is read.
    const QString fifo = scratchPath("pipe.xsd");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = scratchPath("folder.xsd");
    QDir().mkpath(folder);
    // A folder is not endless but gets the same refusal. Unlike the unreachable import in the test
    // of local includes, such an include fails the whole sample.
    for (const QString &included : {QString("/dev/zero"), QString("/dev/urandom"), fifo, folder}) {
        const XmlSample sample = sampleOf(
            R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:include schemaLocation=")"
            + included + R"("/>
  <xs:element name="a" type="xs:string"/>
</xs:schema>)");
        EXPECT_EQ(sample.outcome, XmlSample::Outcome::Failed) << included.toStdString();
        EXPECT_TRUE(sample.failure.contains("not a file but a folder, a device or a pipe"))
            << sample.failure.toStdString();
    }
    EXPECT_EQ(XsdSampler::generate({.schemaLocation = "/dev/zero"}).outcome,
              XmlSample::Outcome::Failed);
}

TEST(XmlSample, PartsRepeatedWithoutEndFailAtTheBoundOfSteps)
{
    // With no element written, the limit has to come from the steps taken, and it must hold with
    // and without comments.
    for (const bool comments : {false, true}) {
        const XmlSample sample = sampleOf(endlessRepeats(), {.comments = comments});
        EXPECT_EQ(sample.outcome, XmlSample::Outcome::Failed) << comments;
        EXPECT_TRUE(sample.failure.contains("repeats parts within repeated parts"))
            << sample.failure.toStdString();
    }
}

TEST(XmlSample, TheWritingEndsAtTheStepWhenItIsAskedToStop)
{
    int asked = 0;
    // True at the thousandth call and false again after it, so the count of exactly 1000 shows
    // that the sampler stops at the first true and does not ask again.
    const auto stopAtTheThousandth = [&asked] { return ++asked == 1000; };
    const XmlSample sample = sampleOf(endlessRepeats(), {}, stopAtTheThousandth);
    EXPECT_EQ(sample.outcome, XmlSample::Outcome::Cancelled);
    EXPECT_EQ(asked, 1000);
}

TEST(XmlSample, NoFurtherSchemaIsReadOnceItIsAskedToStop)
{
    QStringList fetched;
    const auto fetch = [&fetched](const QUrl &url, QString &) -> std::optional<QByteArray> {
        fetched.append(url.fileName());
        return QByteArray(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
            <xs:include schemaLocation="b.xsd"/><xs:include schemaLocation="c.xsd"/>
            <xs:element name="a" type="xs:string"/></xs:schema>)");
    };
    int asked = 0;
    // The first question is answered false, which lets a.xsd through; from the second on the
    // answer is true, so the includes found in it are not fetched, although the callback would
    // have served them.
    const XmlSample sample =
        XsdSampler::generate({.schemaLocation = "http://schemas.example/a.xsd"}, fetch,
                             [&asked] { return ++asked > 1; });
    EXPECT_EQ(sample.outcome, XmlSample::Outcome::Cancelled);
    EXPECT_EQ(fetched, QStringList{"a.xsd"});
}

TEST(XmlSample, ATypeThatHoldsItselfEnds)
{
    // Each node may hold another of the same type, without end. The sampler breaks this off with a
    // remark in the text, and the outcome is still Generated, not Failed.
    const XmlSample sample = sampleOf(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="node" type="Node"/>
  <xs:complexType name="Node">
    <xs:sequence><xs:element name="node" type="Node" minOccurs="0"/></xs:sequence>
  </xs:complexType>
</xs:schema>)");
    EXPECT_EQ(sample.outcome, XmlSample::Outcome::Generated);
    EXPECT_TRUE(sample.text.contains("node holds itself")) << sample.text;
}

TEST(XmlSample, SchemasOnTheNetworkComeThroughTheFetchAndNameNoLocalFile)
{
    // A real file, so that an include that did reach it would give the other element its leak
    // attribute.
    const QString local = writeFile("local.xsd", R"(<xs:schema
        xmlns:xs="http://www.w3.org/2001/XMLSchema">
      <xs:complexType name="Secret"><xs:attribute name="leak" type="xs:int" use="required"/>
      </xs:complexType></xs:schema>)");
    // road.xsd includes one schema by a relative address, which resolves to /parts/lane.xsd, and
    // one by a file address. The local file is not read for a schema from the network: Secret
    // stays unknown, and the element of that type is written as if it were a string.
    const QHash<QString, QByteArray> web{
        {"http://schemas.example/main/road.xsd", R"(<xs:schema
            xmlns:xs="http://www.w3.org/2001/XMLSchema">
          <xs:include schemaLocation="../parts/lane.xsd"/>
          <xs:include schemaLocation=")" + QUrl::fromLocalFile(local).toEncoded()
                                                     + R"("/>
          <xs:element name="road"><xs:complexType><xs:sequence>
            <xs:element name="lane" type="Lane"/><xs:element name="other" type="Secret"/>
          </xs:sequence></xs:complexType></xs:element></xs:schema>)"},
        {"http://schemas.example/parts/lane.xsd", R"(<xs:schema
            xmlns:xs="http://www.w3.org/2001/XMLSchema">
          <xs:complexType name="Lane"><xs:attribute name="width" type="xs:double" use="required"/>
          </xs:complexType></xs:schema>)"},
    };
    QStringList fetched;
    // Records each address asked for, known or not; the text put into error comes back as the
    // failure of the sample.
    const auto fetch = [&](const QUrl &url, QString &error) -> std::optional<QByteArray> {
        fetched.append(url.toString());
        if (!web.contains(url.toString())) {
            error = "not found";
            return std::nullopt;
        }
        return web.value(url.toString());
    };

    const XmlSample sample = XsdSampler::generate(
        {.schemaLocation = "http://schemas.example/main/road.xsd", .comments = false}, fetch);
    EXPECT_EQ(sample.text, "<road>\n  <lane width=\"0.0\"/>\n  <other>string</other>\n</road>");
    EXPECT_EQ(fetched, (QStringList{"http://schemas.example/main/road.xsd",
                                    "http://schemas.example/parts/lane.xsd"}));

    const XmlSample missing =
        XsdSampler::generate({.schemaLocation = "https://schemas.example/none.xsd"}, fetch);
    EXPECT_EQ(missing.outcome, XmlSample::Outcome::Failed);
    EXPECT_EQ(missing.failure, "not found");
    EXPECT_EQ(
        XsdSampler::generate({.schemaLocation = "ftp://schemas.example/a.xsd"}, fetch).outcome,
        XmlSample::Outcome::Failed);
}
