#pragma once

// Small aids over the common part's control members: a control counts only
// while it has a live window, and its visibility changes only when it
// differs.

#include <memory>

#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

template <class T>
scl::IWindow* liveWindow(T* control) {
    if (control == nullptr) return nullptr;
    scl::IWindow* window = scl::WIN(control);
    return window != nullptr && window->isWindow() ? window : nullptr;
}

template <class T>
scl::IWindow* liveWindow(const std::unique_ptr<T>& control) {
    return liveWindow(control.get());
}

template <class T>
bool isControlShown(const T& control) {
    scl::IWindow* window = liveWindow(control);
    return window != nullptr && !window->isHidden();
}

template <class T>
void showControl(const T& control, bool shown) {
    if (scl::IWindow* window = liveWindow(control))
        if (window->isHidden() == shown) window->show(shown);
}

template <class T>
int controlId(const T& control) {
    scl::IWindow* window = liveWindow(control);
    return window != nullptr ? window->getCtrlId() : 0;
}

}  // namespace forms
}  // namespace Poker
