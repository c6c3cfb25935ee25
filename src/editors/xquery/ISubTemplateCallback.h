#pragma once

#include "vuxprompter_export.h"

#include <QStringList>

/// What a host tells the XQuery editor of its workspace: the names of the sub-templates that a
/// query may process, and of its geometry templates.
class VUXPROMPTER_EXPORT ISubTemplateCallback
{
public:
    virtual ~ISubTemplateCallback() = default;

    virtual QStringList subTemplateNames() = 0;
    virtual QStringList geometryTemplateNames() = 0;
};
