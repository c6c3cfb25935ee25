/*
 * Builds a sample XML document for one element of an XML schema. generate loads the schema,
 * settles which element is the root, and runs SampleWriter over it twice: the first run finds the
 * namespaces in use, the second writes the text that is kept. SampleWriter walks the schema tree
 * by recursion, from particles to elements to types and back to particles, and sends its output to
 * one QXmlStreamWriter. Limits on elements, steps and nesting, together with the caller's stop
 * function, bound the walk; the reason for an early end is kept in cut_, which generate turns into
 * a failure or a cancellation.
 */
#include "editors/xquery/XsdSampler.h"

#include "editors/xquery/XsdSchema.h"
#include "editors/xquery/XsdValues.h"

#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

using Members = XmlSampleOptions::Members;

// Bounds that keep a sample readable, and a schema that nests without end from running away.
constexpr int kMaxRepeats = 10;
// Counted over one run of a SampleWriter; element 20001 ends the run, and generate then reports a
// failure instead of a partial sample.
constexpr int kMaxElements = 20000;
// Parts that repeat inside parts that repeat may write nothing for ever; each visit counts.
constexpr int kMaxSteps = 200000;
// Bounds both the stack of entered types and groups and the recursion that collects attributes, so
// that definitions which refer back to themselves come to an end.
constexpr int kMaxTypeDepth = 64;
// Applies to the text of every comment in the sample, not just to documentation.
constexpr int kMaxDocumentationLength = 200;

// These codes tell the caller why a path is needed; they go out in errorCode with the outcome
// NeedsPath.
constexpr char kMultipleTopLevel[] = "multiple_top_level_elements";
constexpr char kAbstractPath[] = "abstract_path_result";

XmlSample failed(const QString &why)
{
    XmlSample sample;
    sample.failure = why;
    return sample;
}

/// A comment may hold no "--" and may not end in "-".
QString commentText(QString text)
{
    // Line breaks and runs of blanks become single spaces, so the length limit below counts the
    // text as it will be shown.
    text = text.simplified();
    if (text.size() > kMaxDocumentationLength)
        text = text.left(kMaxDocumentationLength) + "...";
    // One replacement is not enough for an odd run: "---" becomes "- --", which still holds "--",
    // and the next round gives "- - -".
    while (text.contains("--"))
        text.replace("--", "- -");
    return ' ' + text + QLatin1String(text.endsWith('-') ? "  " : " ");
}

// The unbounded case must be tested first, since INT_MAX would otherwise be printed as a number.
// Examples: 0 to 1 gives "Optional", 3 to 3 gives "3 repetitions", 2 to 5 gives "2 to 5
// repetitions". The caller leaves out 1 to 1, which needs no remark.
QString occurrenceText(int minimum, int maximum)
{
    if (maximum == INT_MAX)
        return minimum == 0 ? QStringLiteral("Zero or more repetitions")
                            : QStringLiteral("%1 or more repetitions").arg(minimum);
    if (minimum == 0 && maximum == 1)
        return QStringLiteral("Optional");
    if (minimum == maximum)
        return QStringLiteral("%1 repetitions").arg(minimum);
    return QStringLiteral("%1 to %2 repetitions").arg(minimum).arg(maximum);
}

/// Writes the sample of one element, with all that it holds.
class SampleWriter
{
public:
    /// Why the writing ended before the whole sample was written.
    enum class Cut { None, Elements, Steps, Stopped };

    // The schema, the options and the stop function are held by reference and must outlive the
    // writer. The prefixes are copied, so a run can add to them without changing the caller's
    // table.
    SampleWriter(const XsdSchema &schema, const XmlSampleOptions &options,
                 const QHash<QString, QString> &prefixes, const XsdSampler::Stop &stop)
        : schema_(schema)
        , values_(schema)
        , options_(options)
        , stop_(stop)
        , prefixes_(prefixes)
        , writer_(&text_)
    {
        for (const QString &name : options.namesToExclude)
            excluded_.insert(name);
        writer_.setAutoFormatting(true);
        writer_.setAutoFormattingIndent(2);
    }

