#pragma once

// The resource loader of one skin: it holds the skin's layout document
// res.xml and answers the forms and the control loaders: nodes at paths (with
// language variants), attributes, text resources, skin files, and the scaling
// context (design window size, current window size, safe-area insets,
// aspect-ratio class) through which every position, font and image is read.
// GUI thread only; one loader serves one thread at a time.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scl/base/sclposition.h"
#include "scl/base/sclresizeinfo.h"
#include "scl/ui/sclassert.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace scl {
class CFont;
class CImage;
class CImageMatrix;
class CImageWithPoint;
class CGradient;
class CGraphicsText;
class IWindow;
class IControl;
class IForm;
class CFormBackground;
class IButton;
class ICheckBox;
class IStatic;
class IInfoTip;
class IHyperLink;
class IEdit;
class ITrackBar;
class IProgressBar;
class IComboBox;
class IDateTimePicker;
class ISwipeView;
class IRichEdit;
class IBanner;
class ITouchedListView;
class CListBox;
class CCalendar;
class CGrid;
class CStatusBar;
struct CButtonIcon;
}  // namespace scl

namespace gui {
class IActionButton;
class IResDataProvider;
class INLSTagProvider;
class IPokerPanel;

// One icon of a skin icon list.
struct CSkinIcon {
    tvl::base::CStringUtf8 m_id;
    std::shared_ptr<scl::CImage> m_image;
    tvl::base::CStringUtf8 m_toolTip;
};

// One size variant of a font element.
struct CFontVariant;

// The four safe-area insets in pixels.
struct CSafeAreaInsets {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool isZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

class CResLoader {
public:
    using CStringUtf8 = tvl::base::CStringUtf8;
    using CXmlElem = tvl::base::xml::CXmlElem;

    // The scaling context as a whole, for code that changes it for a while.
    struct CScalingContext {
        scl::CSize design;
        scl::CSize window;
        CSafeAreaInsets insets;
    };

    // Picks the forms of the control loaders that take the pointer holding
    // a control of class T, whose interface is TInterface.
    template <class TInterface, class T>
    using EnableIfControl = std::enable_if_t<std::is_base_of<TInterface, T>::value, int>;

    CResLoader(IResDataProvider* dataProvider, INLSTagProvider* nlsTagProvider);
    ~CResLoader();
    CResLoader(const CResLoader&) = delete;
    CResLoader& operator=(const CResLoader&) = delete;

    // --- document and nodes -------------------------------------------------
    // Replaces the document; a file that cannot be read or parsed raises
    // EXmlException ("<text> at row R col C"), a document without a root EXmlNullNode.
    void loadDocument(const CStringUtf8& fullPath);
    // Parses the file into a document of its own without touching the loaded
    // one, so a caller can switch to it only when it is sound.
    static std::unique_ptr<TiXmlDocument> parseDocument(const CStringUtf8& fullPath);
    void adoptDocument(std::unique_ptr<TiXmlDocument> document);
    bool hasDocument() const;

    IResDataProvider* getDataProvider() const { return m_dataProvider; }
    // The node at the path, language variants first; a missing node raises
    // EElementNotFound; the empty path gives the root element.
    CXmlElem getNode(const CStringUtf8& path) const;
    bool hasNode(const CStringUtf8& path) const;
    // The variants of a path in lookup order (one component tagged in each).
    std::vector<CStringUtf8> pathVariants(const CStringUtf8& path) const;

    // While one is open, the loader keeps the answer of every node lookup
    // (getNode, hasNode and the readers built on them), so a load that asks
    // for the same paths many times walks the document once per path. The
    // answers are exactly those of a walk; they are dropped when the last
    // scope closes and when a document is adopted. Nothing may edit the
    // document while a scope is open. Scopes nest.
    class CNodeLookupScope {
    public:
        explicit CNodeLookupScope(const CResLoader& loader);
        ~CNodeLookupScope();
        CNodeLookupScope(const CNodeLookupScope&) = delete;
        CNodeLookupScope& operator=(const CNodeLookupScope&) = delete;

