#pragma once

#include <QString>

/// What the last accepted reader and writer dialogs of this process chose.
struct LastChoices
{
    struct Choice
    {
        QString format;
        QString datasets;
        QString coordSys;
    };

    Choice &of(bool isSource) { return isSource ? source : destination; }

    Choice source;
    Choice destination;
    bool lastSourceDynamic = false;
    QString lastWriterMode;
};

inline LastChoices &lastChoices()
{
    static LastChoices choices;
    return choices;
}
