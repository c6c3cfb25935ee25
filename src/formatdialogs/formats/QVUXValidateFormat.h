#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <QCoreApplication>

class QVUXParameterFormatPick;

/// Accepts the short name of a known format, and the long name that a pick shows for its value.
class QVUXValidateFormat : public ui::param::model::StringValidateFunc
{
    Q_DECLARE_TR_FUNCTIONS(QVUXValidateFormat)

public:
    explicit QVUXValidateFormat(const QVUXParameterFormatPick &pick)
        : pick_(pick)
    {}

    bool operator()(const QString &text, QString &message) const override;

private:
    const QVUXParameterFormatPick &pick_;
};
