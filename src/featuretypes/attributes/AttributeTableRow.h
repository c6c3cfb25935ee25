#pragma once

#include <QString>

/// One attribute as an attribute table shows it. Width and precision are the texts of the type's
/// first two arguments.
struct AttributeTableRow
{
    bool exposed = true;
    int connectionStatus = 0; ///< a VUXSchema::ConnectionStatus
    int listElementCount = 0; ///< for a list attribute "a{}", the elements the schema holds
    QString name;
    QString type; ///< a name of the model's type dictionary, or a base name that is none
    QString value;
    QString width;
    QString precision;
    QString indexType;
};
