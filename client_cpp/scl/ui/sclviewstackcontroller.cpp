#include "scl/ui/sclviewstackcontroller.h"

#include <algorithm>

#include "common/config/StringBundle.h"
#include "scl/private/QtViewStackAnimator.h"
#include "scl/private/Quick/QtQuickViewStackAnimator.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iform.h"
#include "scl/ui/istatic.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

void IViewStackControllerEvents::viewStackWillShowView(CViewStackController*, IWindow*, CViewStackItemInfo*, bool) {}
void IViewStackControllerEvents::viewStackWillHideView(CViewStackController*, IWindow*, bool) {}
void IViewStackControllerEvents::viewStackDidShowView(CViewStackController*, IWindow*, CViewStackItemInfo*, bool) {}
void IViewStackControllerEvents::viewStackDidHideView(CViewStackController*, IWindow*, bool) {}
void IViewStackControllerEvents::viewStackWillResizeView(CViewStackController*, IWindow*, bool) {}
void IViewStackControllerEvents::viewStackDidResizeView(CViewStackController*, IWindow*, bool) {}

namespace detail_viewstack {

ViewStackTextLookup g_textLookup = nullptr;

CStringUtf8 textOf(const CViewStackItemInfo* info, const CStringUtf8& key) {
    if (info == nullptr || info->m_skin == nullptr || key.empty()) return CStringUtf8();
    if (g_textLookup == nullptr) {
        static bool told = false;
        if (!told) {
            told = true;
            static tvl::base::logging::CLogger logger("Poker.Scl.ViewStack");
            TVL_LOG_WARN(logger, CStringUtf8("View stack texts asked for before the skins' texts were installed: ") + key);
        }
        return CStringUtf8();
    }
    return g_textLookup(*info->m_skin, key);
}

void afterShow(IWindow* view) {
    if (auto* form = dynamic_cast<IForm*>(view)) {
        if (view->isWindow()) form->checkForScrollable(false);
    }
}

}  // namespace detail_viewstack

void setViewStackTextLookup(ViewStackTextLookup lookup) { detail_viewstack::g_textLookup = lookup; }
ViewStackTextLookup viewStackTextLookup() { return detail_viewstack::g_textLookup; }

CViewStackController::CViewStackController() = default;

CViewStackController::CViewStackController(IWindow* root, CViewStackItemInfo* rootInfo, IWindow* backButton,
                                           IWindow* titleLabel, IWindow* rightButton, bool rootShowsBackButton)
    : m_backButton(backButton),
      m_titleLabel(titleLabel),
      m_rightButton(rightButton),
      m_rootShowsBackButton(rootShowsBackButton) {
    adopt(root);
    m_views.push_back(CEntry{root, rootInfo});
    const CStringUtf8 back = rootShowsBackButton ? detail_viewstack::textOf(rootInfo, rootInfo->m_backTitleKey) : CStringUtf8();
    updateBar(m_views.back(), back);
}

CViewStackController::~CViewStackController() {
    m_eventProcessors.clear();
    delete m_animator.data();
    while (!m_views.empty()) {
        CEntry entry = m_views.back();
        m_views.pop_back();
        delete entry.info;
        destroyView(entry.view);
    }
}

void CViewStackController::addEventProcessor(IViewStackControllerEvents* sink) {
    removeEventProcessor(sink);
    m_eventProcessors.push_back(sink);
}

void CViewStackController::removeEventProcessor(IViewStackControllerEvents* sink) {
    m_eventProcessors.erase(std::remove(m_eventProcessors.begin(), m_eventProcessors.end(), sink),
                            m_eventProcessors.end());
}

bool CViewStackController::hasEventProcessor(IViewStackControllerEvents* sink) const {
    return std::find(m_eventProcessors.begin(), m_eventProcessors.end(), sink) != m_eventProcessors.end();
}

