/*
 * Holds the base operator, whose keyword falls back to its display name, and a linear search by
 * keyword in which the first match wins.
 */
#include "authoring/clauses/QVUXTestOperator.h"

QVUXTestOperator::QVUXTestOperator(const QString &displayName, const QString &keyword)
    : displayName_(displayName)
    , keyword_(keyword.isEmpty() ? displayName : keyword)
{}

QVUXTestOperator::~QVUXTestOperator() = default;

QVUXParameterDelegate *QVUXTestOperator::getRHSDelegate(ui::param::def::IUIContext *, bool) const
{
    return nullptr;
}

const QVUXTestOperator *findTestOperator(const QVUXTestOperators &operators, const QString &keyword)
{
    for (const auto &candidate : operators) {
        // The result is borrowed and lives only as long as the list's shared pointer.
        if (!candidate->isSeparator() && candidate->mappingFileName() == keyword)
            return candidate.get();
    }
    return nullptr;
}
