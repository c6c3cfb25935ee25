#pragma once

#include "platform/commands/QVUXCommand.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QStringList>

class VUXObjFormat;

/// Finds the format attributes that a reader offers, and the generic type of each.
class VUXPROMPTER_EXPORT QVUXReadFormatMetafileCommand : public QVUXCommand
{
    Q_OBJECT

public:
    struct FormatMetaFile
    {
        /// By name. The text is empty for a type that has no generic one.
        QHash<QString, QString> attributeTypes;
    };

    /// Of the reader's \a directives only "RUNTIME_MACROS" matters.
    explicit QVUXReadFormatMetafileCommand(const QString &formatName = {},
                                           const QStringList &directives = {});

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

signals:
    /// Emitted twice with the same answer: by the command's thread, and again just before
    /// `finished`.
    void resultReady(const FormatMetaFile &metafile);

protected:
    VUX_Status executeImp() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;

private:
    static QString formatAttributeType(const VUXObjFormat &format, const QString &name);
    static QHash<QString, QString> formatAttributesAndTypes(const VUXObjFormat &format);

    QString formatName_;
    QStringList directives_;
    FormatMetaFile result_;
};

Q_DECLARE_METATYPE(QVUXReadFormatMetafileCommand::FormatMetaFile)
