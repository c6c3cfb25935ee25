#pragma once

#include "platform/parammodel/validators/SingleStringValidator.h"

#include <utility>
#include <vector>

namespace ui::param::model {

/// A set of validators by name, of which the current one judges the text.
///
/// A parameter widget keeps one for each kind of value. While the current name has no validator,
/// every text is valid.
class VUXPLATFORM_EXPORT NamedStringValidator : public StringValidator, private ValidatorWatcher
{
    Q_OBJECT

public:
    explicit NamedStringValidator(QObject *parent = nullptr);
    ~NamedStringValidator() override;

    /// Takes ownership, and deletes the validator that had the name. Null just removes that one.
    void setNamedValidator(const QString &name, SingleStringValidator *validator);
    SingleStringValidator *namedValidator(const QString &name) const;

    void setCurrentValidator(const QString &name);
    SingleStringValidator *currentValidator() const;
    const QString &currentName() const { return currentName_; }

    bool isIdle() const override;

public slots:
    void validate() override;

private:
    void watchedVerdictChanged(Validator *watched) override;
    void watchedDestroyed(Validator *watched) override;

    void mirrorCurrent();

    // A handful of names at most, and a widget of every row of a form holds one such set: a hash
    // table would weigh more than its entries. One destroyed elsewhere leaves a null entry.
    std::vector<std::pair<QString, SingleStringValidator *>> validators_;
    QString currentName_;
};

} // namespace ui::param::model