template <class Call>
void CViewStackController::tell(Call call) {
    const std::vector<IViewStackControllerEvents*> snapshot = m_eventProcessors;
    for (IViewStackControllerEvents* sink : snapshot) {
        if (hasEventProcessor(sink)) call(sink);
    }
}

void CViewStackController::notifyShowView(bool will, IWindow* view, CViewStackItemInfo* info, bool animated) {
    if (info == nullptr) {
        for (const CEntry& entry : m_views) {
            if (entry.view == view) info = entry.info;
        }
    }
    tell([&](IViewStackControllerEvents* sink) {
        if (will) {
            sink->viewStackWillShowView(this, view, info, animated);
        } else {
            sink->viewStackDidShowView(this, view, info, animated);
        }
    });
}

void CViewStackController::notifyHideView(bool will, IWindow* view, bool animated) {
    tell([&](IViewStackControllerEvents* sink) {
        if (will) {
            sink->viewStackWillHideView(this, view, animated);
        } else {
            sink->viewStackDidHideView(this, view, animated);
        }
    });
}

void CViewStackController::notifyResizeView(bool will, IWindow* view, bool animated) {
    tell([&](IViewStackControllerEvents* sink) {
        if (will) {
            sink->viewStackWillResizeView(this, view, animated);
        } else {
            sink->viewStackDidResizeView(this, view, animated);
        }
    });
}

void CViewStackController::destroyView(IWindow* view) {
    if (view == nullptr) return;
    auto* form = dynamic_cast<IForm*>(view);
    if (form != nullptr) {
        if (view->isWindow()) form->closeForm(-1);
    } else {
        view->destroy();
    }
    delete view;
}

CStringUtf8 CViewStackController::titleText(const CViewStackItemInfo* info) {
    CStringUtf8 text = IStatic::escapeAmpersands(detail_viewstack::textOf(info, info != nullptr ? info->m_titleKey : CStringUtf8()));
    if (info != nullptr) {
        for (const CStringUtf8& argument : info->m_titleArgs) text = tvl::base::formatArg(text, argument);
    }
    return text;
}

void CViewStackController::adopt(IWindow* view) {
    if (auto* form = dynamic_cast<IForm*>(view)) form->m_deleteOnClose = false;
}

QtViewStackAnimatorBase* CViewStackController::animatorFor(IWindow* window) {
    const WindowingSubsystem kind = window != nullptr ? window->windowingSubsystem() : WindowingSubsystem::wsWidgets;
    if (!m_animator.isNull() && m_animator->windowingSubsystem() != kind) {
        m_animator->stop();
        delete m_animator.data();
        m_animator.clear();
    }
    if (m_animator.isNull()) {
        if (kind == WindowingSubsystem::wsWidgets) {
            m_animator = new QtViewStackAnimator(this);
        } else if (kind == WindowingSubsystem::wsQuick) {
            m_animator = new QtQuickViewStackAnimator(this);
        }
    }
    if (!m_animator.isNull() && m_animationDuration > 0) m_animator->setDuration(m_animationDuration);
    return m_animator.data();
}

bool CViewStackController::groupPrepared() const {
    return !m_animator.isNull() && !m_animator->isRunning() && m_animator->hasGroup();
}

bool CViewStackController::isAnimating() const { return !m_animator.isNull() && m_animator->isRunning(); }

std::vector<IWindow*> CViewStackController::views() const {
    std::vector<IWindow*> result;
    for (const CEntry& entry : m_views) result.push_back(entry.view);
    return result;
}

CStringUtf8 CViewStackController::ruleBackCaption() const {
    if (m_views.size() >= 2) {
        const CEntry& under = m_views[m_views.size() - 2];
        return detail_viewstack::textOf(under.info, under.info != nullptr ? under.info->m_backTitleKey : CStringUtf8());
    }
    if (m_rootShowsBackButton && !m_views.empty()) {
        const CEntry& root = m_views.front();
        return detail_viewstack::textOf(root.info, root.info != nullptr ? root.info->m_backTitleKey : CStringUtf8());
    }
    return CStringUtf8();
}

