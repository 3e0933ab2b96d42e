#pragma once

// The opacity effect of widgets that fade in or out (view stack transitions),
// created together with its 150 ms fade.

#include <QtWidgets/QGraphicsOpacityEffect>

class QAnimationGroup;

namespace Poker {
namespace scl {

class QtCustomGraphicsOpacityEffect : public QGraphicsOpacityEffect {
    Q_OBJECT
public:
    explicit QtCustomGraphicsOpacityEffect(QObject* parent = nullptr);

    // A new effect without parent at the start opacity, with its fade to the
    // end opacity: added to the group when there is one (nothing moves until
    // the group starts), else started at once and deleted when it stops. The
    // caller hands the effect to a widget (QWidget::setGraphicsEffect).
    static QtCustomGraphicsOpacityEffect* createAnimated(QAnimationGroup* group, double endOpacity,
                                                         double startOpacity);

    static constexpr int kFadeDuration = 150;
};

}  // namespace scl
}  // namespace Poker
