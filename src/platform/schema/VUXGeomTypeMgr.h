#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

/// The geometry types of one format and the generic ones they stand for, as the format file's
/// `[geometry types]` lines give them: `polygon vux_polygon`.
class VUXPLATFORM_EXPORT VUXGeomTypeMgr
{
public:
    /// \a typeMap alternates format and generic names.
    explicit VUXGeomTypeMgr(const QStringList &typeMap = {});

    bool isEmpty() const { return formatNames_.isEmpty(); }

    // Walks the format's own names in file order, each once.
    void startIterator() { position_ = 0; }
    bool advanceIterator();
    QString getCurrentFormatName() const { return current_; }

    /// The first generic name of \a formatName; empty when it is none of the format's.
    QString makeGeneric(const QString &formatName) const;
    /// The first format name of \a generic; empty when the format has none.
    QString makeFormatSpecific(const QString &generic) const;
    /// The format name that holds geometries of the generic type \a generic: its own, else the
    /// multi type of a single one, else the single type of a multi one (a format whose polygon
    /// holds several parts), else the collection; empty when the format has none of them.
    QString formatNameHolding(const QString &generic) const;

private:
    QStringList formatNames_;
    QStringList genericNames_;
    QStringList distinctNames_;
    int position_ = 0;
    QString current_;
};
