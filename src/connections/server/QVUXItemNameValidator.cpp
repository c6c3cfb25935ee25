#include "connections/server/QVUXItemNameValidator.h"

#include <QCoreApplication>
#include <QRegularExpression>

bool QVUXItemNameValidator::operator()(const QString &value, QString &message) const
{
    static constexpr char kContext[] = "SingleStringValidator";
    if (value.isEmpty())
        return ui::param::model::refuse(
            message, QCoreApplication::translate(kContext, "A valid name is required"));
    static const QRegularExpression reserved(R"([%:\\/*?"<>|+&=])");
    if (value.contains(reserved)) {
        return ui::param::model::refuse(
            message, QCoreApplication::translate(kContext, "A valid name cannot contain any of the "
                                                           "following characters: ")
                         + R"(% \ / : * ? " < > | + & =)");
    }
    return true;
}