void CViewStackController::updateBar(const CEntry& top, const CStringUtf8& backCaption) {
    const int threshold = backThreshold();
    const int count = static_cast<int>(m_views.size());
    if (m_manageBackButton && m_backButton != nullptr && m_backButton->isWindow()) {
        if (m_useBackButtonText) m_backButton->setText(backCaption);
        if (count > threshold && m_backButton->isHidden()) {
            showBackButton(true);
        } else if (count <= threshold && !m_backButton->isHidden()) {
            if (QtViewStackAnimatorBase* animator = animatorFor(m_backButton)) {
                animator->backButton(m_backButton, false, m_titleLabel, m_titlePosition);
            }
        }
    }
    if (m_titleLabel != nullptr && m_titleLabel->isWindow()) {
        m_titleLabel->setText(titleText(top.info));
        if (m_titleLabel->isHidden()) m_titleLabel->show(true);
    }
    if (m_rightButton != nullptr && m_rightButton->isWindow()) {
        const CStringUtf8 right =
            detail_viewstack::textOf(top.info, top.info != nullptr ? top.info->m_rightButtonKey : CStringUtf8());
        m_rightButton->setText(right);
        if (!right.empty() && m_rightButton->isHidden()) {
            m_rightButton->show(true);
        } else if (right.empty() && !m_rightButton->isHidden()) {
            m_rightButton->show(false);
        }
    }
}

void CViewStackController::showBackButton(bool show) {
    if (!m_manageBackButton || static_cast<int>(m_views.size()) <= backThreshold()) return;
    CPosition position;
    if (m_titleLabel != nullptr && m_titleLabel->isWindow()) {
        auto* control = dynamic_cast<IControl*>(m_titleLabel);
        m_titlePosition = control != nullptr ? control->m_position : m_titleLabel->getFramePosition();
        position = m_titlePosition;
        const int gap = m_backButton != nullptr && m_backButton->isWindow() ? m_backButton->getFramePosition().width + 10 : 10;
        if (position.hAnchor == 1) {
            position.width -= gap;
        } else if (position.hAnchor == 0) {
            position.x += gap;
        }
    }
    if (show) {
        if (QtViewStackAnimatorBase* animator = animatorFor(m_backButton)) {
            animator->backButton(m_backButton, true, m_titleLabel, position);
        }
    } else if (m_titleLabel != nullptr && m_titleLabel->isWindow()) {
        if (auto* control = dynamic_cast<IControl*>(m_titleLabel)) {
            control->setPosition(position);
        } else {
            m_titleLabel->setPosition(position);
        }
    }
}

void CViewStackController::pushView(IWindow* view, CViewStackItemInfo* info, bool animated) {
    if (animated && isAnimating()) {
        delete info;
        destroyView(view);
        return;
    }
    const CEntry previous = m_views.back();
    const bool prepared = groupPrepared();
    QtViewStackAnimatorBase* animator = animated ? animatorFor(m_views.front().view) : nullptr;
    if (animator != nullptr) {
        animator->pushViews(previous.view, view, 0);
        notifyHideView(true, previous.view, true);
    } else {
        notifyHideView(true, previous.view, false);
        if (previous.view->isWindow()) previous.view->showWindowImmediately(false);
        if (view->isWindow()) view->showWindowImmediately(true);
    }
    adopt(view);
    m_views.push_back(CEntry{view, info});
    notifyShowView(true, view, info, animator != nullptr);
    CStringUtf8 back;
    if (Poker::CStringsBundle::instance().hasString(CStringUtf8("common-string.only.btn-back"))) {
        back = Poker::CStringsBundle::instance().getString(CStringUtf8("common-string.only.btn-back"));
    } else {
        back = detail_viewstack::textOf(previous.info,
                                        previous.info != nullptr ? previous.info->m_backTitleKey : CStringUtf8());
    }
    updateBar(m_views.back(), back);
    if (animator != nullptr) {
        if (!prepared) animator->startAnimation();
        return;
    }
    notifyHideView(false, previous.view, false);
    detail_viewstack::afterShow(view);
    notifyShowView(false, view, info, false);
}

