#pragma once

#include "platform/paramdef/IUIContext.h"
#include "vuxplatform_export.h"

#include <QAbstractListModel>
#include <QSet>
#include <QSharedPointer>

class QVUXReadUniqueAttributesCommand;

/// The distinct values that an attribute has in some feature caches. They are read in the
/// background and appear all at once; a cache that can't be read adds none.
class VUXPLATFORM_EXPORT QVUXCachedDataModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using FeatureCaches = QList<ui::param::def::IUIContext::FeatureCache>;

    /// @p expression is the attribute's name, bare or inside "@Value(" and ")".
    QVUXCachedDataModel(const FeatureCaches &caches, const QString &expression,
                        QObject *parent = nullptr);
    ~QVUXCachedDataModel() override;

    bool isDone() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    void readingFinished();

private:
    void readNextCache();
    void collectValues();

    FeatureCaches unread_;
    QString attribute_;
    QSharedPointer<QVUXReadUniqueAttributesCommand> command_;
    QSet<QString> collected_;
    QStringList values_;
};