    // Meant for one call per writer: the text, the counters and cut_ carry on from whatever came
    // before and are not reset here.
    void run(const XsdNode &root, bool global)
    {
        rootPending_ = true;
        writeElement(root, global);
    }

    QString text() const { return text_; }
    Cut cut() const { return cut_; }
    /// The namespaces that the sample names, and the prefixes that it gives them.
    const QHash<QString, QString> &prefixes() const { return prefixes_; }

private:
    // Elements

    void writeParticle(const XsdNode &particle)
    {
        // Each visit costs a step even if the particle then writes nothing, which is what bounds
        // nested repeats of empty parts.
        if (!mayGoOn())
            return;
        const int minimum =
            particle.hasAttribute("minOccurs") ? particle.attribute("minOccurs").toInt() : 1;
        // A missing maxOccurs means 1, as a missing minOccurs does above; "unbounded" is mapped to
        // INT_MAX, which occurrenceText recognises.
        const QString maximumText = particle.attribute("maxOccurs");
        const int maximum = maximumText == "unbounded" ? INT_MAX
                            : maximumText.isEmpty()    ? 1
                                                       : maximumText.toInt();
        // A maximum of 0 forbids the particle. The test for optional parts holds for whole
        // sequences, choices and groups too, not just for single elements.
        if (maximum <= 0 || (minimum == 0 && !options_.optionalElements))
            return;
        if (minimum != 1 || maximum != 1)
            comment(occurrenceText(minimum, maximum));
        // The minimum sets the number of copies, and an optional part that is shown gets one. So 0
        // to unbounded writes 1 copy, 3 to 5 writes 3, and a minimum of 25 writes 10, while the
        // comment still names the schema's own bounds.
        const int repeats = std::clamp(minimum, 1, kMaxRepeats);
        for (int repeat = 0; repeat < repeats && cut_ == Cut::None; ++repeat)
            writeParticleOnce(particle);
    }

    // Writes a single occurrence; minOccurs and maxOccurs have been dealt with by writeParticle.
    void writeParticleOnce(const XsdNode &particle)
    {
        if (particle.isXsd("element")) {
            writeElementParticle(particle);
        } else if (particle.isXsd("sequence") || particle.isXsd("all")) {
            writeParticles(particle);
        } else if (particle.isXsd("choice")) {
            writeChoice(particle);
        } else if (particle.isXsd("group")) {
            // A group is entered on the same stack as types, so a group that refers to itself
            // stops at the depth limit. Past that limit its content is left out without a comment.
            const XsdNode *group = schema_.group(XsdSchema::resolve(particle, "ref"));
            if (!group)
                comment(QStringLiteral("Unknown group %1").arg(particle.attribute("ref")));
            else if (enter(group)) {
                writeParticles(*group);
                leave();
            }
        } else if (particle.isXsd("any")) {
            comment(QStringLiteral("Any element may stand here"));
        }
    }

    // Takes any node that holds particles directly: a sequence, a group, a complex type, an
    // extension or a restriction. Other children are passed over, and the order of the schema is
    // kept.
    void writeParticles(const XsdNode &parent)
    {
        for (const XsdNode *child : parent.xsdChildren()) {
            if (child->isParticle())
                writeParticle(*child);
        }
    }

    void writeChoice(const XsdNode &choice)
    {
        std::vector<const XsdNode *> alternatives;
        for (const XsdNode *child : choice.xsdChildren()) {
            if (child->isParticle())
                alternatives.push_back(child);
        }
        // With Members::None the choice leaves nothing in the sample, not even a comment.
        if (alternatives.empty() || options_.choices == Members::None)
            return;
        if (options_.choices == Members::First) {
            comment(QStringLiteral("The first of %1 choices").arg(alternatives.size()));
            // Going through writeParticle makes the alternative's own minOccurs and maxOccurs
            // count.
            writeParticle(*alternatives.front());
            return;
        }
        comment(QStringLiteral("All of %1 choices, of which one may stand here")
                    .arg(alternatives.size()));
        for (const XsdNode *alternative : alternatives)
            writeParticle(*alternative);
    }

