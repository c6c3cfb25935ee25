#pragma once

namespace ui::param::model {
class Form;
}

/// Whether a password of \a form, enabled or not, was given to it unencrypted. A widget that folds
/// the form into one value must then write that value anew, or it would go back as it came.
bool holdsClearPassword(const ui::param::model::Form &form);
