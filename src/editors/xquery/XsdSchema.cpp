/*
 * Reads an XML schema with its includes and imports into trees of XsdNode and answers lookups on
 * them by qualified name. The constructor turns the location into a URL and calls load, which
 * reads, parses, sets the target namespace and form defaults on the nodes, indexes the top-level
 * declarations and then calls itself for the documents named inside. The trees are owned by
 * documents_, while the index tables and the returned pointers merely point into them and live as
 * long as the XsdSchema. References between declarations go through resolve, which uses the
 * prefixes in scope at the node that holds the attribute.
 */
#include "editors/xquery/XsdSchema.h"

#include "platform/core/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// Bounds on what one sample may read.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// Counts the named schema too; documents beyond the bound are skipped without an error.
constexpr int kMaxDocuments = 500;
// Limits element nesting, and with it the recursion in setDocumentDefaults and in the destruction
// of a tree.
constexpr int kMaxDepth = 256;
// Limits childNamed, because a named group can refer back to itself through its own content.
constexpr int kMaxLookupDepth = 64;

/// The contents of a regular file of at most kMaxFileSize bytes. A device, a FIFO or a folder is
/// refused before anything is read from it, and opening never waits for a writer.
std::optional<QByteArray> readSchemaFile(const QString &path, QString &error)
{
    qvux::RegularFileContents read = qvux::readRegularFile(path, kMaxFileSize);
    switch (read.problem) {
    case qvux::RegularFileProblem::None:
        break;
    case qvux::RegularFileProblem::Unopenable:
        error = QStringLiteral("The schema cannot be read (%1)").arg(read.reason);
        break;
    case qvux::RegularFileProblem::NotAFile:
        error = QStringLiteral("The schema is not a file but a folder, a device or a pipe");
        break;
    case qvux::RegularFileProblem::TooLarge:
        error = QStringLiteral("The schema is too large");
        break;
    }
    return std::move(read.bytes);
}

// QUrl keeps the scheme in lower case, so a location written with HTTP passes as well.
bool isWebUrl(const QUrl &url)
{
    return url.scheme() == "http" || url.scheme() == "https";
}

/// The URL that a schema location names: a URL as it stands, a path as a file URL.
QUrl urlOf(const QString &location)
{
    const QUrl url(location);
    // One letter before the colon is a drive, not a scheme.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    // A plain "orders.xsd" parses as a URL with an empty scheme and ends here too. It is made
    // absolute against the working directory, so that load can later resolve relative schema
    // locations against it.
    return QUrl::fromLocalFile(QFileInfo(location).absoluteFilePath());
}

// For messages: a file URL appears as a plain path, and a password in a web address is left out.
QString shown(const QUrl &url)
{
    return url.toDisplayString(QUrl::PreferLocalFile);
}