    // A particle without "ref" declares its element in place and is written as a local one. A
    // reference leads to a global declaration, for which members of its substitution group may
    // stand in as the options say.
    void writeElementParticle(const XsdNode &particle)
    {
        if (!particle.hasAttribute("ref")) {
            writeElement(particle, false);
            return;
        }
        const XsdNode *declaration = schema_.element(XsdSchema::resolve(particle, "ref"));
        if (!declaration) {
            comment(QStringLiteral("Unknown element %1").arg(particle.attribute("ref")));
            return;
        }
        const std::vector<const XsdNode *> substitutes = schema_.concreteSubstitutes(*declaration);
        if (substitutes.empty() && !XsdSchema::isAbstract(*declaration)) {
            writeElement(*declaration, true);
            return;
        }

        // The declared element comes first unless it is abstract, so Members::First picks it when
        // it can be used, and the first concrete substitute otherwise.
        std::vector<const XsdNode *> candidates;
        if (!XsdSchema::isAbstract(*declaration))
            candidates.push_back(declaration);
        candidates.insert(candidates.end(), substitutes.begin(), substitutes.end());
        switch (options_.substitutions) {
        // Without substitutions an abstract element has nothing that could be written, so it is
        // left out.
        case Members::None:
            if (!XsdSchema::isAbstract(*declaration))
                writeElement(*declaration, true);
            break;
        case Members::First:
            if (!candidates.empty())
                writeElement(*candidates.front(), true);
            break;
        case Members::All:
            comment(QStringLiteral("Each member of the substitution group %1")
                        .arg(declaration->attribute("name")));
            for (const XsdNode *candidate : candidates)
                writeElement(*candidate, true);
            break;
        }
    }

    // Writes the element's documentation, its start tag, its content and its end tag. The checks
    // come before any output, so an element that is excluded, recursive or over a limit leaves no
    // half-open tag. `global` says that the declaration stands at the top level of the schema,
    // which makes its name qualified whatever its form.
    void writeElement(const XsdNode &declaration, bool global)
    {
        const QString name = declaration.attribute("name");
        if (name.isEmpty() || excluded_.contains(name))
            return;
        // Compares declarations by address, not by name, so different elements that share a name
        // may still nest. For a declaration A whose content leads back to A, the inner A becomes a
        // comment.
        if (std::ranges::find(elementStack_, &declaration) != elementStack_.end()) {
            comment(QStringLiteral("%1 holds itself, and is left out here").arg(name));
            return;
        }
        if (!mayGoOn())
            return;
        if (++elementCount_ > kMaxElements) {
            cut_ = Cut::Elements;
            return;
        }

        documentationComment(declaration);
        const QString form = declaration.attribute("form");
        // The element's own "form" wins over the schema's default, which counts only when "form"
        // is absent or empty.
        const bool qualified =
            global || form == "qualified" || (form.isEmpty() && declaration.elementsQualified);
        // Declared ahead of the root's start, they apply to the root.
        if (rootPending_) {
            rootPending_ = false;
            // The keys of a QHash come in no fixed order; sorting by prefix keeps the declarations
            // in a stable order. In the first pass the table is still empty here, so nothing is
            // declared.
            QStringList uris = prefixes_.keys();
            std::sort(uris.begin(), uris.end(), [this](const QString &left, const QString &right) {
                return prefixes_[left] < prefixes_[right];
            });
            for (const QString &uri : uris)
                writer_.writeNamespace(uri, prefixes_[uri]);
        }
        writer_.writeStartElement(namespaceFor(qualified ? declaration.targetNamespace : ""), name);
        // On the stack only while the content is written, so the same declaration may appear again
        // as a sibling.
        elementStack_.push_back(&declaration);
        writeElementContent(declaration);
        elementStack_.pop_back();
        writer_.writeEndElement();
    }

