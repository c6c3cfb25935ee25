#pragma once

#include "paramform/controller/QVUXController.h"

/// Runs the GDQ reader's and writer's forms: the connection choice offers to fill the connection
/// from one of the partner platform's connection files.
class QVUXGDQController : public QVUXController
{
    Q_OBJECT

public:
    void initQueryView(QVUXQueryView *view) override;

private slots:
    void onConnectionChanged(const QString &value);

private:
    void populateFromConnectionFile();
    /// Shows \a value in the widget of \a name, when the form has one.
    void show(const QString &name, const QString &value) const;
};