    private:
        const CResLoader& m_loader;
    };

    // --- attributes ---------------------------------------------------------
    CStringUtf8 getAttribute(const CStringUtf8& path, const CStringUtf8& name) const;
    bool readAttribute(const CStringUtf8& path, const CStringUtf8& name, CStringUtf8& value) const;
    bool readIntAttribute(const CStringUtf8& path, const CStringUtf8& name, std::int32_t& value) const;
    bool readBoolAttribute(const CStringUtf8& path, const CStringUtf8& name, bool& value) const;
    bool readIntList(const CStringUtf8& path, const CStringUtf8& childName, const CStringUtf8& attrName,
                     std::vector<std::int32_t>& list) const;
    bool readIntAttributes(const CStringUtf8& path, std::map<CStringUtf8, std::int32_t>& values) const;
    // Trims the text in place; empty gives 0, else the colour of the "#" text.
    static std::uint32_t parseColor(CStringUtf8& text);
    static std::uint32_t parseColorText(const CStringUtf8& text) {
        CStringUtf8 copy(text);
        return parseColor(copy);
    }

    // --- text resources and files -------------------------------------------
    std::vector<CStringUtf8> readTextResource(const CStringUtf8& path, CStringUtf8& main) const;
    CStringUtf8 getResourceFolder(const CStringUtf8& path) const;
    // The full path of a node's source: its src with the rpath prefixes, the
    // src-override prefixes first when `useOverride` is set.
    CStringUtf8 getResourcePath(const CXmlElem& node, bool useOverride) const;
    // The file's bytes in a new array of its size; a missing, empty or
    // unreadable file raises EOSError with the text of
    // "res-loader.error.resource-file-not-found" and the name.
    std::int32_t loadResToBuffer(std::unique_ptr<char[]>& buffer, const CStringUtf8& name) const;

