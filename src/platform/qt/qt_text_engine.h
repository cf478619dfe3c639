#pragma once
// Text layout with QTextLayout (Unicode line breaking, which keeps Japanese punctuation off the
// start of a line) in Noto Sans CJK JP, cached per text field until the field changes.
#include <QFont>
#include <QTextLayout>
#include <memory>

#include "platform/text.h"

class QPainter;

namespace plat {

class TextField;

class QtTextEngine final : public TextEngine {
public:
    QtTextEngine();
    TextMetrics measure(const TextField& field) override;
    // Draws the field's text with its box origin at (0, 0) of the painter's current transform.
    void draw(QPainter& painter, const TextField& field, uint32_t rgb, double opacity);
    QFont fontFor(const TextFormat& format) const;
    const QString& family() const { return family_; }

private:
    struct Layout;
    Layout& layoutFor(const TextField& field);
    Layout& layOut(const TextField& field);
    QString family_;
};

}  // namespace plat
