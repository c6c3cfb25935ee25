#pragma once

#include "vuxplatform_export.h"

class QWidget;

namespace ui::param::model {
class Validator;
}

/// Keeps @p widget enabled exactly while @p validator is valid, from now until either is destroyed.
VUXPLATFORM_EXPORT void QVUXEnableWhenValid(QWidget *widget,
                                            ui::param::model::Validator *validator);