    // --- scaling context ----------------------------------------------------
    void setWindowSizes(const scl::CSize& designSize, const scl::CSize& windowSize);
    void clearWindowSizes();
    void setSafeAreaInsets(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void clearSafeAreaInsets();
    const scl::CSize& getDesignWindowSize() const { return m_designWindowSize; }
    const scl::CSize& getWindowSize() const { return m_windowSize; }
    const CSafeAreaInsets& getSafeAreaInsets() const { return m_safeAreaInsets; }
    CScalingContext saveScalingContext() const { return {m_designWindowSize, m_windowSize, m_safeAreaInsets}; }
    void restoreScalingContext(const CScalingContext& context);
    bool isScalingNeeded() const;
    scl::CImageResize makeScaler() const;
    bool applySafeAreaOffset(scl::IWindow* parent, scl::CPoint& point) const;
    void detectAspectRatio(scl::IWindow* window);
    void setAspectRatio(std::int32_t ratioClass);
    std::int32_t getAspectRatioClass() const { return m_aspectRatio; }
    double getAspectRatio() const { return aspectRatioValue(m_aspectRatio); }
    static double aspectRatioValue(std::int32_t ratioClass);
    static const char* aspectRatioName(std::int32_t ratioClass);
    const char* aspectRatioName() const { return aspectRatioName(m_aspectRatio); }

    // --- positions, resize rules, offsets, switches --------------------------
    bool readPosition(const CStringUtf8& path, scl::CPosition& out, const CStringUtf8& childName) const;
    bool parsePosition(const CXmlElem& element, scl::CPosition& out, const CStringUtf8& childName) const;
    static scl::CPosition parsePositionNode(const CXmlElem& element);
    bool parseResizeRule(const CXmlElem& node, scl::CResizeInfo& out, const CStringUtf8& ruleName) const;
    bool readResizeRule(const CStringUtf8& path, scl::CResizeInfo& out, const CStringUtf8& ruleName) const;
    static std::uint32_t parseResizeMode(const CStringUtf8& text);
    static bool parseHAlign(std::uint32_t& anchor, const CXmlElem& node, const CStringUtf8& attrName);
    static bool parseVAlign(std::uint32_t& anchor, const CXmlElem& node, const CStringUtf8& attrName);
    void readTextOffsets(const CXmlElem& node, std::int32_t& left, std::int32_t& top, std::int32_t& right,
                         std::int32_t& bottom) const;
    bool readVisible(const CStringUtf8& path) const;
    bool readTabStop(const CStringUtf8& path) const;
    static void applyCapitalize(const CXmlElem& node, scl::IWindow* window);
    bool readCapitalize(const CStringUtf8& path, const CStringUtf8& childName) const;

    // --- fonts ----------------------------------------------------------------
    bool readFont(const CStringUtf8& path, scl::CFont& font, const CStringUtf8& name) const;
    bool parseFont(const CXmlElem& node, scl::CFont& font, const CStringUtf8& name) const;
    tvl::base::xml::CXmlAttribute findFontAttribute(const CXmlElem& fontNode, const CStringUtf8& attrName) const;

    // --- images -----------------------------------------------------------------
    bool readImage(const CStringUtf8& path, scl::CImage& image, const CStringUtf8& childName,
                   const CStringUtf8& srcOverride = CStringUtf8()) const;
    bool parseImageAttribute(const CXmlElem& element, scl::CImage& image,
                             const CStringUtf8& srcOverride = CStringUtf8()) const;
    bool loadImageNode(const CXmlElem& element, scl::CImage& image, bool& variantLoaded, scl::CSize& designSize,
                       const CStringUtf8& srcOverride, std::int32_t columns, std::int32_t rows) const;
    bool readImageMatrix(const CStringUtf8& path, scl::CImageMatrix& matrix, const CStringUtf8& childName,
                         const CStringUtf8& srcOverride = CStringUtf8()) const;
    bool parseImageMatrix(const CXmlElem& element, scl::CImageMatrix& matrix,
                          const CStringUtf8& srcOverride = CStringUtf8()) const;
    bool buildImageMatrix(const CXmlElem& element, scl::CImageMatrix& matrix, std::int32_t columns, std::int32_t rows,
                          const CStringUtf8& srcOverride = CStringUtf8()) const;
    bool readImageSize(const CXmlElem& element, scl::CSize& size) const;
    bool readImageSize(const CXmlElem& element, scl::CSize& size, const CStringUtf8& srcOverride) const;
    static bool readPlainImageSize(const CXmlElem& element, scl::CSize& size);
    static bool readPlainImageBox(const CXmlElem& element, scl::CSize& size, std::uint32_t& colour);
    static bool makePlainImage(const CXmlElem& element, scl::CImage& image);
    void readIconList(const CXmlElem& node, std::vector<CSkinIcon>& icons) const;
    void readIconMatrix(const CXmlElem& element, std::vector<CSkinIcon>& icons) const;
    bool readCharImages(const CStringUtf8& path, std::map<CStringUtf8, scl::CImage>& images) const;
    bool readImageWithPoint(const CStringUtf8& path, scl::CImageWithPoint& out) const;
    bool parseImageWithPoint(const CXmlElem& node, scl::CImageWithPoint& out) const;
    static void applyAnchorOffset(scl::CPosition& position);
    void readWindowIcon(scl::CImage& image) const;
    CStringUtf8 resolveImageSource(const CXmlElem& node, bool useOverride) const;
    // The source of an image element: the override, else src with its rpath prefixes.
    CStringUtf8 imageSource(const CXmlElem& element, const CStringUtf8& srcOverride) const;
    static bool isAbsolutePath(const CStringUtf8& text);
    CStringUtf8 getFullPath(const CStringUtf8& name) const;
    static CStringUtf8 insertNameSuffix(const CStringUtf8& name, const CStringUtf8& suffix, bool withDot);
    static CStringUtf8 insertNameSuffix(const CStringUtf8& name, std::int32_t number, bool withDot);
    bool loadImageFile(const CStringUtf8& path, scl::CImage& image, const CStringUtf8& filePath) const;

    // --- device image sets and background themes ------------------------------
    // The file of an image set that fits the scaled size best; empty when the
    // source itself is to be loaded. `templateUsable` turns false when a
    // template was named but cannot be measured.
    CStringUtf8 chooseImageVariant(const CXmlElem& element, const CStringUtf8& source, const scl::CSize& designCell,
                                   const scl::CImageResize& scaler, std::int32_t columns, std::int32_t rows,
                                   const CStringUtf8& scalingTemplate, bool& templateUsable) const;
    bool resolveBackgroundTheme(CStringUtf8& themeName, CStringUtf8& themeFolder) const;
    bool loadBackgroundImage(const CStringUtf8& formPath, scl::CImage& image, scl::CResizeInfo& rule,
                             const CStringUtf8& childName) const;
    void loadBackgroundTheme(const CStringUtf8& formPath, scl::CFormBackground& background,
                             const CStringUtf8& childName) const;

    // --- control loaders: buttons, check boxes, statics, hyperlinks -----------------
    // A loader never creates a control: it reads the control's node and ends
    // with the control's applySkin. A missing node raises EElementNotFound
    // before anything of the control changes.
    void loadButton(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                    const CStringUtf8& caption, scl::IButton* control, const CStringUtf8& altCaption = CStringUtf8(),
                    bool loadImages = true) const;
    void loadCheckBox(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      const CStringUtf8& caption, scl::ICheckBox* control) const;
    void loadStatic(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                    const CStringUtf8& caption, scl::IStatic* control);
    void loadStatic(scl::IWindow* parent, std::uint32_t ctrlId, const CXmlElem& element, std::uint32_t flags,
                    const CStringUtf8& caption, scl::IStatic* control) const;
    void loadInfoTip(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                     const CStringUtf8& caption, scl::IInfoTip* control) const;
    void loadHyperLink(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                       const CStringUtf8& linkText, scl::IHyperLink* control) const;
    bool readNodeText(const CStringUtf8& path, CStringUtf8& text, const CStringUtf8& childName) const;
    // Loads the button as a button with images and no caption, then gives it
    // the key of every child "action" of its node (attribute "type"), in
    // document order, each once.
    void loadActionButton(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                          IActionButton* control) const;
    // Places a text item of the table scene at the anchor point of the node's
    // "pos" (no safe-area offset) with the node's font, upper-casing and the
    // given text. True when a font was found; without "pos" neither position
    // nor font is set and the result is false.
    bool loadGraphicsText(const CStringUtf8& path, const CStringUtf8& text, scl::CGraphicsText& item) const;

    // --- control loaders: input controls ----------------------------------------------
    void loadEdit(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                  const CStringUtf8& caption, scl::IEdit* control) const;
    void loadProgressBar(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                         scl::IProgressBar* control) const;
    void loadComboBox(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      scl::IComboBox* control) const;
    void loadListBox(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                     scl::CListBox* control) const;
    // Configures, creates and shows the column grid of the node: columns,
    // row colours, icons and sizes. Columns naming the same background
    // picture share one image.
    void loadGrid(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                  scl::CGrid& grid) const;
    void loadDateEdit(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      scl::IDateTimePicker* control) const;
    // The view's picture is scaled from its declared size to the view's size.
    void loadSwipeView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                       scl::ISwipeView* control);
    void loadStatusBar(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                       scl::CStatusBar& bar) const;
    void loadCalendar(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      scl::CCalendar& calendar) const;
    void loadSlider(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                    scl::ITrackBar* control) const;

