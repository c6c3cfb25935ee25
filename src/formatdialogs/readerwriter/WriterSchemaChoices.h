#pragma once

#include <QList>
#include <QStringList>

/// \file
/// The ways in which a new writer can come by its first feature types.

enum class WriterSchemaChoice {
    None = 0,
    Automatic = 1,
    Manual = 2,
    CopyFromReader = 3,
    Import = 4,
    Dynamic = 5,
    WriterProvidesSchema = 6,
};

/// How directives and metafiles spell the choice.
QString writerModeName(WriterSchemaChoice choice);
QString writerSchemaText(WriterSchemaChoice choice);
/// Rich text with a paragraph for each choice.
QString writerSchemaToolTip(const QList<WriterSchemaChoice> &choices);

/// What a writer's metafile says of its schema.
class WriterSchemaTraits
{
public:
    explicit WriterSchemaTraits(const QString &format, const QStringList &parameters = {});

    /// The writer has a schema of its own and takes no other.
    bool hasFixedSchema() const { return hasCannedSchema_ && !usesDefinitions_; }
    /// The writer has a schema of its own that the user may change.
    bool suppliesStartingSchema() const { return hasCannedSchema_ && usesDefinitions_; }

    QList<WriterSchemaChoice> offeredChoices(bool readerFeatureTypes) const;
    /// The format's default, offered or not; else \a lastMode if that is offered; else the choice
    /// that takes the least work.
    WriterSchemaChoice initialChoice(const QString &lastMode, bool readerFeatureTypes) const;

private:
    bool hasCannedSchema_;
    bool usesDefinitions_;
    bool supportsDynamicSchema_;
    QString defaultMode_;
};
