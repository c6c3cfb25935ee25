/*
 * Builds the page of defaults for new workspaces, with one box for translation and one for
 * logging. The constructor creates the controls, binds them to their settings and lays them out
 * through a small helper that pairs labels with fields. There is no load or save code of its own,
 * as the bindings inherited from the base class describe how each value is kept.
 */
#include "settings/LMHSettingsWorkspace.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "settings/framework/CaptionLabel.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <utility>

namespace {

constexpr int kMaxLoggedFeatures = 5000;
constexpr int kDefaultLoggedFeatures = 200;
constexpr int kFieldColumnStretch = 3;
constexpr int kIntroMinimumCharacters = 30;

/// A box of rows, each a right-aligned label before its field.
class LabelledRows
{
public:
    LabelledRows(const QString &title, QWidget *parent)
        : box_(new QGroupBox(title, parent))
        , grid_(new QGridLayout(box_))
    {
        // The label column keeps a stretch of 0, so the extra width goes to the fields.
        grid_->setColumnStretch(1, kFieldColumnStretch);
    }

    void add(const QString &label, QWidget *field)
    {
        // An empty QGridLayout already reports one row, so the first pair lands in row 1 and the
        // next in row 2; the unused row 0 takes up no height.
        const int row = grid_->rowCount();
        auto *text = new CaptionLabel(label, box_);
        text->setBuddy(field);
        grid_->addWidget(text, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid_->addWidget(field, row, 1);
    }

    QGroupBox *box() const { return box_; }

private:
    // Must stay declared before the grid, whose initializer uses the box.
    QGroupBox *box_;
    QGridLayout *grid_;
};

} // namespace

LMHSettingsWorkspace::LMHSettingsWorkspace(QWidget *parent)
    : LoomhallSettingsPage(parent)
{
    title_ = tr("Workspace Defaults");
    setSubTitle(tr("Workspace Parameter Defaults"));
    icon_ = QVUXResourceManager::getIcon(":/images/parameter_workspace.png");
    helpTopic_ = "lmh_options_workspace";

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        tr("These settings are applied when creating a new workspace.  For the currently open "
           "workspace, change the parameter value using the 'Workspace Parameters' group in the "
           "navigator<br>"),
        this);
    intro->setWordWrap(true);
    // A wrapping label would otherwise ask for the width of a long line.
    intro->setMinimumWidth(intro->fontMetrics().averageCharWidth() * kIntroMinimumCharacters);

    // The helper lives only as long as the constructor; its group box belongs to the page and
    // stays.
    LabelledRows translation(tr("Translation Parameters"), this);
    auto *tolerance = new QDoubleSpinBox(this);
    tolerance->setValue(0.0);
    ignoreWheelUnlessFocused(tolerance);
    tolerance->setMinimum(0.0);
    bind(tolerance, "VUX Stroking Tolerance",
         {.property = "value", .defaultValue = 0, .kind = VUXStatValType::Value});
    translation.add(tr("Geometry Stroke Tolerance:"), tolerance);

    auto *rejected = new QVUXComboBox("rejectedHandling", this);
    rejected->addItems({tr("Terminate Translation"), tr("Continue Translation")});
    // The key asks whether to terminate, so entry 0 stores "YES" and entry 1 "NO". Reordering the
    // entries means changing the map.
    bind(rejected, "Terminate On Rejected Features",
         {.property = "currentIndex",
          .defaultValue = "YES",
          .map = {{0, QStringLiteral("YES")}, {1, QStringLiteral("NO")}},
          .kind = VUXStatValType::Flag});
    translation.add(tr("Rejected Feature Handling:"), rejected);

    QCheckBox *saveValues =
        addCheckBox("Save Parameter Values On Prompt And Run", true, VUXStatValType::Flag);
    translation.add(tr("Prompt And Run - Save Parameter Values:"), saveValues);

    LabelledRows logging(tr("Logging Parameters"), this);
    // QT_TR_NOOP only marks the labels; tr() translates them inside the loop. The keys are stored
    // names and stay as they are.
    for (const auto &[key, label] :
         {std::pair{"Max Features to Log", QT_TR_NOOP("Max Features To Log:")},
          std::pair{"Max Features to Record", QT_TR_NOOP("Max Features To Record:")}}) {
        QSpinBox *count = addSpinBox(QLatin1String(key), kDefaultLoggedFeatures,
                                     VUXStatValType::Value, 0, kMaxLoggedFeatures);
        // QSpinBox shows this text in place of its minimum, so 0 reads as "All Features". Raising
        // the minimum would attach the text to another number.
        count->setSpecialValueText(tr("All Features"));
        logging.add(tr(label), count);
    }

    layout->addWidget(intro);
    layout->addWidget(translation.box());
    layout->addWidget(logging.box());
    layout->addStretch(1);
}
