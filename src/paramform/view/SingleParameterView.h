#pragma once

#include "paramform/view/QVUXQueryView.h"
#include "vuxprompter_export.h"

/// The view of a form with one required parameter, to stand among the other widgets of a dialog.
/// It owns that form.
class VUXPROMPTER_EXPORT SingleParameterView : public QVUXQueryView
{
    Q_OBJECT

public:
    struct Field
    {
        QString type;
        QString name;
        QString prompt = {};
        QString config = {};
        QString value = {};
        /// When not empty, a group box frames the parameter.
        QString groupTitle = {};
    };

    SingleParameterView(const Field &field, QWidget *parent);

    QVUXParameter *field() const { return field_; }
    QString value() const;

    /// The value of a file or folder parameter, without the quotes that it is stored in.
    QString path() const;
    void setPath(const QString &path);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QVUXParameter *const field_;
};
