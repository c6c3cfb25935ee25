#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/formats/QVUXFormatModel.h"
#include "vuxprompter_export.h"

#include <QPointer>

class QCompleter;
class QVUXComboBox;
class QVUXFormatGallery;

/// Picks a reader or writer format: by typing, from the recent ones, or from the gallery. The value
/// is the format's short name, and its long name is what shows.
class VUXPROMPTER_EXPORT QVUXParameterFormatPick : public QVUXParameter
{
    Q_OBJECT

public:
    using ListMode = FormatFilter::ListMode;

    /// What setFormat() does with a format that the pick does not offer.
    enum class IfNotOffered { Clear, Force };

    QVUXParameterFormatPick(ui::param::model::Parameter &parameter, QWidget *parent);
    ~QVUXParameterFormatPick() override;

    bool isWriter() const { return isWriter_; }
    QVUXComboBox *comboBox() const { return comboBox_; }

    /// An unknown name empties the value and leaves the text on show.
    void setFormat(const QString &name, IfNotOffered ifNotOffered = IfNotOffered::Clear);
    void setFormatList(ListMode mode, const QStringList &list);

    /// Downloads a format of the hub, at most once. Returns its file, or nothing.
    QString fetchRemoteFormat(const QString &name);

    /// The long name in the user's language; empty for an unknown format.
    static QString displayName(const QString &format);

    void retranslateUi() override;
    bool doEditDialog(QWidget *parent) override;
    QString localizedDisplayText(const QString &text) const override;

public slots:
    void showDialog();
    void updateRecentList();

    /// Takes "A|B" to offer only those formats, or "$A|B" to offer all others. With a leading "@"
    /// it changes nothing, and a leading "^" means nothing here.
    void setForceFormatString(const QString &str);
    void excludeFormats(const QStringList &formats);
    /// With a single format, that becomes the value and cannot be changed.
    void forceFormats(const QStringList &formats);
    void setFilterByFormatType(const QString &type);

    void setFormatFromCompleter(const QModelIndex &index);
    void setAllowNewFormatCreation(bool allow);
    void setFormatGalleryTitle(const QString &title);

signals:
    void formatChanged(const QString &shortName);
    /// Comes just before formatChanged().
    void formatPickerTextChanged(bool hasFormat);

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void addValidationFunctions(ui::param::model::MultiStringValidateFunc *functions) override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &newValue) override;

private:
    void dialogInit();
    QVUXFormatModel *createModel(QVUXFormatModel::Kind kind, const FormatFilter &filter);
    bool isOffered(const QString &format, IfNotOffered ifNotOffered);
    void showFormat(const QString &format);
    void addListEntries(const QStringList &formats);
    void takeTypedText(const QString &text);
    void finishTyping();

    const bool isWriter_;
    FormatFilter filter_;
    QVUXComboBox *comboBox_ = nullptr;
    QAction *selectFormatAction_ = nullptr;
    /// One format was forced on the widget: there is nothing to select.
    bool formatForced_ = false;
    QPointer<QVUXFormatGallery> gallery_;
    QVUXFormatModel *galleryModel_ = nullptr;
    QVUXFormatModel *completerModel_ = nullptr;
    QCompleter *completer_ = nullptr;
    QHash<QString, QString> remoteFormatPaths_;
};
