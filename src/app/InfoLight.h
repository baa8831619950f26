#pragma once

#include <QFrame>

class QLabel;

namespace signage {

/// One status light with its caption.
class InfoLight : public QFrame {
public:
    explicit InfoLight(const QString& infoText);

    QString infoText() const;
    bool status() const { return lit; }
    void setStatus(bool on);

private:
    void paintEvent(QPaintEvent* event) override;

    static constexpr QRect icon{4, 3, 9, 9};
    QLabel* const label;
    bool lit = false;
};

} // namespace signage
