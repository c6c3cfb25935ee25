#pragma once

#include "platform/core/VUXTestEvaluator.h"
#include "vuxprompter_export.h"

#include <QString>

#include <memory>
#include <vector>

class QVUXParameterDelegate;

namespace ui::param::def {
class IUIContext;
}

/// Tells the clause editors about one operator: its names, the modes in which it compares, and how
/// its right value is edited. A host may derive operators of its own.
class VUXPROMPTER_EXPORT QVUXTestOperator
{
public:
    /// Without a keyword, the display name serves as one.
    explicit QVUXTestOperator(const QString &displayName, const QString &keyword = {});
    QVUXTestOperator(const QVUXTestOperator &) = default;
    QVUXTestOperator &operator=(const QVUXTestOperator &) = default;
    virtual ~QVUXTestOperator();

    const QString &displayName() const { return displayName_; }
    /// The keyword that a clause stores.
    const QString &mappingFileName() const { return keyword_; }

    /// The editor of the right value, which the operator owns; null for the table's usual one.
    virtual QVUXParameterDelegate *getRHSDelegate(ui::param::def::IUIContext *context,
                                                  bool encoded) const;
    /// A deprecated operator is only offered to a clause that has it already.
    virtual bool deprecated() const { return false; }
    virtual bool lhsInterpretAsAttribute() const { return false; }
    virtual bool disableRhs() const { return lhsInterpretAsAttribute(); }
    virtual VUXTestEvaluator::TestMode defaultMode() const { return VUXTestEvaluator::TEST; }
    /// A mask of VUXTestEvaluator::TestMode.
    virtual int supportedModes() const { return defaultMode(); }
    virtual bool isSeparator() const { return false; }

private:
    QString displayName_;
    QString keyword_;
};

/// Operators in the order in which they are offered.
using QVUXTestOperators = std::vector<std::shared_ptr<QVUXTestOperator>>;

/// Null for an unknown keyword. A separator is never found.
VUXPROMPTER_EXPORT const QVUXTestOperator *findTestOperator(const QVUXTestOperators &operators,
                                                            const QString &keyword);