std::unique_ptr<XsdNode> parse(const QByteArray &document, QString &error)
{
    QXmlStreamReader reader(document);
    // The reader never loads external entities; this only bounds internal ones.
    reader.setEntityExpansionLimit(4096);

    std::unique_ptr<XsdNode> root;
    // The chain from the root down to the element being read. Its raw pointers stay good while the
    // owning unique_ptr moves, because the nodes themselves stay where they are on the heap.
    std::vector<XsdNode *> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (int(open.size()) >= kMaxDepth) {
                error = QStringLiteral("The schema is nested too deeply.");
                return nullptr;
            }
            auto node = std::make_unique<XsdNode>();
            node->namespaceUri = reader.namespaceUri().toString();
            node->name = reader.name().toString();
            if (!open.empty())
                node->namespaces = open.back()->namespaces;
            // Inserted after the copy of the parent's bindings, so a prefix bound again here
            // replaces the outer one for this node and its descendants. Each node thus resolves
            // its names without walking up.
            for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations())
                node->namespaces.insert(declaration.prefix().toString(),
                                        declaration.namespaceUri().toString());
            // Attributes with a namespace are dropped: those of the schema language carry none,
            // and lookups go by the bare name.
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                if (attribute.namespaceUri().isEmpty())
                    node->attributes.insert(attribute.name().toString(),
                                            attribute.value().toString());
            }
            XsdNode *raw = node.get();
            if (open.empty()) {
                root = std::move(node);
            } else {
                raw->parent = open.back();
                open.back()->children.push_back(std::move(node));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        // The reader may deliver one run of text in several pieces, so they are appended. White
        // space outside the root has no node to go to.
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // A document that is cut short or empty also ends the loop, and only this check tells it from
    // a complete one.
    if (reader.hasError()) {
        error = QStringLiteral("Line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return nullptr;
    }
    return root;
}

// Copies the document-wide settings to every node, so that a declaration reached from another
// document still knows its own namespace and defaults.
void setDocumentDefaults(XsdNode &node, const QString &targetNamespace, bool elements,
                         bool attributes)
{
    node.targetNamespace = targetNamespace;
    node.elementsQualified = elements;
    node.attributesQualified = attributes;
    for (const auto &child : node.children)
        setDocumentDefaults(*child, targetNamespace, elements, attributes);
}

// Takes what follows the last colon: "x:item" gives "item", and "item" stays as it is.
QString localName(const QString &step)
{
    return step.section(':', -1);
}

/// The element declarations that a complex type may hold, by their names, substitutes included.
const XsdNode *childNamed(const XsdSchema &schema, const XsdNode &parent, const QString &name,
                          int depth)
{
    if (depth > kMaxLookupDepth)
        return nullptr;
    for (const XsdNode *child : parent.xsdChildren()) {
        if (child->isXsd("element")) {
            // A reference has no name of its own, so the top-level declaration it points to is
            // compared and returned; a local declaration stands for itself.
            const XsdNode *declaration = child->hasAttribute("ref")
                                             ? schema.element(XsdSchema::resolve(*child, "ref"))
                                             : child;
            if (!declaration)
                continue;
            if (declaration->attribute("name") == name)
                return declaration;
            // Only top-level elements can head a substitution group, so substitutes are looked for
            // at references alone. A path may then name the substitute in place of the head.
            if (child->hasAttribute("ref")) {
                for (const XsdNode *member : schema.substitutes(declaration)) {
                    if (member->attribute("name") == name)
                        return member;
                }
            }
            continue;
        }
        // A sequence, choice or all is searched as it stands, while a group reference is swapped
        // for the group's definition. An unknown group gives null and is passed over.
        const XsdNode *inner = child;
        if (child->isXsd("group") && child->hasAttribute("ref"))
            inner = schema.group(XsdSchema::resolve(*child, "ref"));
        else if (child->isXsd("complexContent"))
            inner = child->xsdChild("extension") ? child->xsdChild("extension")
                                                 : child->xsdChild("restriction");
        else if (child->isXsd("extension")) {
            if (const XsdNode *base = schema.complexType(XsdSchema::resolve(*child, "base"))) {
                if (const XsdNode *found = childNamed(schema, *base, name, depth + 1))
                    return found;
            }
        } else if (!child->isParticle()) {
            // Attributes, annotations and the like declare no child elements.
            continue;
        }
        if (inner) {
            if (const XsdNode *found = childNamed(schema, *inner, name, depth + 1))
                return found;
        }
    }
    return nullptr;
}

// The inline type comes first, then the named one. Null means that there is no complex type to
// descend into, as with an element of type xs:string.
const XsdNode *typeOf(const XsdSchema &schema, const XsdNode &element)
{
    if (const XsdNode *inline_ = element.xsdChild("complexType"))
        return inline_;
    return element.hasAttribute("type") ? schema.complexType(XsdSchema::resolve(element, "type"))
                                        : nullptr;
}

} // namespace

