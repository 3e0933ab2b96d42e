#pragma once

// A stack of views inside one area of a dialog, shown one at a time with a
// navigation bar (back button, title, right button) that follows the top
// view; changes slide or fade and are told to the registered sinks before and
// after. Built with the default constructor, the controller only animates
// panels (slides, fades, resizes).

#include <vector>

#include <QtCore/QPointer>

#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CSkinLS;
}  // namespace gui

namespace scl {

class CViewStackController;
class IWindow;
class QtViewStackAnimatorBase;

// The skins' text class sits above the toolkit, so the view stack reaches
// its texts through this look-up, which the skins fill at start
// (Poker::gui::installViewStackTexts). Until then every text is empty and
// the first one asked for is logged.
using ViewStackTextLookup = tvl::base::CStringUtf8 (*)(const gui::CSkinLS& skin, const tvl::base::CStringUtf8& key);
void setViewStackTextLookup(ViewStackTextLookup lookup);
ViewStackTextLookup viewStackTextLookup();

class CViewStackItemInfo {
public:
    CViewStackItemInfo(const gui::CSkinLS* skin, const tvl::base::CStringUtf8& titleKey,
                       const tvl::base::CStringUtf8& backTitleKey, const tvl::base::CStringUtf8& rightButtonKey)
        : m_skin(skin), m_titleKey(titleKey), m_backTitleKey(backTitleKey), m_rightButtonKey(rightButtonKey) {}

    const gui::CSkinLS* m_skin;
    tvl::base::CStringUtf8 m_titleKey;
    tvl::base::CStringUtf8 m_backTitleKey;
    tvl::base::CStringUtf8 m_rightButtonKey;
    std::vector<tvl::base::CStringUtf8> m_titleArgs;
};

class IViewStackControllerEvents {
public:
    virtual void viewStackWillShowView(CViewStackController* controller, IWindow* view, CViewStackItemInfo* info,
                                       bool animated);
    virtual void viewStackWillHideView(CViewStackController* controller, IWindow* view, bool animated);
    virtual void viewStackDidShowView(CViewStackController* controller, IWindow* view, CViewStackItemInfo* info,
                                      bool animated);
    virtual void viewStackDidHideView(CViewStackController* controller, IWindow* view, bool animated);
    virtual void viewStackWillResizeView(CViewStackController* controller, IWindow* view, bool animated);
    virtual void viewStackDidResizeView(CViewStackController* controller, IWindow* view, bool animated);

protected:
    ~IViewStackControllerEvents() = default;
};

class CViewStackController {
public:
    // Edge bits of the slides.
    enum EEdges { eLeft = 1, eRight = 2, eTop = 4, eBottom = 8 };

    struct CEntry {
        IWindow* view;
        CViewStackItemInfo* info;
    };

    CViewStackController();
    CViewStackController(IWindow* root, CViewStackItemInfo* rootInfo, IWindow* backButton, IWindow* titleLabel,
                         IWindow* rightButton, bool rootShowsBackButton);
    ~CViewStackController();
    CViewStackController(const CViewStackController&) = delete;
    CViewStackController& operator=(const CViewStackController&) = delete;

    void addEventProcessor(IViewStackControllerEvents* sink);
    void removeEventProcessor(IViewStackControllerEvents* sink);
    bool hasEventProcessor(IViewStackControllerEvents* sink) const;

    void pushView(IWindow* view, CViewStackItemInfo* info, bool animated);
    void popView(bool animated);
    void popToView(IWindow* target);
    void popToRoot(bool animated);
    void removeView(IWindow* view);
    void insertView(IWindow* view, CViewStackItemInfo* info, IWindow* aboveView);
    void replaceView(IWindow* oldView, IWindow* newView);
    void show();
    void hide();
    std::vector<IWindow*> views() const;
    bool isAnimating() const;
    void showBackButton(bool show);

    void notifyShowView(bool will, IWindow* view, CViewStackItemInfo* info, bool animated);
    void notifyHideView(bool will, IWindow* view, bool animated);
    void notifyResizeView(bool will, IWindow* view, bool animated);

    void slideInView(IWindow* view, int edges);
    void slideOutView(IWindow* view, int edges);
    void slideInViews(const std::vector<IWindow*>& views, int edges, bool start);
    void slideOutViews(const std::vector<IWindow*>& views, int edges, bool start);
    void fadeInView(IWindow* view, IWindow* other);
    void fadeOutView(IWindow* view);
    void resizeView(IWindow* view, const CPosition& target);

    // Destroys a view that left the stack: a live form is closed with -1,
    // anything else destroyed; then the object is deleted.
    static void destroyView(IWindow* view);
    static tvl::base::CStringUtf8 titleText(const CViewStackItemInfo* info);
    // The current animator (null before the first animated operation).
    QtViewStackAnimatorBase* animator() const;

    bool m_manageBackButton = true;
    std::int32_t m_animationDuration = -1;
    bool m_useBackButtonText = true;
    CPosition m_titlePosition;

private:
    QtViewStackAnimatorBase* animatorFor(IWindow* window);
    bool groupPrepared() const;
    void updateBar(const CEntry& top, const tvl::base::CStringUtf8& backCaption);
    tvl::base::CStringUtf8 ruleBackCaption() const;
    void adopt(IWindow* view);
    int backThreshold() const { return m_rootShowsBackButton ? 0 : 1; }
    template <class Call>
    void tell(Call call);
    void slideViews(const std::vector<IWindow*>& views, int edges, bool in, bool start);

    std::vector<CEntry> m_views;
    IWindow* m_backButton = nullptr;
    IWindow* m_titleLabel = nullptr;
    IWindow* m_rightButton = nullptr;
    QPointer<QtViewStackAnimatorBase> m_animator;
    bool m_rootShowsBackButton = false;
    std::vector<IViewStackControllerEvents*> m_eventProcessors;
};

}  // namespace scl
}  // namespace Poker