    void writeElementContent(const XsdNode &declaration)
    {
        // A fixed value is preferred to a default. A null string stands for "no value given",
        // which is why the tests below use isNull and not isEmpty.
        const QString given = declaration.hasAttribute("fixed") ? declaration.attribute("fixed")
                                                                : declaration.attribute("default");
        // A type written inside the element is looked for before the "type" attribute. An element
        // with neither gets its given value or stays empty.
        if (const XsdNode *complex = declaration.xsdChild("complexType")) {
            writeComplexType(*complex, given);
        } else if (const XsdNode *simple = declaration.xsdChild("simpleType")) {
            writer_.writeCharacters(given.isNull() ? values_.ofSimpleType(*simple) : given);
        } else if (declaration.hasAttribute("type")) {
            const XsdName type = XsdSchema::resolve(declaration, "type");
            // Complex types are tried first, since they bring attributes and child elements; what
            // is left is treated as plain text, with anyType left empty.
            if (const XsdNode *complex = schema_.complexType(type))
                writeComplexType(*complex, given);
            else if (!given.isNull())
                writer_.writeCharacters(given);
            else if (type.namespaceUri == QLatin1String(kXsdNamespace) && type.name == "anyType")
                return;
            else
                writer_.writeCharacters(values_.ofType(type));
        } else if (!given.isNull()) {
            writer_.writeCharacters(given);
        }
    }

    // Each successful enter is matched by the leave at the end, so no return may be added between
    // them without a leave.
    void writeComplexType(const XsdNode &type, const QString &given)
    {
        if (!enter(&type)) {
            comment(QStringLiteral("The type nests too deeply to be shown"));
            return;
        }
        // Attributes must come before any text, child or comment: QXmlStreamWriter can add them
        // only while the start tag is open, and each of those closes it.
        writeAttributes(type);
        if (const XsdNode *simple = type.xsdChild("simpleContent")) {
            writer_.writeCharacters(given.isNull() ? values_.ofSimpleContent(*simple) : given);
        } else if (const XsdNode *complex = type.xsdChild("complexContent")) {
            writeDerivedContent(*complex);
        } else {
            writeParticles(type);
            // A given value is text, so among types with particles only a mixed one can show it;
            // it follows the child elements.
            if (!given.isNull() && type.attribute("mixed") == "true")
                writer_.writeCharacters(given);
        }
        leave();
    }

    // An extension writes the base's particles and then its own. A restriction restates its whole
    // content, so the base is not consulted.
    void writeDerivedContent(const XsdNode &content)
    {
        if (const XsdNode *extension = content.xsdChild("extension")) {
            const XsdNode *base = schema_.complexType(XsdSchema::resolve(*extension, "base"));
            // Entering the base stops a chain of extensions that loops. When the limit is reached
            // the base's part is dropped, and the extension's own particles are still written.
            if (base && enter(base)) {
                writeBaseContent(*base);
                leave();
            }
            writeParticles(*extension);
        } else if (const XsdNode *restriction = content.xsdChild("restriction")) {
            writeParticles(*restriction);
        }
    }

    // Writes no attributes, because collectTypeAttributes has already gathered the inherited ones
    // for the outermost type.
    void writeBaseContent(const XsdNode &type)
    {
        if (const XsdNode *complex = type.xsdChild("complexContent"))
            writeDerivedContent(*complex);
        else
            writeParticles(type);
    }

    // Attributes

    struct Attribute
    {
        // Empty for an unqualified attribute, which is then written without a prefix.
        QString namespaceUri;
        QString name;
        QString value;
    };

