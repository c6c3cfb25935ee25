#pragma once

#include "vuxprompter_export.h"

#include <QSortFilterProxyModel>
#include <QStringMatcher>

/// Shows the packages whose search text (ItemRole::SearchText) holds the pattern, ignoring case.
class VUXPROMPTER_EXPORT QVUXPackageFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QVUXPackageFilterProxyModel(QObject *parent = nullptr);

    void setPattern(const QString &pattern);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString pattern_;
    QStringMatcher matcher_;
};
