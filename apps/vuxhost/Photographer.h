#pragma once

#include <QObject>
#include <QString>

class QDialog;

namespace vuxhost {

/// Saves a picture of the first dialog that comes up, and cancels that and any later one.
class Photographer : public QObject
{
public:
    explicit Photographer(QString path);

    bool succeeded() const { return saved_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void photographAndCancel(QDialog &dialog);

    QString path_;
    bool attempted_ = false;
    bool saved_ = false;
};

} // namespace vuxhost