    // The full list is gathered before anything is written, because a derived type may replace or
    // remove an attribute of its base, and the stream writer cannot take one back.
    void writeAttributes(const XsdNode &type)
    {
        QList<Attribute> attributes;
        collectTypeAttributes(type, attributes, 0);
        for (const Attribute &attribute : qAsConst(attributes)) {
            if (attribute.namespaceUri.isEmpty())
                writer_.writeAttribute(attribute.name, attribute.value);
            else
                writer_.writeAttribute(namespaceFor(attribute.namespaceUri), attribute.name,
                                       attribute.value);
        }
    }

    // Works from the base down to the derived type, so that the later declaration wins in
    // addAttribute.
    void collectTypeAttributes(const XsdNode &type, QList<Attribute> &attributes, int depth)
    {
        if (depth > kMaxTypeDepth)
            return;
        // A derived type keeps its attributes inside its extension or restriction node, while a
        // plain type holds them itself; `owner` ends up as whichever applies.
        const XsdNode *owner = &type;
        for (const char *contentKind : {"complexContent", "simpleContent"}) {
            const XsdNode *content = type.xsdChild(contentKind);
            if (!content)
                continue;
            for (const char *derivation : {"extension", "restriction"}) {
                if (const XsdNode *derived = content->xsdChild(derivation)) {
                    if (const XsdNode *base =
                            schema_.complexType(XsdSchema::resolve(*derived, "base")))
                        collectTypeAttributes(*base, attributes, depth + 1);
                    owner = derived;
                }
            }
        }
        collectAttributes(*owner, attributes, depth);
    }

    // Attribute groups are unfolded in place. The depth carries on from the type's, so groups that
    // refer to each other stop at the same limit.
    void collectAttributes(const XsdNode &owner, QList<Attribute> &attributes, int depth)
    {
        if (depth > kMaxTypeDepth)
            return;
        for (const XsdNode *child : owner.xsdChildren()) {
            if (child->isXsd("attributeGroup")) {
                if (const XsdNode *group =
                        schema_.attributeGroup(XsdSchema::resolve(*child, "ref")))
                    collectAttributes(*group, attributes, depth + 1);
            } else if (child->isXsd("attribute")) {
                addAttribute(*child, attributes);
            }
        }
    }

    // Two nodes may be involved: `use` is what the type says, and `declaration` is the global
    // attribute behind a "ref". Without a "ref" they are the same node. Name, form and type are
    // read from the declaration, while "use" is read from the type's node.
    void addAttribute(const XsdNode &use, QList<Attribute> &attributes)
    {
        const XsdNode *declaration = &use;
        bool global = false;
        if (use.hasAttribute("ref")) {
            declaration = schema_.attribute(XsdSchema::resolve(use, "ref"));
            global = true;
            if (!declaration)
                return;
        }
        const QString name = declaration->attribute("name");
        const QString form = declaration->attribute("form");
        const bool qualified =
            global || form == "qualified" || (form.isEmpty() && declaration->attributesQualified);
        Attribute attribute{qualified ? declaration->targetNamespace : QString(), name, {}};
        // A derived type's declaration replaces that of its base.
        for (int index = int(attributes.size()) - 1; index >= 0; --index) {
            if (attributes[index].name == attribute.name
                && attributes[index].namespaceUri == attribute.namespaceUri)
                attributes.removeAt(index);
        }

        // The removal above has to come before these tests. If a base requires "lang" and the
        // restriction marks it prohibited, the inherited entry is removed and the return here
        // keeps it from coming back.
        const QString useKind = use.attribute("use");
        if (name.isEmpty() || excluded_.contains(name) || useKind == "prohibited"
            || (useKind != "required" && !options_.optionalAttributes))
            return;
        // Order of preference: fixed value, default, inline simple type, named type, and a plain
        // string when no type is given. For fixed and default, the type's own node is asked before
        // the global declaration.
        if (use.hasAttribute("fixed") || declaration->hasAttribute("fixed"))
            attribute.value = use.hasAttribute("fixed") ? use.attribute("fixed")
                                                        : declaration->attribute("fixed");
        else if (use.hasAttribute("default") || declaration->hasAttribute("default"))
            attribute.value = use.hasAttribute("default") ? use.attribute("default")
                                                          : declaration->attribute("default");
        else if (const XsdNode *simple = declaration->xsdChild("simpleType"))
            attribute.value = values_.ofSimpleType(*simple);
        else if (declaration->hasAttribute("type"))
            attribute.value = values_.ofType(XsdSchema::resolve(*declaration, "type"));
        else
            attribute.value = XsdValues::ofBuiltinType("string");
        attributes.append(attribute);
    }

