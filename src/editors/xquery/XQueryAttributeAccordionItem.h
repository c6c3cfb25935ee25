#pragma once

#include "editors/panels/QVUXAttributeAccordionItem.h"

/// The attribute list of the XQuery editor, which inserts attribute reads as calls of the
/// engine's XQuery functions.
class XQueryAttributeAccordionItem : public QVUXAttributeAccordionItem
{
    Q_OBJECT

public:
    /// With `wrapInBraces` the calls are inserted as enclosed expressions.
    XQueryAttributeAccordionItem(ui::param::model::Parameter *parameter, bool wrapInBraces,
                                 QWidget *parent = nullptr);

protected:
    void addListAttribute(const QString &name) override;

private:
    bool wrapInBraces_;
};
