#pragma once

#include "featuretypes/arguments/Argument.h"
#include "vuxprompter_export.h"

#include <memory>

class AttributeTypeArgument;

namespace ftprops {

/// Picks the editor for an argument by its kind. Made on the stack for each use.
///
///     const QString text = ArgumentHandler(*argument).edit(old, format, schema, view);
class VUXPROMPTER_EXPORT ArgumentHandler
{
public:
    explicit ArgumentHandler(const AttributeTypeArgument &argument);
    virtual ~ArgumentHandler();

    QString edit(const QString &text, const VUXFormat *format, VUXSchema *schema, QWidget *parent);
    QWidget *createEditor(QWidget *parent) const;
    void setEditorData(QWidget *editor, const QString &text) const;

private:
    std::unique_ptr<Argument> editor_;
};

} // namespace ftprops
