#pragma once

#include "platform/formats/FormatDirection.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

/// The description of one format: its record in the format database, its forms, its attribute types
/// and the rules by which its datasets are opened. The file syntax is in docs/formats.md.
///
///     const auto metafile = QVUXFormatMetafile::instance("CSV2");
///     const QStringList lines = metafile.settingsLines(FormatDirection::Reader);
///
/// A metafile is a cheap value that may be used from any thread. That of an unknown format is
/// empty.
class VUXPLATFORM_EXPORT QVUXFormatMetafile
{
public:
    enum class Section {
        Format,
        AttributeTypes,
        AttributeArguments,
        GeometryTypes,
        Connection,
        Reader,
        ReaderSettings,
        ReaderAttributes,
        ReaderFeatureTypeSettings,
        Writer,
        WriterSettings,
        WriterAttributes,
        WriterFeatureTypeSettings,
    };

    /// The metafile of a known format. `parameters` are alternating setting names and values, as
    /// QVUXBuildParametersListForGetProperties gives them; they fill the references in
    /// parameter() and deflineParameters().
    static QVUXFormatMetafile instance(const QString &format, const QStringList &parameters = {});

    /// Reads a format file. The result is empty, and the log says why, when the file is faulty.
    static QVUXFormatMetafile fromFile(const QString &path);

    QVUXFormatMetafile() = default;
    explicit QVUXFormatMetafile(const QString &format);

    bool isEmpty() const { return format_.isEmpty(); }
    QString format() const { return format_; }
    bool supports(FormatDirection direction) const;

    QStringList lines(Section section) const;
    void setLines(Section section, const QStringList &lines);

    /// The format's record: "FORMAT_LONG_NAME", "DATASET_TYPE" and so on.
    QHash<QString, QString> properties() const { return properties_; }
    QString property(const QString &key, const QString &fallback = {}) const;
    void setProperty(const QString &key, const QString &value);

    /// A key of the reader or writer section or, failing that, of the record.
    QString parameter(const QString &key, FormatDirection direction) const;

    /// The lines of the reader or writer section, among them the rules for the driver.
    QStringList driverRules(FormatDirection direction) const;
    QStringList settingsLines(FormatDirection direction) const;
    QStringList connectionLines() const { return lines(Section::Connection); }

    /// Alternating names and types of the attributes that the format adds to every feature.
    QStringList formatAttributes(FormatDirection direction) const;

    /// Alternating GUI lines and default values of the settings that each feature type has.
    QStringList deflineParameters(FormatDirection direction) const;

    /// The record together with the lists that VUXObjFormat is built from.
    QHash<QString, QString> formatMetafileInfo() const;

private:
    QString format_;
    QHash<QString, QString> properties_;
    QHash<int, QStringList> sections_;
    QHash<QString, QString> parameters_;
};
