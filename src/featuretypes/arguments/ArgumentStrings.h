#pragma once

#include "featuretypes/arguments/Argument.h"

#include <QStringList>

namespace ftprops {

/// A list of texts, edited in a table dialog and written as a ':' list.
class ArgumentStrings : public Argument
{
public:
    QString edit(const QString &text, const VUXFormat *format, VUXSchema *schema,
                 QWidget *parent) override;

protected:
    virtual QStringList headers() const = 0;
    virtual int columns() const { return 1; }
    virtual QString title() const = 0;
    virtual QString prompt() const = 0;
};

/// The items of a list type.
class ArgumentStringList : public ArgumentStrings
{
protected:
    QStringList headers() const override { return {"Items"}; }
    QString title() const override;
    QString prompt() const override;
};

/// The subtypes of a type.
class ArgumentStringSet : public ArgumentStrings
{
protected:
    QStringList headers() const override { return {"Code"}; }
    QString title() const override;
    QString prompt() const override;
};

/// Subtype codes with their descriptions.
class ArgumentStringMap : public ArgumentStrings
{
protected:
    QStringList headers() const override;
    int columns() const override { return 2; }
    QString title() const override;
    QString prompt() const override;
};

} // namespace ftprops
