#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"
#include "vuxprompter_export.h"

/// Accepts a seed file of the design-file version that a writer makes. A file whose first byte is
/// above 200 is of version 8; any other, and whatever is no regular file, counts as version 7.
/// Only a regular file is opened, so a FIFO or a device cannot hold up the form.
class VUXPROMPTER_EXPORT QVUXIgdsSeedVersionValidator : public ui::param::model::StringValidateFunc
{
public:
    explicit QVUXIgdsSeedVersionValidator(bool version8Expected);
    ~QVUXIgdsSeedVersionValidator() override;

    /// \a value is the seed setting, a quoted list whose first item is the path.
    bool operator()(const QString &value, QString &message) const override;

    /// Whether \a path names a version 8 seed file.
    static bool isVersion8(const QString &path);

private:
    bool version8Expected_;
};
