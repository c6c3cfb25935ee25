#pragma once

#include "paramform/controller/QVUXController.h"

#include <memory>

class QStringListModel;

/// Runs the LAS writer's form: shows, read-only, the point components that the chosen version of
/// the format always writes.
class QVUXLasDestController : public QVUXController
{
    Q_OBJECT

public:
    QVUXLasDestController();
    ~QVUXLasDestController() override;

    void initQueryView(QVUXQueryView *view) override;

    /// The components that \a version always writes; none for a version that is not known.
    static QStringList fixedComponents(const QString &version);

private slots:
    void onVersionParamChanged(const QString &version);

private:
    std::unique_ptr<QStringListModel> components_;
};
