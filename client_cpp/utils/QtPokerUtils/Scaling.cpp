#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstring>

#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace utils {

namespace {

int truncated(double value) { return static_cast<int>(value); }

// Steps 1 to 5 of the scaling: the widget itself.
void scaleOne(QWidget* widget, bool scaleFonts, double fx, double fy) {
    const int x = widget->x();
    const int y = widget->y();
    const int w = widget->width();
    const int h = widget->height();
    double nx;
    double ny;
    if (qobject_cast<QDialog*>(widget) != nullptr) {
        // A dialog grows around its centre and keeps the new size.
        nx = x - (fx - 1) * w * 0.5;
        ny = y - (fy - 1) * h * 0.5;
        widget->setFixedHeight(truncated(h * fy));
        widget->setFixedWidth(truncated(w * fx));
        widget->setBaseSize(-1, -1);
    } else {
        nx = x * fx;
        ny = y * fy;
        widget->resize(truncated(w * fx), truncated(h * fy));
    }
    if (scaleFonts) {
        QFont font = widget->font();
        const int pixels = truncated(font.pixelSize() * fy) - 1;
        // A font given in points has no pixel size to scale.
        if (pixels > 0) {
            font.setPixelSize(pixels);
            widget->setFont(font);
        }
    }
    widget->move(truncated(nx), truncated(ny));
}

int baseFromDpi(double dpi) { return truncated(static_cast<double>(truncated(dpi)) * 1.5); }

}  // namespace

void scaleWidget(QWidget* widget, bool scaleFonts, double fx, double fy) {
    scaleOne(widget, scaleFonts, fx, fy);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (child->parentWidget() == widget) {
            child->move(truncated(child->x() * fx), truncated(child->y() * fy));
            child->resize(truncated(child->width() * fx), truncated(child->height() * fy));
            if (scaleFonts) {
                QFont font = child->font();
                const int pixels = truncated(font.pixelSize() * fy) - 1;
                if (pixels > 0) {
                    font.setPixelSize(pixels);
                    child->setFont(font);
                }
            }
        } else {
            scaleOne(child, false, fx, fy);
        }
    }
}

void moveDlgToCenterScreen(QWidget* widget) {
    QScreen* screen = widget->windowHandle() != nullptr ? widget->windowHandle()->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QRect own = widget->geometry();
    const long long x = (static_cast<long long>(area.left()) + area.right()) / 2 - (own.right() - own.left()) / 2;
    const long long y = (static_cast<long long>(area.top()) + area.bottom()) / 2 - (own.bottom() - own.top()) / 2;
    widget->move(static_cast<int>(x), static_cast<int>(y));
}

void moveDlgToCenterParent(QWidget* widget) {
    QWidget* parent = qobject_cast<QWidget*>(widget->parent());
    if (parent == nullptr) {
        moveDlgToCenterScreen(widget);
        return;
    }
    widget->move((parent->width() - 1) / 2 - (widget->width() - 1) / 2,
                 (parent->height() - 1) / 2 - (widget->height() - 1) / 2);
}

int defaultBaseWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? baseFromDpi(screen->logicalDotsPerInchX()) : 0;
}

int defaultBaseHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? baseFromDpi(screen->logicalDotsPerInchY()) : 0;
}

int widgetBaseWidth(const QWidget* widget) {
    return widget->baseSize().width() >= 1 ? widget->baseSize().width() : defaultBaseWidth();
}

int widgetBaseHeight(const QWidget* widget) {
    return widget->baseSize().height() >= 1 ? widget->baseSize().height() : defaultBaseHeight();
}

void resizeFilterForLongLocale(QWidget* dialog, int labelExtra, int buttonExtra, int inputExtra) {
    dialog->setFixedWidth(dialog->width() + labelExtra + inputExtra);
    struct Rule {
        const char* className;
        int grow;
        int move;
    };
    const Rule rules[] = {
        {"QLabel", labelExtra, 0},
        {"QRadioButton", labelExtra + inputExtra, 0},
        {"QPushButton", buttonExtra, labelExtra + inputExtra - buttonExtra},
        {"QCheckBox", labelExtra + inputExtra, 0},
        {"QComboBox", inputExtra, labelExtra},
        {"QLineEdit", inputExtra, labelExtra},
        {"QGroupBox", labelExtra + inputExtra, 0},
    };
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        const char* name = child->metaObject()->className();
        const Rule* rule = nullptr;
        for (const Rule& r : rules)
            if (std::strcmp(r.className, name) == 0) rule = &r;
        if (rule == nullptr) {
            child->move(child->x() + labelExtra + inputExtra, child->y());
            continue;
        }
        child->setFixedWidth(child->width() + rule->grow);
        int move = rule->move;
        const QPushButton* button = qobject_cast<const QPushButton*>(child);
        if (button != nullptr && std::strcmp(name, "QPushButton") == 0 && button->isDefault()) move -= buttonExtra;
        if (move != 0) child->move(child->x() + move, child->y());
    }
}

}  // namespace utils
}  // namespace Poker
