#pragma once

#include "platform/connections/objects/FieldRecord.h"

/// The definition of a web service that connections authenticate against; each kind is a subclass.
///
/// A service may be based on another. Its getters then give the base's value of every field that
/// it has not set itself.
class VUXPLATFORM_EXPORT IVUXWebService : public FieldRecord
{
public:
    virtual VUX_NamedConnectionType getType() const = 0;

    QString getName() const { return name_; }
    void setName(const QString &name) { name_ = name; }
    QString getDisplayName() const
    {
        return builtIn_ ? field("displayName").toString(name_) : name_;
    }

    QString getSetupInstructions() const { return text("setupInstructions"); }
    void setSetupInstructions(const QString &value) { setField("setupInstructions", value); }
    QString getSetupInstructionsMarkdown() const { return text("setupInstructionsMarkdown"); }
    void setSetupInstructionsMarkdown(const QString &value)
    {
        setField("setupInstructionsMarkdown", value);
    }
    QString getConnectionDescription() const { return text("connectionDescription"); }
    void setConnectionDescription(const QString &value)
    {
        setField("connectionDescription", value);
    }
    QString getConnectionDescriptionMarkdown() const
    {
        return text("connectionDescriptionMarkdown");
    }
    void setConnectionDescriptionMarkdown(const QString &value)
    {
        setField("connectionDescriptionMarkdown", value);
    }
    QString getHelpLinks() const { return text("helpLinks"); }
    void setHelpLinks(const QString &value) { setField("helpLinks", value); }

    /// What its connections do unless they say otherwise.
    bool getVerifySslCerts() const { return field("verifySslCerts").toBool(true); }
    void setVerifySslCerts(bool verify) { setField("verifySslCerts", verify); }

    QString getBaseServiceName() const { return baseName_; }
    bool hasBaseService() const { return !baseName_.isEmpty(); }
    /// A fetched service that is given its own name becomes a new one that inherits everything.
    void setBaseServiceName(const QString &name);

    /// The services that come with the product can't be changed, only derived from.
    bool isReadOnly() const { return builtIn_; }
    bool isNameReadOnly() const { return builtIn_; }

    /// Every field, its own and those it inherits, as the store keeps them.
    QJsonObject getDefinition() const { return allFields(); }

private:
    friend class QVUXNamedConnectionMgr;

    QString name_;
    QString baseName_;
    bool builtIn_ = false;
};
