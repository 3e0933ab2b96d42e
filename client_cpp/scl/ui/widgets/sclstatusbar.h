#pragma once

// A row of named panes at the bottom of a window: an optional picture from
// the bar's catalogue, then the pane's caption and value, with a separator
// after every pane but the last visible one. Widget back end only.

#include <map>
#include <memory>
#include <vector>

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

#include "scl/base/sclimage.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

class QStatusBar;

namespace Poker {
namespace scl {

struct CStatusBarPane {
    int index = 0;
    tvl::base::CStringUtf8 imageName;
    tvl::base::CStringUtf8 name;
    tvl::base::CStringUtf8 caption;
    tvl::base::CStringUtf8 text;
    bool visible = true;
    QPointer<QLabel> imageLabel;
    QPointer<QLabel> textLabel;
};

class CStatusBar : public CWidgetControl {
public:
    CStatusBar();
    ~CStatusBar() override;

    void create(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags, int ctrlId);
    void clearImages();
    void setImage(const tvl::base::CStringUtf8& name, const CImage& image) { m_images[name] = image; }
    void clearPanes();
    void setPanes(const std::vector<tvl::base::CStringUtf8>& names);
    std::vector<tvl::base::CStringUtf8> getPaneNames() const;
    std::vector<tvl::base::CStringUtf8> getPaneCaptions() const;
    void setPaneText(const tvl::base::CStringUtf8& pane, const tvl::base::CStringUtf8& text);
    void setPaneCaption(const tvl::base::CStringUtf8& pane, const tvl::base::CStringUtf8& caption);
    void setPaneImage(const tvl::base::CStringUtf8& pane, const tvl::base::CStringUtf8& imageName);
    void setPaneVisible(const tvl::base::CStringUtf8& pane, bool visible);
    void setSizeGripEnabled(bool enabled);
    void setTopGradientColor(std::uint32_t colour) { m_topColor = colour; }
    void setBottomGradientColor(std::uint32_t colour) { m_bottomColor = colour; }
    static tvl::base::CStringUtf8 getPaneDisplayText(const CStatusBarPane& pane);
    const CStatusBarPane* pane(const tvl::base::CStringUtf8& name) const;

    void setFont(const CFont& font) override;
    TSavedParams saveParams(std::uint32_t flags) override;
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;
    void getText(tvl::base::CStringUtf8& out) const override { out.clear(); }
    void setText(const tvl::base::CStringUtf8&) override {}
    using CControlText::getText;

private:
    QStatusBar* bar() const;
    void refreshPanes();
    void updatePane(CStatusBarPane& pane, bool text, bool image);
    CStatusBarPane* findPane(const tvl::base::CStringUtf8& name);

    std::map<tvl::base::CStringUtf8, CImage> m_images;
    std::vector<std::unique_ptr<CStatusBarPane>> m_panes;
    std::map<tvl::base::CStringUtf8, CStatusBarPane*> m_paneIndex;
    std::uint32_t m_topColor = 0;
    std::uint32_t m_bottomColor = 0;
};

}  // namespace scl
}  // namespace Poker
