#pragma once

#include <QMenu>

class QVUXCachedDataModel;
class QVUXParameter;

/// The menu that gives a parameter a special value.
///
/// Made empty; its entries, the widget's own among them, are made when it is first about to show
/// or asked for, and each submenu is filled when that is about to show.
class QVUXParameterValueMenu : public QMenu
{
    Q_OBJECT

public:
    explicit QVUXParameterValueMenu(QVUXParameter &owner);

    void populate();

    // Each is null when the parameter does not support that kind of value.
    QMenu *attributeValueMenu();
    QAction *attributeValueAction();
    QAction *setToNullAction();

    void setIncludeNoOp(bool include);

    void invalidateAttributes() { attributeMenuBuilt_ = false; }
    void invalidateUserParameters() { userParameterMenuBuilt_ = false; }
    void invalidateCachedValues() { cachedValuesMenuBuilt_ = false; }

private:
    void addLeadingEntries();
    void addAttributeEntries();
    void addCachedValueEntries();
    void addTrailingEntries();

    void updateAttributeAction();
    void initializeAttributeMenu();

    void initializeParameterMenu();
    void addMacroMenu(const QString &title, const QIcon &menuIcon, const QIcon &entryIcon,
                      QStringList names);
    QAction *addReference(QMenu &menu, const QIcon &icon, const QString &name);

    QVUXCachedDataModel *cachedValues() const;
    void updateSetCachedValueAction();
    void initializeCachedValueMenu();
    void promptCachedDataValues();

    QVUXParameter &owner_;
    QMenu *attributeValueMenu_ = nullptr;
    QAction *attributeValueAction_ = nullptr;
    QMenu *cachedValuesMenu_ = nullptr;
    QAction *cachedValuesAction_ = nullptr;
    QMenu *userParameterMenu_ = nullptr;
    QAction *setToNullAction_ = nullptr;
    QAction *noOpAction_ = nullptr;
    bool populated_ = false;
    bool includeNoOp_ = true;
    bool attributeMenuBuilt_ = false;
    bool userParameterMenuBuilt_ = false;
    bool cachedValuesMenuBuilt_ = false;
};