    // --- the control loaders by the pointer that holds the control ------------------------
    // Each forwards to the form above with the pointed-to control, which must
    // not be null. They are templates over the holder's class, so a form's
    // pointer of a concrete class finds them, while a pointer of the control
    // interface itself goes straight to the form above.
    template <class T, EnableIfControl<scl::IButton, T> = 0>
    void loadButton(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                    const CStringUtf8& caption, T*& control, const CStringUtf8& altCaption = CStringUtf8(),
                    bool loadImages = true) const {
        loadButton(parent, ctrlId, path, flags, caption, heldControl<scl::IButton>(control), altCaption, loadImages);
    }
    template <class T, EnableIfControl<IActionButton, T> = 0>
    void loadActionButton(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                          T*& control) const {
        loadActionButton(parent, ctrlId, path, flags, heldControl<IActionButton>(control));
    }
    template <class T, EnableIfControl<scl::ICheckBox, T> = 0>
    void loadCheckBox(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      const CStringUtf8& caption, T*& control) const {
        loadCheckBox(parent, ctrlId, path, flags, caption, heldControl<scl::ICheckBox>(control));
    }
    template <class T, EnableIfControl<scl::IStatic, T> = 0>
    void loadStatic(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                    const CStringUtf8& caption, T*& control) {
        loadStatic(parent, ctrlId, path, flags, caption, heldControl<scl::IStatic>(control));
    }
    template <class T, EnableIfControl<scl::IStatic, T> = 0>
    void loadStatic(scl::IWindow* parent, std::uint32_t ctrlId, const CXmlElem& element, std::uint32_t flags,
                    const CStringUtf8& caption, T*& control) const {
        loadStatic(parent, ctrlId, element, flags, caption, heldControl<scl::IStatic>(control));
    }
    template <class T, EnableIfControl<scl::IInfoTip, T> = 0>
    void loadInfoTip(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                     const CStringUtf8& caption, T*& control) const {
        loadInfoTip(parent, ctrlId, path, flags, caption, heldControl<scl::IInfoTip>(control));
    }
    template <class T, EnableIfControl<scl::IHyperLink, T> = 0>
    void loadHyperLink(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                       const CStringUtf8& linkText, T*& control) const {
        loadHyperLink(parent, ctrlId, path, flags, linkText, heldControl<scl::IHyperLink>(control));
    }
    template <class T, EnableIfControl<scl::IEdit, T> = 0>
    void loadEdit(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                  const CStringUtf8& caption, T*& control) const {
        loadEdit(parent, ctrlId, path, flags, caption, heldControl<scl::IEdit>(control));
    }
    template <class T, EnableIfControl<scl::ITrackBar, T> = 0>
    void loadSlider(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                    T*& control) const {
        loadSlider(parent, ctrlId, path, flags, heldControl<scl::ITrackBar>(control));
    }
    template <class T, EnableIfControl<scl::IProgressBar, T> = 0>
    void loadProgressBar(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                         T*& control) const {
        loadProgressBar(parent, ctrlId, path, flags, heldControl<scl::IProgressBar>(control));
    }
    template <class T, EnableIfControl<scl::IComboBox, T> = 0>
    void loadComboBox(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      T*& control) const {
        loadComboBox(parent, ctrlId, path, flags, heldControl<scl::IComboBox>(control));
    }
    template <class T, EnableIfControl<scl::IDateTimePicker, T> = 0>
    void loadDateEdit(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      T*& control) const {
        loadDateEdit(parent, ctrlId, path, flags, heldControl<scl::IDateTimePicker>(control));
    }
    template <class T, EnableIfControl<scl::ISwipeView, T> = 0>
    void loadSwipeView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                       T*& control) {
        loadSwipeView(parent, ctrlId, path, flags, heldControl<scl::ISwipeView>(control));
    }
    template <class T, EnableIfControl<scl::CListBox, T> = 0>
    void loadListBox(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                     T*& control) const {
        loadListBox(parent, ctrlId, path, flags, heldControl<scl::CListBox>(control));
    }
    template <class T, EnableIfControl<scl::CCalendar, T> = 0>
    void loadCalendar(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      T*& control) const {
        loadCalendar(parent, ctrlId, path, flags, *heldControl<scl::CCalendar>(control));
    }