bool XsdNode::isXsd(const char *localName) const
{
    return namespaceUri == QLatin1String(kXsdNamespace) && name == QLatin1String(localName);
}

// childNamed descends only into these and the derivation wrappers that it handles itself.
bool XsdNode::isParticle() const
{
    return isXsd("element") || isXsd("sequence") || isXsd("choice") || isXsd("all")
           || isXsd("group") || isXsd("any");
}

// Leaves out children from foreign namespaces, so callers need not check for them.
std::vector<const XsdNode *> XsdNode::xsdChildren() const
{
    std::vector<const XsdNode *> nodes;
    for (const auto &child : children) {
        if (child->namespaceUri == QLatin1String(kXsdNamespace))
            nodes.push_back(child.get());
    }
    return nodes;
}

const XsdNode *XsdNode::xsdChild(const char *localName) const
{
    for (const auto &child : children) {
        if (child->isXsd(localName))
            return child.get();
    }
    return nullptr;
}

// Multiplying one side keeps the two hashes from cancelling out when namespace and name are the
// same text, and makes swapped pairs differ.
uint qHash(const XsdName &name, uint seed)
{
    return qHash(name.namespaceUri, seed) ^ (qHash(name.name, seed) * 31);
}

XsdSchema::XsdSchema(const QString &location, const Fetch &fetch, const Stop &stop)
    : fetch_(fetch)
    , stop_(stop)
{
    if (location.trimmed().isEmpty()) {
        error_ = QStringLiteral("No schema was named.");
        return;
    }
    const QUrl url = urlOf(location.trimmed());
    // A web address counts only when the caller gave a fetch; other schemes are refused before
    // anything is read.
    if (!url.isLocalFile() && !(fetch_ && isWebUrl(url))) {
        error_ =
            QStringLiteral("Schemas are read from files and web addresses only: %1").arg(location);
        return;
    }
    load(url, {}, true);
}

XsdSchema::~XsdSchema() = default;

// Compares local names only. The named schema is searched first, so its element wins over one of
// the same name in an included or imported document.
const XsdNode *XsdSchema::topLevelElementNamed(const QString &localName) const
{
    for (const XsdNode *node : mainElements_) {
        if (node->attribute("name") == localName)
            return node;
    }
    for (const XsdNode *node : allElements_) {
        if (node->attribute("name") == localName)
            return node;
    }
    return nullptr;
}

// Follows a single level of substitution; concreteSubstitutes follows the rest. The order is that
// of allElements_, in which an including document comes before those it includes.
std::vector<const XsdNode *> XsdSchema::substitutes(const XsdNode *head) const
{
    const XsdName headName = declaredName(*head);
    std::vector<const XsdNode *> members;
    for (const XsdNode *node : allElements_) {
        if (node->hasAttribute("substitutionGroup")) {
            // A head may list several, separated by blanks.
            for (const QString &part :
                 node->attribute("substitutionGroup").split(' ', Qt::SkipEmptyParts)) {
                // A throwaway node lets resolve handle one entry of the list, with the prefixes of
                // the member and not those of the head.
                XsdNode probe;
                probe.namespaces = node->namespaces;
                probe.attributes.insert("ref", part);
                if (resolve(probe, "ref") == headName)
                    members.push_back(node);
            }
        }
    }
    return members;
}

// Both spellings of a true xs:boolean count. A missing attribute reads as an empty string and so
// means not abstract.
bool XsdSchema::isAbstract(const XsdNode &element)
{
    const QString value = element.attribute("abstract");
    return value == "true" || value == "1";
}

