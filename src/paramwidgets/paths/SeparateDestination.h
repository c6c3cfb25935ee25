#pragma once

#include "platform/paramdef/Parameter.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

/// The template by which each source dataset gets a destination of its own, such as
/// "/out/**/<basename>_v2.shp".
struct SeparateDestination
{
    Q_DECLARE_TR_FUNCTIONS(SeparateDestination)

public:
    QString folder;
    bool recreateSourceTree = false;
    QString suffix;

    static SeparateDestination fromTemplate(const QString &text);
    QString toTemplate() const;

    /// Lets the user edit a template. Gives the empty text when cancelled.
    static QString edit(const QString &text, const ui::param::def::FileSettings &settings,
                        bool allowRecreate, QWidget *parent);
};
