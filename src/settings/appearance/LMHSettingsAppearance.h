#pragma once

#include "platform/core/BookmarkPalette.h"
#include "settings/LoomhallSettingsPage.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVUXQueryView;
namespace ui::param::model {
class Form;
}

/// The options page "Appearance": the theme, the canvas font and how nodes and connections are
/// drawn, the bookmark palette with a table for the user's own, annotation defaults and the
/// connection styles. The theme, the user's palette and the styles are written by the page itself.
class VUXPROMPTER_EXPORT LMHSettingsAppearance : public LoomhallSettingsPage
{
    Q_OBJECT

public:
    explicit LMHSettingsAppearance(QWidget *parent = nullptr);
    ~LMHSettingsAppearance() override;

    bool saveSettings() override;
    void loadSettings() override;
    void loadDefaults() override;
    bool modified() const override;
    bool isValid(QString &message) const override;

    QString paletteToJson() const;
    QString linkStylesToJson() const;
    void setPalette(const QList<PaletteColor> &colors);
    void setLinkStyles(const QList<QVUXLinkStyle> &styles);

public slots:
    void configureSoundEvents();
    void onCurrentPaletteIndexChanged(int index);
    void showRestartMessage();
    void onThemeChange();
    void promptAnnotationColor();
    void importPalette();
    void exportPalette();
    void importLinkStyles();
    void exportLinkStyles();

private:
    QWidget *createRestartBox();
    QWidget *createThemeBox();
    QWidget *createCanvasBox();
    QWidget *createBookmarkBox();
    QWidget *createAnnotationBox();
    QWidget *createLinkStyleBox();
    QWidget *createAdvancedBox();
    /// A view of the form that \a define makes, holding the table \a table.
    QVUXQueryView *createTableView(void (*define)(ui::param::model::Form &), const QString &table,
                                   bool allowInvalid, QPushButton **import,
                                   QPushButton **exportButton);
    void fillPaletteComboBox();
    void bindPaletteComboBox();
    void fillAnnotationColors(bool dark);
    void addAnnotationColor(const QVUXColourI &colour, const QString &text);
    QString controlsTheme() const;
    void setTheme(const QString &name);
    void setTableValue(QVUXQueryView *view, const QString &table, const QString &value);
    QString tableValue(QVUXQueryView *view, const QString &table) const;
    /// The file's bytes, or nothing after telling the user that it cannot be read.
    std::optional<QByteArray> readImport(const QString &path);
    void writeExport(const QString &path, const QString &text);

    QVUXQueryView *paletteView_ = nullptr;
    QVUXQueryView *linkStyleView_ = nullptr;
    int customPaletteIndex_ = -1;
    QComboBox *palette_ = nullptr;
    QString rememberedLinkStyles_;
    QString rememberedCustomPalette_;
    QString rememberedTheme_;
    mutable bool modified_ = false;
    QGroupBox *restartWarning_ = nullptr;
    QRadioButton *dark_ = nullptr;
    QRadioButton *light_ = nullptr;
    QCheckBox *deuteranopia_ = nullptr;
    bool restartNeeded_ = false;
    QList<QVUXColourI> annotationColours_;
    QComboBox *annotationColour_ = nullptr;
    QPushButton *paletteImport_ = nullptr;
    QPushButton *paletteExport_ = nullptr;
};
