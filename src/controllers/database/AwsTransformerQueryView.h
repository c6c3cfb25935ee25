#pragma once

#include "paramform/view/QVUXQueryView.h"
#include "vuxprompter_export.h"

#include <memory>

class AwsQueryViewController;

/// The view of a transformer's form that takes access keys: embedding a saved connection fills
/// the fields AWS_ACCESS_KEY and AWS_SECRET_KEY from it.
class VUXPROMPTER_EXPORT AwsTransformerQueryView : public QVUXQueryView
{
    Q_OBJECT

public:
    AwsTransformerQueryView(ui::param::model::Form &form, QWidget *parent = nullptr);
    ~AwsTransformerQueryView() override;

private:
    std::unique_ptr<AwsQueryViewController> keys_;
};
