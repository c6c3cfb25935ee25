#pragma once

#include "connections/webservices/QVUXWebServiceView.h"

class QGroupBox;
class QStandardItemModel;
class QVUXComboBox;
class QVUXHttpHeaderTable;
class QVUXPushButton;
class QVUXTableWidget;

/// The manager's pane for a token service: the parameters that its connections ask for, the
/// request that trades them for a token, where the reply holds the token and its expiry, and where
/// API calls carry the token.
class VUXPROMPTER_EXPORT QVUXTokenServiceView : public QVUXWebServiceView
{
    Q_OBJECT

public:
    /// The columns of a connection parameter's row.
    enum Column { PromptColumn, KeyColumn, TypeColumn, ConfigColumn, OptionalColumn, ColumnCount };
    /// The date format proposed for the "Date" entry, under this role.
    static constexpr int kProposedFormatRole = Qt::UserRole + 1;

    explicit QVUXTokenServiceView(QWidget *parent = nullptr);

    void load(IVUXWebService *service, bool readOnly) override;
    void store(IVUXWebService *service) override;

    /// The GUI line of the parameter in a row.
    QString guiLine(int row) const;

private slots:
    void onEdit();
    void onAdd();
    void onExpiryTimeFormatActivated(int index);
    void accessTokenPlacementChanged();

private:
    QWidget *createParameterGroup();
    QWidget *createGenerationGroup();
    QWidget *createApiCallGroup();
    void loadParameters(const IVUXWebService &service, bool locked);
    QStringList keysExcept(int row) const;
    void writeRow(int row, const struct PublishedRow &values);

    QVUXTableWidget *parameterTable_;
    QStandardItemModel *parameterModel_;
    QVUXPushButton *editButton_;
    QVUXHttpHeaderTable *requestHeaders_;
    QGroupBox *generationGroup_;
    QVUXLineEdit *requestUrl_;
    QVUXLineEdit *requestData_;
    QVUXLineEdit *tokenObjectKey_;
    QVUXLineEdit *expiryObjectKey_;
    // The box makes its line edit, so that goes first.
    QVUXLineEdit *placementEdit_ = nullptr;
    QVUXComboBox *placement_;
    QVUXLineEdit *tokenItemKey_;
    QVUXLineEdit *headerFormat_;
    QVUXComboBox *expiryFormat_;
    QVUXLineEdit *expiryFormatEdit_;
};
