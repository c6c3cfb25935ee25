#pragma once

#include <QList>
#include <QString>

/// A file that defines one grid transformation.
struct GTransFile
{
    QString name;
    QString path;
    QString sourceSystem;
    QString destinationSystem;
};

/// The two folders of the home folder that hold such files.
QString gtransArchiveFolder();
QString gtransSystemFolder();

/// The files that name both of their systems, those of the archive folder first.
QList<GTransFile> scanGTransFiles();
