#pragma once

#include "platform/parammodel/validators/Validator.h"

#include <QHash>

#include <map>

namespace ui::param::model {

/// Valid while every added validator is; its message is that of the first one that is not.
///
/// It does not own its members, and forgets one that is destroyed.
class VUXPLATFORM_EXPORT ValidateFields : public Validator, private ValidatorWatcher
{
    Q_OBJECT

public:
    explicit ValidateFields(QObject *parent = nullptr);
    ~ValidateFields() override;

    /// Null, and a validator that is a member already, are ignored.
    void add(Validator *validator);
    void remove(Validator *validator);

    bool isIdle() const override;

public slots:
    /// Sums up the verdicts that the members hold.
    void validate() override;
    /// Has every member check its input again.
    void revalidate();

private:
    void watchedVerdictChanged(Validator *watched) override;
    void watchedDestroyed(Validator *watched) override;

    void noteVerdict(Validator *validator);
    void forget(Validator *validator);

    QHash<Validator *, int> positions_;
    std::map<int, Validator *> failing_;
    int nextPosition_ = 0;
};

} // namespace ui::param::model
