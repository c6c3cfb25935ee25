#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"

/// A side-panel list of the engine's XQuery functions: those that read features, process them or
/// write attributes, or those that read and process geometry.
class XQueryAccordionItem : public QVUXListViewAccordionItem
{
    Q_OBJECT

public:
    enum Option {
        QueryFunctions = 1,
        ProcessFunctions = 2,
        UpdateFunctions = 4,
        /// Calls are inserted bare, not as enclosed expressions.
        NoBraces = 8,
        /// The geometry functions in place of the feature functions.
        GeometryFunctions = 16,
        /// The JSON attribute functions in place of the XML ones.
        JsonAttributes = 32,
    };

    /// `options` is a combination of Option bits.
    explicit XQueryAccordionItem(int options, QWidget *parent = nullptr);

private:
    void addGeometryFunctions(int options);
    void addFeatureFunctions(int options);
    void addFunction(const QString &prefix, const QString &name, int form);

    bool wrapInBraces_;
};
