#pragma once

#include <QWidget>

class QLabel;

namespace signage {

/// One status light with its caption.
class InfoLight : public QWidget {
public:
    explicit InfoLight(const QString& infoText);

    bool status() const { return lit; }
    void setStatus(bool on);

private:
    void paintEvent(QPaintEvent* event) override;

    QLabel* const label;
    bool lit = false;
};

} // namespace signage
