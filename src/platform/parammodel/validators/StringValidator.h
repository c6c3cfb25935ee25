#pragma once

#include "platform/parammodel/validators/Validator.h"

namespace ui::param::model {

/// The base of the validators that judge one text, such as that of a line edit.
class VUXPLATFORM_EXPORT StringValidator : public Validator
{
    Q_OBJECT

public:
    explicit StringValidator(QObject *parent = nullptr);

    const QString &string() const { return string_; }

public slots:
    /// Stores the text and validates it, also when it did not change.
    void setString(const QString &text);

private:
    QString string_;
};

} // namespace ui::param::model
