#pragma once

#include "vuxprompter_export.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

/// What a sample document holds.
struct XmlSampleOptions
{
    /// Which members of a substitution group, or which alternatives of a choice, are written.
    enum class Members { First, All, None };

    QString schemaLocation;
    /// Slash-separated element names from a top-level element; empty for the schema's one.
    QString pathToElement;
    /// Names of elements and attributes to leave out.
    QStringList namesToExclude;
    bool optionalAttributes = true;
    bool optionalElements = true;
    Members substitutions = Members::First;
    Members choices = Members::First;
    /// Comments tell of occurrences, choices and the schema's documentation.
    bool comments = true;
};

/// A sample document, or why there is none.
struct XmlSample
{
    enum class Outcome {
        Generated,
        Failed,
        /// The schema leaves open which element to write: see errorCode and the candidates.
        NeedsPath,
        /// The caller's stop asked the work to end.
        Cancelled,
    };

    Outcome outcome = Outcome::Failed;
    QString text;
    QString failure;
    /// "multiple_top_level_elements" or "abstract_path_result".
    QString errorCode;
    QStringList elementNames;
    /// The path of each candidate, to be given as XmlSampleOptions::pathToElement.
    QStringList elementPaths;
};

/// Writes a sample XML document of the kind that an XML schema describes. Schemas on the network
/// are read through the caller's fetch alone, and no external entity is resolved.
///
///     const XmlSample sample = XsdSampler::generate({.schemaLocation = "orders.xsd"});
///     if (sample.outcome == XmlSample::Outcome::Generated)
///         editor->setText(sample.text);
namespace XsdSampler {

/// The document at a web address, or nothing with the reason in `error`.
using Fetch = std::function<std::optional<QByteArray>(const QUrl &url, QString &error)>;
/// Asked before each schema document is read and at every step of the writing, from the thread
/// that generates; once it answers true, the work ends at once with Outcome::Cancelled.
using Stop = std::function<bool()>;

VUXPROMPTER_EXPORT XmlSample generate(const XmlSampleOptions &options, const Fetch &fetch = {},
                                      const Stop &stop = {});

/// Removes the comments that stand before the first element, then the surrounding white space.
/// What begins with anything else keeps its comments.
VUXPROMPTER_EXPORT QString stripLeadingComments(QString text);

} // namespace XsdSampler
