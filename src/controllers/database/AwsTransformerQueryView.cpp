#include "controllers/database/AwsTransformerQueryView.h"

#include "controllers/database/AwsQueryViewController.h"

AwsTransformerQueryView::AwsTransformerQueryView(ui::param::model::Form &form, QWidget *parent)
    : QVUXQueryView(form, parent)
    , keys_(std::make_unique<AwsQueryViewController>())
{
    keys_->setConnectionQaptEncoded(false);
    keys_->setAccessKeyNames("AWS_ACCESS_KEY", "AWS_SECRET_KEY");
    keys_->initQueryView(this);
}

AwsTransformerQueryView::~AwsTransformerQueryView() = default;
