#pragma once

#include "vuxprompter_export.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

#include <memory>
#include <vector>

/// The XML Schema namespace.
inline constexpr char kXsdNamespace[] = "http://www.w3.org/2001/XMLSchema";

/// One element of a schema document, as far as a sample needs it.
struct XsdNode
{
    QString namespaceUri;
    QString name; ///< The local name.
    QHash<QString, QString> attributes;
    /// Prefixes in scope, the default namespace under "".
    QHash<QString, QString> namespaces;
    QString text;
    const XsdNode *parent = nullptr;
    std::vector<std::unique_ptr<XsdNode>> children;
    /// The target namespace of the document that holds the node.
    QString targetNamespace;
    bool elementsQualified = false;
    bool attributesQualified = false;

    bool isXsd(const char *localName) const;
    /// An element, a model group or a wildcard in a content model.
    bool isParticle() const;
    QString attribute(const QString &name) const { return attributes.value(name); }
    bool hasAttribute(const QString &name) const { return attributes.contains(name); }
    /// The XSD children, in order.
    std::vector<const XsdNode *> xsdChildren() const;
    const XsdNode *xsdChild(const char *localName) const;
};

/// A name in a namespace.
struct XsdName
{
    QString namespaceUri;
    QString name;

    bool operator==(const XsdName &) const = default;
};

uint qHash(const XsdName &name, uint seed = 0);

/// A schema and the schemas that it includes and imports, read without resolving external
/// entities. Schemas on the network are read only through the caller's fetch, and a schema from
/// the network may name no local file.
class VUXPROMPTER_EXPORT XsdSchema
{
public:
    /// The document at a web address, or nothing with the reason in `error`.
    using Fetch = std::function<std::optional<QByteArray>(const QUrl &url, QString &error)>;
    /// Asked before each document is read; once it answers true, nothing more is read.
    using Stop = std::function<bool()>;

    /// Reads the schema at `location`, a path or a URL. On failure isValid() is false and
    /// errorString() says why.
    explicit XsdSchema(const QString &location, const Fetch &fetch = {}, const Stop &stop = {});
    ~XsdSchema();

    bool isValid() const { return error_.isEmpty(); }
    QString errorString() const { return error_; }
    /// Whether the stop ended the reading.
    bool stopped() const { return stopped_; }

    /// The top-level elements of the schema that was named, in document order.
    std::vector<const XsdNode *> topLevelElements() const { return mainElements_; }
    /// The top-level element of that local name in any of the documents.
    const XsdNode *topLevelElementNamed(const QString &localName) const;

    const XsdNode *element(const XsdName &name) const { return elements_.value(name); }
    const XsdNode *attribute(const XsdName &name) const { return attributes_.value(name); }
    const XsdNode *complexType(const XsdName &name) const { return complexTypes_.value(name); }
    const XsdNode *simpleType(const XsdName &name) const { return simpleTypes_.value(name); }
    const XsdNode *group(const XsdName &name) const { return groups_.value(name); }
    const XsdNode *attributeGroup(const XsdName &name) const
    {
        return attributeGroups_.value(name);
    }
    /// The top-level elements that name `head` as their substitution group head, in order.
    std::vector<const XsdNode *> substitutes(const XsdNode *head) const;
    /// The elements that can stand for `head`, directly or through other members, that are not
    /// abstract themselves.
    std::vector<const XsdNode *> concreteSubstitutes(const XsdNode &head) const;
    static bool isAbstract(const XsdNode &element);

    /// The element that a path of element names reaches, from a top-level element down.
    struct Located
    {
        const XsdNode *element = nullptr; ///< Null when the path leads nowhere.
        bool global = false;
        /// The path of the element's parent; empty for a top-level element.
        QString parentPath;
    };
    /// Steps may carry a prefix, which is not compared.
    Located locate(const QString &path) const;

    /// The prefix that the documents themselves give a namespace; empty if none does.
    QString preferredPrefix(const QString &namespaceUri) const;

    /// The name that a QName attribute of `node` stands for; an empty name without one.
    static XsdName resolve(const XsdNode &node, const QString &attribute);
    /// The name that a top-level declaration gives itself.
    static XsdName declaredName(const XsdNode &node);

private:
    bool load(const QUrl &url, const QString &chameleonNamespace, bool isMain);
    std::optional<QByteArray> read(const QUrl &url, QString &error) const;
    void index(const XsdNode &schema, bool isMain);

    Fetch fetch_;
    Stop stop_;
    bool stopped_ = false;
    QString error_;
    std::vector<std::unique_ptr<XsdNode>> documents_;
    QHash<QString, bool> loadedFiles_;
    std::vector<const XsdNode *> mainElements_;
    std::vector<const XsdNode *> allElements_;
    QHash<XsdName, const XsdNode *> elements_;
    QHash<XsdName, const XsdNode *> attributes_;
    QHash<XsdName, const XsdNode *> complexTypes_;
    QHash<XsdName, const XsdNode *> simpleTypes_;
    QHash<XsdName, const XsdNode *> groups_;
    QHash<XsdName, const XsdNode *> attributeGroups_;
};