void CViewStackController::popView(bool animated) {
    if (m_views.size() < 2) return;
    const CEntry top = m_views.back();
    QtViewStackAnimatorBase* animator = nullptr;
    if (animated) {
        if (isAnimating()) return;
        animator = animatorFor(m_views.front().view);
        if (animator != nullptr) animator->popViews(top.view, m_views[m_views.size() - 2].view, 1);
    }
    notifyHideView(true, top.view, animator != nullptr);
    m_views.pop_back();
    delete top.info;
    const CEntry next = m_views.back();
    notifyShowView(true, next.view, next.info, animator != nullptr);
    CStringUtf8 back;
    if (Poker::CStringsBundle::instance().hasString(CStringUtf8("common-string.only.btn-back"))) {
        back = Poker::CStringsBundle::instance().getString(CStringUtf8("common-string.only.btn-back"));
    } else {
        back = ruleBackCaption();
    }
    updateBar(next, back);
    if (animator != nullptr) {
        animator->startAnimation();
        return;
    }
    if (top.view->isWindow()) top.view->showWindowImmediately(false);
    if (next.view->isWindow()) next.view->showWindowImmediately(true);
    notifyHideView(false, top.view, false);
    detail_viewstack::afterShow(next.view);
    notifyShowView(false, next.view, next.info, false);
    destroyView(top.view);
}

void CViewStackController::popToView(IWindow* target) {
    if (isAnimating()) m_animator->stop();
    while (m_views.back().view != target && m_views.size() >= 2) {
        const CEntry top = m_views.back();
        notifyHideView(true, top.view, false);
        m_views.pop_back();
        delete top.info;
        if (m_views.back().view == target) notifyShowView(true, target, m_views.back().info, false);
        notifyHideView(false, top.view, false);
        destroyView(top.view);
    }
    const CEntry& top = m_views.back();
    if (top.view->isWindow()) top.view->show(true);
    updateBar(top, ruleBackCaption());
    detail_viewstack::afterShow(top.view);
    notifyShowView(false, top.view, top.info, false);
}

void CViewStackController::popToRoot(bool animated) {
    if (m_views.size() < 2) return;
    if (isAnimating()) m_animator->stop();
    if (!animated) {
        popToView(m_views.front().view);
        return;
    }
    while (m_views.size() > 2) {
        const CEntry under = m_views[m_views.size() - 2];
        m_views.erase(m_views.end() - 2);
        notifyHideView(true, under.view, false);
        notifyHideView(false, under.view, false);
        delete under.info;
        destroyView(under.view);
    }
    popView(true);
}

void CViewStackController::removeView(IWindow* view) {
    if (m_views.size() < 2) return;
    if (m_views.back().view == view) {
        popView(false);
        return;
    }
    for (auto it = m_views.begin(); it != m_views.end(); ++it) {
        if (it->view != view) continue;
        const CEntry entry = *it;
        m_views.erase(it);
        delete entry.info;
        destroyView(entry.view);
        return;
    }
}

void CViewStackController::insertView(IWindow* view, CViewStackItemInfo* info, IWindow* aboveView) {
    if (m_views.empty()) {
        delete info;
        destroyView(view);
        return;
    }
    for (auto it = m_views.begin(); it != m_views.end(); ++it) {
        if (it->view != aboveView) continue;
        adopt(view);
        if (view->isWindow()) view->showWindowImmediately(false);
        m_views.insert(it, CEntry{view, info});
        return;
    }
    pushView(view, info, false);
}

void CViewStackController::replaceView(IWindow* oldView, IWindow* newView) {
    for (CEntry& entry : m_views) {
        if (entry.view != oldView) continue;
        adopt(newView);
        entry.view = newView;
        return;
    }
}