    // Writing

    QString namespaceFor(const QString &uri)
    {
        // Returns the URI unchanged; the point of the call is to record a prefix for a URI met for
        // the first time. In the second pass the first pass's table is already filled in.
        if (!uri.isEmpty() && !prefixes_.contains(uri)) {
            QString prefix = schema_.preferredPrefix(uri);
            const QStringList taken = prefixes_.values();
            // Keeps the preferred prefix if it is neither empty nor taken. Otherwise the numbers
            // are tried in turn: with "ns1" in use, the result is "ns2".
            for (int number = 1; prefix.isEmpty() || taken.contains(prefix); ++number)
                prefix = QStringLiteral("ns%1").arg(number);
            prefixes_.insert(uri, prefix);
        }
        return uri;
    }

    // Writing a comment closes a start tag that is still open, so none may be written between an
    // element's start and its attributes.
    void comment(const QString &text)
    {
        if (options_.comments)
            writer_.writeComment(commentText(text));
    }

    void documentationComment(const XsdNode &declaration)
    {
        const XsdNode *annotation = declaration.xsdChild("annotation");
        const XsdNode *documentation = annotation ? annotation->xsdChild("documentation") : nullptr;
        if (documentation && !documentation->text.trimmed().isEmpty())
            comment(documentation->text);
    }

    /// Counts a step; false once the writing is to end.
    bool mayGoOn()
    {
        // The first reason for ending is kept, and later calls return at once without asking the
        // stop function again.
        if (cut_ != Cut::None)
            return false;
        // The stop function may be empty. It is asked at each step, so a cancellation takes effect
        // within one step.
        if (stop_ && stop_())
            cut_ = Cut::Stopped;
        else if (++steps_ > kMaxSteps)
            cut_ = Cut::Steps;
        return cut_ == Cut::None;
    }

    // The same type may be on the stack more than once; only the depth is limited. Call leave only
    // after this has returned true.
    bool enter(const XsdNode *type)
    {
        if (int(typeStack_.size()) > kMaxTypeDepth)
            return false;
        typeStack_.push_back(type);
        return true;
    }

    void leave() { typeStack_.pop_back(); }

    const XsdSchema &schema_;
    const XsdValues values_;
    const XmlSampleOptions &options_;
    const XsdSampler::Stop &stop_;
    // Maps a namespace URI to its prefix; it starts as the constructor's copy and grows in
    // namespaceFor.
    QHash<QString, QString> prefixes_;
    QSet<QString> excluded_;
    // Declared before writer_, which writes into it, so that it is constructed first and destroyed
    // last.
    QString text_;
    QXmlStreamWriter writer_;
    std::vector<const XsdNode *> elementStack_;
    // Holds groups as well as types.
    std::vector<const XsdNode *> typeStack_;
    int elementCount_ = 0;
    int steps_ = 0;
    Cut cut_ = Cut::None;
    bool rootPending_ = false;
};

// Asks the caller to pick an element. Names and paths are parallel lists: with the parent path
// "/a", an element "b" gives the name "b" and the path "/a/b"; with an empty parent path it gives
// "/b".
XmlSample needsPath(const QString &code, const std::vector<const XsdNode *> &elements,
                    const QString &parentPath)
{
    XmlSample sample;
    sample.outcome = XmlSample::Outcome::NeedsPath;
    sample.errorCode = code;
    for (const XsdNode *element : elements) {
        sample.elementNames.append(element->attribute("name"));
        sample.elementPaths.append(parentPath + '/' + element->attribute("name"));
    }
    return sample;
}

} // namespace

