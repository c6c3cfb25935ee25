/*
 * Pairs a combo box of writers with a button that opens help on the one picked. setFormats fills
 * the box and, alongside it, a hash from each description to its format name; showWriterHelp and
 * updateHelpButton look the current text up in that hash. A change of text first reaches listeners
 * through currentIndexChanged and then updates the button.
 */
#include "featuretypes/properties/WriterSelectionWidget.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/schema/VUXFormat.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/formats/FormatHelp.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

using HelpType = ui::param::model::FormatUtil::HelpContentType;

namespace {

// Counted in widths of the letter x: with an x of 7 pixels the box can shrink to 140 pixels, not
// further.
constexpr int kNarrowestCharacters = 20;

} // namespace

WriterSelectionWidget::WriterSelectionWidget(const QList<VUXFormat *> &writers, QWidget *parent)
    : QWidget(parent)
    , comboBox_(new QVUXComboBox("writer-choices", this))
    , helpButton_(new QVUXPushButton("WriterHelpButton", QString(), this))
{
    helpButton_->setIcon(QVUXResourceManager::getIcon(":/images/info.png"));
    helpButton_->setAccessibleName(tr("Writer Help"));
    helpButton_->setToolTip(tr("Writer Help"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The box asks for room to show the longest writer whole, yet gives way on a narrow screen.
    comboBox_->setMinimumWidth(kNarrowestCharacters
                               * comboBox_->fontMetrics().horizontalAdvance(QLatin1Char('x')));
    layout->addWidget(comboBox_, 1);
    layout->addWidget(helpButton_);
    setFocusProxy(comboBox_);
    setFormats(writers);
    connect(helpButton_, &QPushButton::clicked, this, &WriterSelectionWidget::showWriterHelp);
    connect(comboBox_, &QComboBox::currentTextChanged, this,
            &WriterSelectionWidget::currentIndexChanged);
    connect(comboBox_, &QComboBox::currentTextChanged, this,
            &WriterSelectionWidget::updateHelpButton);
}

void WriterSelectionWidget::setFormats(const QList<VUXFormat *> &writers)
{
    {
        // Clearing and refilling would otherwise emit currentTextChanged for passing states; since
        // the signals are blocked, the button is updated by hand below.
        const QSignalBlocker blocker(comboBox_);
        comboBox_->clear();
        formatsByDescription_.clear();
        for (const VUXFormat *writer : writers) {
            if (!writer)
                continue;
            comboBox_->addItem(writer->description(), writer->keyword());
            // Two writers with one description get two items but share one entry, which holds the
            // later one's format.
            formatsByDescription_.insert(writer->description(), writer->format());
        }
    }
    updateHelpButton();
}

void WriterSelectionWidget::showWriterHelp()
{
    showFormatHelp(formatsByDescription_.value(comboBox_->currentText()), HelpType::WriterOverview,
                   this);
}

void WriterSelectionWidget::updateHelpButton()
{
    helpButton_->setEnabled(formatHasHelp(formatsByDescription_.value(comboBox_->currentText()),
                                          HelpType::WriterOverview));
}