void CViewStackController::show() {
    const CEntry& top = m_views.back();
    SCL_ASSERT(top.view->isWindow(), "show", "topView->isWindow()");
    notifyShowView(true, top.view, top.info, false);
    if (top.view->isHidden()) top.view->show(true);
    updateBar(top, ruleBackCaption());
    detail_viewstack::afterShow(top.view);
    notifyShowView(false, top.view, top.info, false);
}

void CViewStackController::hide() {
    const CEntry& top = m_views.back();
    SCL_ASSERT(top.view->isWindow(), "hide", "topView->isWindow()");
    notifyHideView(true, top.view, false);
    if (!top.view->isHidden()) top.view->show(false);
    if (m_manageBackButton && m_backButton != nullptr && m_backButton->isWindow() && !m_backButton->isHidden()) {
        m_backButton->show(false);
    }
    if (m_titleLabel != nullptr && m_titleLabel->isWindow() && !m_titleLabel->isHidden()) m_titleLabel->show(false);
    if (m_rightButton != nullptr && m_rightButton->isWindow() && !m_rightButton->isHidden()) m_rightButton->show(false);
    notifyHideView(false, top.view, false);
}

void CViewStackController::slideViews(const std::vector<IWindow*>& views, int edges, bool in, bool start) {
    if (views.empty()) return;
    if (isAnimating()) m_animator->stop();
    QtViewStackAnimatorBase* animator = animatorFor(views.front());
    for (IWindow* view : views) {
        if (in) {
            notifyShowView(true, view, nullptr, true);
        } else {
            notifyHideView(true, view, true);
        }
        if (animator != nullptr) animator->slideView(view, in, edges);
    }
    if (animator != nullptr && start) animator->startAnimation();
}

void CViewStackController::slideInView(IWindow* view, int edges) {
    const bool prepared = groupPrepared();
    slideViews({view}, edges, true, false);
    if (!prepared && !m_animator.isNull()) m_animator->startAnimation();
}

void CViewStackController::slideOutView(IWindow* view, int edges) {
    const bool prepared = groupPrepared();
    slideViews({view}, edges, false, false);
    if (!prepared && !m_animator.isNull()) m_animator->startAnimation();
}

void CViewStackController::slideInViews(const std::vector<IWindow*>& views, int edges, bool start) {
    slideViews(views, edges, true, start);
}

void CViewStackController::slideOutViews(const std::vector<IWindow*>& views, int edges, bool start) {
    slideViews(views, edges, false, start);
}

void CViewStackController::fadeInView(IWindow* view, IWindow* other) {
    const bool animated = !isAnimating();
    notifyShowView(true, view, nullptr, animated);
    if (!animated) {
        view->showWindowImmediately(true);
        if (other != nullptr && other->isWindow()) other->showWindowImmediately(false);
        notifyShowView(false, view, nullptr, false);
        return;
    }
    const bool prepared = groupPrepared();
    if (QtViewStackAnimatorBase* animator = animatorFor(view)) {
        animator->fadeView(view, other, true);
        if (!prepared) animator->startAnimation();
    }
}

void CViewStackController::fadeOutView(IWindow* view) {
    const bool animated = !isAnimating();
    notifyHideView(true, view, animated);
    if (!animated) {
        view->showWindowImmediately(false);
        notifyHideView(false, view, false);
        return;
    }
    const bool prepared = groupPrepared();
    if (QtViewStackAnimatorBase* animator = animatorFor(view)) {
        animator->fadeView(view, nullptr, false);
        if (!prepared) animator->startAnimation();
    }
}

void CViewStackController::resizeView(IWindow* view, const CPosition& target) {
    if (isAnimating()) m_animator->stop();
    notifyResizeView(true, view, true);
    const bool prepared = groupPrepared();
    if (QtViewStackAnimatorBase* animator = animatorFor(view)) {
        animator->resizeView(view, target);
        if (!prepared) animator->startAnimation();
    }
}

QtViewStackAnimatorBase* CViewStackController::animator() const { return m_animator.data(); }

}  // namespace scl
}  // namespace Poker
