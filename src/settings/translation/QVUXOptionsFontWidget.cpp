#include "settings/translation/QVUXOptionsFontWidget.h"

#include "platform/paramdef/settings/Settings.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/pickers/QVUXFontDialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

QVUXOptionsFontWidget::QVUXOptionsFontWidget(const QFont &font, int editOptions, QWidget *parent)
    : QWidget(parent)
    , font_(font)
    , editOptions_(editOptions)
    , sample_(new QLabel(this))
    , browse_(new QVUXToolButton("ChooseFont", this))
{
    sample_->setObjectName("FontSample");
    sample_->setFrameShape(QFrame::StyledPanel);
    browse_->setText("...");
    browse_->setToolTip(tr("Choose a font"));
    browse_->setAccessibleName(tr("Choose a font"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(sample_, 1);
    layout->addWidget(browse_);
    connect(browse_, &QToolButton::clicked, this, &QVUXOptionsFontWidget::choose);
    showFont();
}

void QVUXOptionsFontWidget::setCurrentFont(const QFont &font)
{
    if (font == font_)
        return;
    font_ = font;
    showFont();
    emit fontChanged(font_);
}

QFont QVUXOptionsFontWidget::defaultLogFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

void QVUXOptionsFontWidget::choose()
{
    ui::param::def::FontSettings settings;
    settings.includeSize = editOptions_ != FamilyOnly;
    settings.includeStyle = editOptions_ != FamilyOnly;
    settings.includeEffects = false;
    if (const std::optional<QFont> chosen = QVUXFontDialog::getFont(font_, settings, this))
        setCurrentFont(*chosen);
}

void QVUXOptionsFontWidget::showFont()
{
    sample_->setFont(font_);
    sample_->setText(QStringLiteral("%1, %2").arg(font_.family()).arg(font_.pointSize()));
}