// Walks the members breadth first. If an abstract A substitutes for the head and B for A, A is
// left out but still expanded, and the result is B alone.
std::vector<const XsdNode *> XsdSchema::concreteSubstitutes(const XsdNode &head) const
{
    std::vector<const XsdNode *> found;
    std::vector<const XsdNode *> pending{&head};
    // Holding the head from the start ends circular groups and keeps the head out of its own
    // result.
    QSet<const XsdNode *> seen{&head};
    // Runs by index because the loop body appends to pending, which may move its storage and would
    // invalidate iterators.
    for (std::size_t next = 0; next < pending.size(); ++next) {
        for (const XsdNode *member : substitutes(pending[next])) {
            if (seen.contains(member))
                continue;
            seen.insert(member);
            pending.push_back(member);
            if (!isAbstract(*member))
                found.push_back(member);
        }
    }
    return found;
}

// Follows the path one type at a time. For "a/x:b/c" the search starts at top-level a, then looks
// for b in the type of a and for c in the type of b, and parentPath ends as "/a/b". A step that is
// not found leaves element null and ends the walk.
XsdSchema::Located XsdSchema::locate(const QString &path) const
{
    const QStringList steps = path.split('/', Qt::SkipEmptyParts);
    if (steps.isEmpty())
        return {};
    Located found{topLevelElementNamed(localName(steps.first())), true, {}};
    for (int step = 1; step < steps.size() && found.element; ++step) {
        found.parentPath += '/' + localName(steps[step - 1]);
        const XsdNode *type = typeOf(*this, *found.element);
        found.element = type ? childNamed(*this, *type, localName(steps[step]), 0) : nullptr;
        // Only a direct child of the schema root has a parent without a parent. A step reached
        // through a reference or a substitution is therefore global, and a locally declared one is
        // not.
        found.global = found.element && !found.element->parent->parent;
    }
    return found;
}

// Looks at the bindings on each document's root element, the named schema first. The default
// namespace is passed over, as it has no prefix to offer.
QString XsdSchema::preferredPrefix(const QString &namespaceUri) const
{
    for (const auto &document : documents_) {
        for (auto it = document->namespaces.cbegin(); it != document->namespaces.cend(); ++it) {
            if (it.value() == namespaceUri && !it.key().isEmpty() && it.key() != "xml")
                return it.key();
        }
    }
    return {};
}

// "x:Size" splits at 1 into prefix "x" and name "Size"; "Size" has no colon, so the empty prefix
// looks up the default namespace and mid(0) keeps the whole name. An unbound prefix yields an
// empty namespace.
XsdName XsdSchema::resolve(const XsdNode &node, const QString &attribute)
{
    const QString value = node.attribute(attribute).trimmed();
    if (value.isEmpty())
        return {};
    const int colon = value.indexOf(':');
    const QString prefix = colon < 0 ? QString() : value.left(colon);
    return {node.namespaces.value(prefix), value.mid(colon + 1)};
}

XsdName XsdSchema::declaredName(const XsdNode &node)
{
    return {node.targetNamespace, node.attribute("name")};
}

std::optional<QByteArray> XsdSchema::read(const QUrl &url, QString &error) const
{
    std::optional<QByteArray> document;
    if (url.isLocalFile()) {
        document = readSchemaFile(url.toLocalFile(), error);
        if (!document)
            error = QStringLiteral("%1: %2").arg(error, shown(url));
    } else if (fetch_ && isWebUrl(url)) {
        document = fetch_(url, error);
    }
    // Files were already bounded while being read; this holds what the fetch returns to the same
    // limit.
    if (document && document->size() > kMaxFileSize) {
        error = QStringLiteral("The schema is too large: %1").arg(shown(url));
        return std::nullopt;
    }
    return document;
}