    // --- gradients --------------------------------------------------------------------
    // Reads a gradient element into the owner; only linear gradients are
    // built (a radial or conical one leaves the owner as it was). True.
    bool parseGradient(const CXmlElem& element, std::unique_ptr<scl::CGradient>& owner) const;
    bool readGradient(const CStringUtf8& path, std::unique_ptr<scl::CGradient>& owner) const;

    // --- text views -----------------------------------------------------------------
    // Position, font, background, text, icons, and with colour names the
    // palette and the row colours. The palette is replaced on every load, so
    // a reloaded skin's colours are the ones the chat reads by index.
    // `iconMatrixPath` is the relative node path of an icon matrix (empty: none).
    void loadTextView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      scl::IRichEdit* control, const std::vector<const char*>& colorNames,
                      const CStringUtf8& iconMatrixPath = CStringUtf8()) const;
    // The same for the text view held by the pointer, which must not be null.
    template <class T, EnableIfControl<scl::IRichEdit, T> = 0>
    void loadTextView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      T*& control, const std::vector<const char*>& colorNames,
                      const CStringUtf8& iconMatrixPath = CStringUtf8()) const {
        loadTextView(parent, ctrlId, path, flags, heldControl<scl::IRichEdit>(control), colorNames, iconMatrixPath);
    }

    // --- touch lists ------------------------------------------------------------------
    // Reads a touch list's node into the list: its background bitmap (with
    // the background theme laid under it), its resize rules and every cell
    // and header-cell description. Returns the list's position and font for
    // the list's own creation step.
    void loadListViewDescriptions(scl::IWindow* parent, const CStringUtf8& path, scl::ITouchedListView& list,
                                  scl::CPosition& position, scl::CFont& font) const;
    // Loads the descriptions, then creates the list's window under the parent
    // and shows it unless the node's "visible" is "false" or flag 0x40 is set.
    // "tabStop" "false" adds flag 0x800. XML errors leave as exceptions.
    void loadListView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      scl::ITouchedListView& list) const;
    // The same for the list held by the pointer, which must not be null.
    void loadListView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                      scl::ITouchedListView*& list) const;

    // --- web views ----------------------------------------------------------------------
    // Position and size, scroll bars, link handling, page address and the
    // local default and error pages of an embedded web page.
    void loadWebView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                     scl::IBanner* control) const;
    // The same for the web view held by the pointer, which must not be null.
    template <class T, EnableIfControl<scl::IBanner, T> = 0>
    void loadWebView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                     T*& control) const {
        loadWebView(parent, ctrlId, path, flags, heldControl<scl::IBanner>(control));
    }

    // --- text-view and web-view readers ------------------------------------------------
    // One colour per name: the child's attribute of that name, else the
    // default (0 when `transparentDefault`, else opaque black 0xFF000000).
    static void fillDefaultColors(std::vector<std::uint32_t>& colors, const std::vector<const char*>& names,
                                  bool transparentDefault);
    void parseColorSet(const CXmlElem& element, const CStringUtf8& childName, bool transparentDefault,
                       std::vector<std::uint32_t>& colors, const std::vector<const char*>& names) const;
    void readColorSet(const CStringUtf8& path, const CStringUtf8& childName, bool transparentDefault,
                      std::vector<std::uint32_t>& colors, const std::vector<const char*>& names) const;
    // (even, odd) of the child "background_colors"; 0 for a missing one.
    std::pair<std::uint32_t, std::uint32_t> parseBackgroundColors(const CXmlElem& element) const;
    std::pair<std::uint32_t, std::uint32_t> readBackgroundColors(const CStringUtf8& path) const;
    void readTextOffsets(const CStringUtf8& path, std::int32_t& left, std::int32_t& top, std::int32_t& right,
                         std::int32_t& bottom) const;
    void readIconList(const CStringUtf8& path, std::vector<CSkinIcon>& icons) const;
    void readIconMatrix(const CStringUtf8& path, std::vector<CSkinIcon>& icons) const;
    // The page address of a web view from an address text: unchanged with a
    // scheme, or when an options key or base URL will resolve it; otherwise
    // the "file://" address of the skin file.
    CStringUtf8 composePageAddress(const CStringUtf8& address, bool resolvedElsewhere) const;

    // --- panel placement ---------------------------------------------------------------
    // Places a panel from its own node, creates its window under the parent
    // and lays it out in the scaling context of its design size. The loader's
    // scaling context is the same after the call on every way out.
    void loadControl(scl::IWindow* parent, std::uint32_t ctrlId, std::uint32_t flags, IPokerPanel* panel);

    // The state rows of a button's image strip for the given style flags.
    static std::int32_t buttonImageRows(std::uint32_t flags);
    static std::int32_t checkBoxImageRows(std::uint32_t flags);