namespace XsdSampler {

// Ends in one of four ways: a sample, a request for a path, a failure with its reason, or a
// cancellation. A path of blanks counts as no path, and then the schema must declare exactly one
// top-level element for the root to be settled here.
XmlSample generate(const XmlSampleOptions &options, const Fetch &fetch, const Stop &stop)
{
    XmlSample cancelled;
    cancelled.outcome = XmlSample::Outcome::Cancelled;
    const XsdSchema schema(options.schemaLocation, fetch, stop);
    // Tested before isValid, so that a load which was stopped is reported as cancelled and not as
    // a broken schema.
    if (schema.stopped())
        return cancelled;
    if (!schema.isValid())
        return failed(schema.errorString());

    XsdSchema::Located root;
    if (!options.pathToElement.trimmed().isEmpty()) {
        root = schema.locate(options.pathToElement.trimmed());
        if (!root.element)
            return failed(QStringLiteral("No element has the path %1").arg(options.pathToElement));
    } else {
        const std::vector<const XsdNode *> elements = schema.topLevelElements();
        if (elements.empty())
            return failed(QStringLiteral("The schema declares no element."));
        if (elements.size() > 1)
            return needsPath(kMultipleTopLevel, elements, {});
        root = {elements.front(), true, {}};
    }
    // An abstract element cannot appear in a document, so the choice among its concrete
    // substitutes goes back to the caller, even if there is just one. They get the parent path of
    // the element they stand for.
    if (XsdSchema::isAbstract(*root.element)) {
        const std::vector<const XsdNode *> members = schema.concreteSubstitutes(*root.element);
        if (members.empty())
            return failed(QStringLiteral("The element %1 is abstract, and nothing stands for it.")
                              .arg(root.element->attribute("name")));
        return needsPath(kAbstractPath, members, root.parentPath);
    }

    // The first pass finds the namespaces, which the second declares on the root.
    if (stop && stop())
        return cancelled;
    SampleWriter first(schema, options, {}, stop);
    first.run(*root.element, root.global);
    // The text of a run that was cut is not handed out.
    switch (first.cut()) {
    case SampleWriter::Cut::None:
        break;
    case SampleWriter::Cut::Elements:
        return failed(QStringLiteral("The sample would hold more than %1 elements. Generate "
                                     "fewer members or options.")
                          .arg(kMaxElements));
    case SampleWriter::Cut::Steps:
        return failed(QStringLiteral("The schema repeats parts within repeated parts more than "
                                     "%1 times over. Generate fewer members or options.")
                          .arg(kMaxSteps));
    case SampleWriter::Cut::Stopped:
        return cancelled;
    }
    // Starts with the prefixes found by the first pass, so they can all be declared on the root
    // instead of on the elements that first need them.
    SampleWriter second(schema, options, first.prefixes(), stop);
    second.run(*root.element, root.global);
    // The same steps as the first pass: only a stop can end it early.
    if (second.cut() == SampleWriter::Cut::Stopped)
        return cancelled;

    XmlSample sample;
    sample.outcome = XmlSample::Outcome::Generated;
    // The root's documentation and other remarks made ahead of its start tag are dropped here;
    // comments inside the root stay.
    sample.text = stripLeadingComments(second.text());
    return sample;
}

// Removes comments until the first "<" opens something else: "<!-- a --> <!-- b --> <r/>" becomes
// "<r/>". Text with no tag, or with a comment that is not closed, is only trimmed.
QString stripLeadingComments(QString text)
{
    for (;;) {
        const int open = text.indexOf('<');
        if (open < 0 || !QStringView(text).mid(open).startsWith(QLatin1String("<!--")))
            break;
        // The search starts after the four characters of "<!--", so that the opening's own dashes
        // are not taken for part of the end.
        const int close = text.indexOf("-->", open + 4);
        if (close < 0)
            break;
        text.remove(0, close + 3);
    }
    return text.trimmed();
}

} // namespace XsdSampler