bool XsdSchema::load(const QUrl &url, const QString &chameleonNamespace, bool isMain)
{
    // The canonical path makes one file reached through links or ".." count once. It is empty for
    // a file that does not exist, which fails only the named schema.
    const QString key = url.isLocalFile() ? QFileInfo(url.toLocalFile()).canonicalFilePath()
                                          : url.adjusted(QUrl::RemoveFragment).toString();
    if (key.isEmpty()) {
        if (isMain)
            error_ = QStringLiteral("The schema cannot be found: %1").arg(shown(url));
        return false;
    }
    if (loadedFiles_.contains(key))
        return true;
    if (stopped_ || (stop_ && stop_())) {
        stopped_ = true;
        error_ = QStringLiteral("The reading of the schema was cancelled.");
        return false;
    }
    if (int(documents_.size()) >= kMaxDocuments)
        return false;
    // Entered before the reading and the descent, so schemas that include each other in a circle
    // end here, and a document that failed is not tried again.
    loadedFiles_.insert(key, true);

    QString readError;
    const std::optional<QByteArray> document = read(url, readError);
    if (!document) {
        // An include that is not there leaves its declarations unknown, but one that cannot be
        // read as a schema file (a device, a pipe, too large) fails the schema.
        if (isMain
            || (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()) && error_.isEmpty()))
            error_ = readError;
        return false;
    }
    QString parseError;
    std::unique_ptr<XsdNode> root = parse(*document, parseError);
    // An include or import that is malformed or not a schema is passed over; only the named schema
    // reports it.
    if (!root || !root->isXsd("schema")) {
        if (isMain)
            error_ = root ? QStringLiteral("Not an XML schema: %1").arg(shown(url))
                          : QStringLiteral("The schema %1 is not well-formed. %2")
                                .arg(shown(url), parseError);
        return false;
    }

    QString targetNamespace = root->attribute("targetNamespace");
    if (targetNamespace.isEmpty() && !chameleonNamespace.isEmpty()) {
        // An included schema without a namespace takes that of the schema that includes it.
        targetNamespace = chameleonNamespace;
        if (!root->namespaces.contains({}))
            root->namespaces.insert({}, chameleonNamespace);
    }
    // Must come before index, which builds its keys from the targetNamespace of each node.
    setDocumentDefaults(*root, targetNamespace,
                        root->attribute("elementFormDefault") == "qualified",
                        root->attribute("attributeFormDefault") == "qualified");

    // The reference outlives the move below, and the growth of documents_ during the recursion,
    // because only the owning pointers change place.
    const XsdNode &schema = *root;
    documents_.push_back(std::move(root));
    index(schema, isMain);

    for (const XsdNode *child : schema.xsdChildren()) {
        const bool include = child->isXsd("include") || child->isXsd("redefine");
        const QString location = child->attribute("schemaLocation").trimmed();
        if ((!include && !child->isXsd("import")) || location.isEmpty())
            continue;
        // Relative to the document that names it: "../c/types.xsd" in /a/b/main.xsd leads to
        // /a/c/types.xsd.
        const QUrl childUrl = url.resolved(QUrl(location));
        // What comes from the network may not read the user's files. Without a fetch, schemas
        // on the network stay unread, and their declarations unknown.
        if (childUrl.isLocalFile() ? url.isLocalFile() : (fetch_ && isWebUrl(childUrl)))
            load(childUrl, include ? targetNamespace : QString(), false);
    }
    return true;
}

// Records only direct children of the schema element. When a name is declared twice, the table
// keeps the one indexed last, while allElements_ keeps both.
void XsdSchema::index(const XsdNode &schema, bool isMain)
{
    for (const XsdNode *child : schema.xsdChildren()) {
        const XsdName name = declaredName(*child);
        if (child->isXsd("element")) {
            elements_.insert(name, child);
            allElements_.push_back(child);
            if (isMain)
                mainElements_.push_back(child);
        } else if (child->isXsd("attribute")) {
            attributes_.insert(name, child);
        } else if (child->isXsd("complexType")) {
            complexTypes_.insert(name, child);
        } else if (child->isXsd("simpleType")) {
            simpleTypes_.insert(name, child);
        } else if (child->isXsd("group")) {
            groups_.insert(name, child);
        } else if (child->isXsd("attributeGroup")) {
            attributeGroups_.insert(name, child);
        }
    }
}
