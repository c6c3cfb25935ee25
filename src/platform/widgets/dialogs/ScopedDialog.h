#pragma once

#include <QDialog>
#include <QPointer>

#include <utility>

/// Deletes a dialog at the end of the scope, unless its parent has taken it along before.
template<typename Dialog>
class ScopedDialog
{
public:
    template<typename... Arguments>
    explicit ScopedDialog(Arguments &&...arguments)
        : dialog_(new Dialog(std::forward<Arguments>(arguments)...))
    {}
    ~ScopedDialog() { delete dialog_; }
    Q_DISABLE_COPY_MOVE(ScopedDialog)

    Dialog *get() const { return dialog_; }
    Dialog *operator->() const { return dialog_; }
    bool accepted() const { return dialog_->exec() == QDialog::Accepted && dialog_; }

private:
    QPointer<Dialog> dialog_;
};