private:
    // The control a loader's pointer form was given, as its interface; a
    // null pointer is a programming error.
    template <class TInterface, class T>
    static TInterface* heldControl(T* control) {
        SCL_ASSERT(control != nullptr, "CResLoader", "control != nullptr");
        return static_cast<TInterface*>(control);
    }
    CXmlElem root() const;
    // A control's picture from the node's "img" (one cell) or "imgm" (a
    // matrix). When the picture declares its size, that size fills what the
    // position leaves unset and the picture is read in the scaling context of
    // the declared size to the control's size under the last resize rule.
    void readSizedImages(const CXmlElem& node, scl::CPosition& position, const scl::CResizeInfo& lastRule,
                         scl::CImageMatrix& images);
    // A position element read alone (no ancestors), scaled by the context.
    scl::CPosition parseLocalPosition(const CXmlElem& element) const;
    CXmlElem lookup(const CStringUtf8& path, bool raise) const;
    // The lookup itself: language variants first, then the plain path.
    CXmlElem walk(const CXmlElem& start, const CStringUtf8& path, bool raise) const;
    // CXmlParser::path from the root; inside a scope the elements of the
    // path's leading steps are kept, so a path walks only its new steps.
    CXmlElem walkPath(const CXmlElem& start, const CStringUtf8& path) const;
    void applyCellOffsets(const CXmlElem& imageElement, scl::CImageMatrix& matrix) const;
    CStringUtf8 resolveTemplate(const CStringUtf8& scalingTemplate, const CXmlElem& element) const;
    CStringUtf8 prefixedSource(const CXmlElem& parent, const CStringUtf8& src) const;
    bool measure(const CStringUtf8& name, std::int32_t columns, std::int32_t rows, scl::CSize& size) const;

    IResDataProvider* m_dataProvider;
    INLSTagProvider* m_nlsTagProvider;
    std::unique_ptr<TiXmlDocument> m_document;
    std::int32_t m_aspectRatio = 0;
    std::int32_t m_defaultAspectRatio = 0;
    scl::CSize m_designWindowSize;
    scl::CSize m_windowSize;
    CSafeAreaInsets m_safeAreaInsets;
    // The answers of lookup (null: no such node) while a CNodeLookupScope is open.
    mutable std::unordered_map<std::string, TiXmlElement*> m_lookupCache;
    // The element of every path prefix walked while a scope is open (null:
    // no such element), for walkPath.
    mutable std::unordered_map<std::string, TiXmlElement*> m_prefixCache;
    mutable std::int32_t m_lookupScopes = 0;
};

// Restores a loader's scaling context when it goes out of scope.
class CScalingContextGuard {
public:
    explicit CScalingContextGuard(CResLoader& loader) : m_loader(loader), m_saved(loader.saveScalingContext()) {}
    ~CScalingContextGuard() { m_loader.restoreScalingContext(m_saved); }
    CScalingContextGuard(const CScalingContextGuard&) = delete;
    CScalingContextGuard& operator=(const CScalingContextGuard&) = delete;
    const CResLoader::CScalingContext& saved() const { return m_saved; }

private:
    CResLoader& m_loader;
    CResLoader::CScalingContext m_saved;
};

// The default position of every position reader: 0, 0, 100 x 20, left, top.
const scl::CPosition& defaultSkinPosition();

}  // namespace gui
}  // namespace Poker
