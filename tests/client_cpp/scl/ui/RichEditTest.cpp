// The rich edit on the widget back end, with its text and image conversion.

#include <gtest/gtest.h>

#include <QtGui/QContextMenuEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QScrollBar>

#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QTextBrowser>

#include "UiTestSupport.h"
#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclrichedit.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

std::vector<QUrl>& opened() {
    static std::vector<QUrl> urls;
    return urls;
}

class CChatForm : public CWidgetForm, public IRichEditEvents {
public:
    CChatForm() {
        createTopLevelForm(nullptr);
        qWidget()->resize(400, 300);
        qWidget()->show();
    }
    bool richEditLinkActivated(IRichEdit*, const CStringUtf8& url) override {
        links.push_back(url);
        return takeLinks;
    }
    void richEditTextChanged(IRichEdit*) override { ++changes; }
    void richEditContextMenuRequested(IRichEdit*, const CPoint&, const CPoint& local) override {
        menus.push_back(local);
    }
    std::vector<CPoint> menus;
    std::vector<CStringUtf8> links;
    bool takeLinks = false;
    int changes = 0;
};

class CRichEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        opened().clear();
        m_previous = Poker::common::setUrlOpener([](const QUrl& url) { opened().push_back(url); });
        m_edit.reset(IRichEdit::createInstance(WindowingSubsystem::wsWidgets, &m_form));
        CPosition position(0, 0, 300, 200, 0, 0);
        position.widthSet = position.heightSet = true;
        m_edit->addImage(CStringUtf8(":)"), test::makeStrip(16, 16, 1));
        m_edit->addImage(CStringUtf8(":))"), test::makeStrip(16, 16, 1));
        m_edit->applySkin(&m_form, position, CStringUtf8(), CFont(), 0, 8);
    }
    void TearDown() override { Poker::common::setUrlOpener(m_previous); }
    QTextBrowser* browser() { return qobject_cast<QTextBrowser*>(WIN(*m_edit).qObject()); }

    CChatForm m_form;
    std::unique_ptr<IRichEdit> m_edit;
    Poker::common::TUrlOpener m_previous = nullptr;
};

TEST_F(CRichEditTest, ImagePlacesCountCodePointsAndShorterNamesWin) {
    struct {
        const char* text;
        std::vector<std::pair<std::uint64_t, const char*>> places;
    } const cases[] = {
        {"no faces here", {}},
        {":)", {{0, ":)"}}},
        {":)) and :)", {{0, ":)"}, {8, ":)"}}},
        {"Grüße :)", {{6, ":)"}}},
    };
    for (const auto& c : cases) {
        const std::vector<CImagePlace> places = m_edit->findImagePlaces(CStringUtf8(c.text));
        ASSERT_EQ(c.places.size(), places.size()) << c.text;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(c.places[i].first, places[i].position) << c.text;
            EXPECT_EQ(CStringUtf8(c.places[i].second), places[i].name) << c.text;
        }
    }
}

TEST_F(CRichEditTest, ImagesComeBackAsTheirNames) {
    m_edit->insertTextWithImages(CStringUtf8("hi:)there"));
    EXPECT_EQ(CStringUtf8("hi:)there"), m_edit->getPlainText());
    // The image is one character of the document.
    EXPECT_EQ(8, m_edit->getTextLength());
    m_edit->clear();
    m_edit->appendText(CStringUtf8("a<b & \"c\""));
    EXPECT_EQ(CStringUtf8("a<b & \"c\""), m_edit->getPlainText());
}

TEST(RichEditText, EntitiesAreDecodedOnce) {
    struct {
        const char* html;
        const char* text;
    } const cases[] = {
        {"<body><p>&amp;apos;</p></body>", "&apos;"},
        {"<body><p>a&lt;b&amp;c&gt;d&quot;e&apos;</p></body>", "a<b&c>d\"e'"},
        {"<body><p>one<br />two</p></body>", "one\ntwo"},
        {"<body><p>hi<img src=\":)\" />there</p></body>", "hi:)there"},
        {"<body>\n<p>x</p>\n</body>", "x"},
        // An unclosed tag ends the conversion instead of looping.
        {"<body><p>broken <b unclosed</p></body>", "broken "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CStringUtf8(c.text), IRichEdit::extractPlainText(QString::fromUtf8(c.html))) << c.html;
    }
}

TEST_F(CRichEditTest, MaximumLengthCutsWithoutSplittingACharacter) {
    m_edit->setMaxLength(5);
    // Four letters and an emoji of two UTF-16 units: the cut at 5 would split it.
    browser()->setPlainText(QStringLiteral("abcd") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("xyz"));
    EXPECT_EQ(CStringUtf8("abcd"), WIN(*m_edit).getText());
    EXPECT_EQ(4, m_edit->getCursorPosition());
    EXPECT_EQ(2, m_form.changes);
    // Pictures and formatting go with the cut.
    m_edit->clear();
    m_edit->insertTextWithImages(CStringUtf8("a:)b"));
    QTextCursor typing = browser()->textCursor();
    typing.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    typing.insertText(QStringLiteral("cdefg"), bold);
    EXPECT_EQ(CStringUtf8("abcd"), WIN(*m_edit).getText());
    EXPECT_EQ(4, m_edit->getCursorPosition());
    EXPECT_FALSE(browser()->toHtml().contains(QStringLiteral("<img")));
    EXPECT_FALSE(browser()->toHtml().contains(QStringLiteral("font-weight:600")));
    m_edit->setMaxLength(-1);
    browser()->setPlainText(QString(600, QLatin1Char('x')));
    EXPECT_EQ(600, m_edit->getTextLength());
}

TEST_F(CRichEditTest, LinksGoToTheOwnerThenOnlyWebAndMailToTheDesktop) {
    QTextBrowser* view = browser();
    for (const char* url : {"https://127.0.0.1/promo", "file:///etc/passwd", "mailto:help@127.0.0.1", "smb://x/y"}) {
        emit view->anchorClicked(QUrl(QString::fromUtf8(url)));
    }
    EXPECT_EQ(4u, m_form.links.size());
    ASSERT_EQ(2u, opened().size());
    EXPECT_EQ(QStringLiteral("https"), opened()[0].scheme());
    EXPECT_EQ(QStringLiteral("mailto"), opened()[1].scheme());
    EXPECT_FALSE(view->openLinks());
}

TEST_F(CRichEditTest, ReturnGoesToTheOwnerUnlessAccepted) {
    QTextBrowser* view = browser();
    view->setReadOnly(false);
    view->setFocus();
    QTest::keyClicks(view, "ab");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(1, view->document()->blockCount());
    m_edit->setAcceptReturn(true);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(2, view->document()->blockCount());
}

TEST_F(CRichEditTest, ColoursRowsAndIndexes) {
    m_edit->addTextColor(0xFF0000FFu);
    m_edit->addTextColor(0xFF00FF00u);
    m_edit->setTextColorIndex(1);
    EXPECT_EQ(0xFF00FF00u, m_edit->getTextColor());
    m_edit->setTextColorIndex(5);
    EXPECT_EQ(0xFF00FF00u, m_edit->getTextColor());
    EXPECT_EQ(0u, m_edit->getTextColorAt(5));
    m_edit->applyRowBackground();  // both row colours 0: parity unchanged
    EXPECT_TRUE(m_edit->m_nextRowOdd);
    m_edit->setOddRowColor(0xFF111111u);
    m_edit->setEvenRowColor(0xFF222222u);
    m_edit->applyRowBackground();
    EXPECT_FALSE(m_edit->m_nextRowOdd);
}

TEST_F(CRichEditTest, EditableTextSurvivesASecondSkinReadOnlyTextDoesNot) {
    m_edit->setReadOnly(false);
    m_edit->appendText(CStringUtf8("draft message"));
    m_edit->setFontBold(true);
    CPosition position(0, 0, 300, 200, 0, 0);
    position.widthSet = position.heightSet = true;
    m_edit->applySkin(&m_form, position, CStringUtf8(), CFont(), 0, 8);
    EXPECT_EQ(CStringUtf8("draft message"), m_edit->getPlainText());
    EXPECT_TRUE(m_edit->isFontBold());
    m_edit->setReadOnly(true);
    m_edit->applySkin(&m_form, position, CStringUtf8(), CFont(), 0, 8);
    EXPECT_FALSE(m_edit->hasText());
    EXPECT_TRUE(m_edit->isReadOnly());
}

TEST_F(CRichEditTest, ChatViewScrollsKeepsItsPlaceAndReplacesTheSelection) {
    for (int i = 0; i < 60; ++i) m_edit->appendText(CStringUtf8(("line " + std::to_string(i) + "\n").c_str()));
    QScrollBar* bar = browser()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    m_edit->scrollToBottom();
    EXPECT_TRUE(m_edit->isScrolledToBottom());
    m_edit->scrollToTop();
    EXPECT_EQ(bar->minimum(), bar->value());
    EXPECT_FALSE(m_edit->isScrolledToBottom());
    bar->setValue(bar->maximum() / 2);
    m_edit->saveScrollPosition();
    const int kept = m_edit->m_scrollY;
    EXPECT_EQ(bar->maximum() / 2, kept);
    m_edit->scrollToBottom();
    m_edit->restoreScrollPosition();
    EXPECT_EQ(kept, bar->value());

    m_edit->clear();
    m_edit->appendText(CStringUtf8("Nick folds"));
    m_edit->select(0, 4);
    m_edit->replaceSelection(CStringUtf8("Anna"));
    EXPECT_EQ(CStringUtf8("Anna folds"), m_edit->getTextRange(0, 10));
    m_edit->replaceSelection(CStringUtf8("!"));  // nothing selected: inserted at the cursor
    EXPECT_EQ(CStringUtf8("Anna! folds"), m_edit->getTextRange(0, 11));
    m_edit->select(6, 11);
    EXPECT_EQ(CStringUtf8("folds"), m_edit->getTextOf(m_edit->getSelection()));
    m_edit->select(0, 4);
    m_edit->deselect();
    EXPECT_FALSE(m_edit->hasSelection());
    EXPECT_EQ(4, m_edit->getCursorPosition());
}

TEST_F(CRichEditTest, ViewSettingsReachTheBrowser) {
    m_edit->setFontItalic(true);
    m_edit->setFontUnderline(true);
    EXPECT_TRUE(m_edit->isFontItalic());
    EXPECT_TRUE(m_edit->isFontUnderline());
    EXPECT_FALSE(m_edit->getOpenLinks());
    m_edit->setVerticalScrollBarPolicy(0);
    m_edit->setHorizontalScrollBarPolicy(1);
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, browser()->verticalScrollBarPolicy());
    EXPECT_EQ(Qt::ScrollBarAlwaysOn, browser()->horizontalScrollBarPolicy());
    m_edit->setVerticalScrollBarPolicy(-1);
    EXPECT_EQ(Qt::ScrollBarAsNeeded, browser()->verticalScrollBarPolicy());
    m_edit->setTextSelectable(false);
    EXPECT_FALSE(browser()->textInteractionFlags() & Qt::TextSelectableByMouse);
    m_edit->setTextSelectable(true);
    EXPECT_TRUE(browser()->textInteractionFlags() & Qt::TextSelectableByMouse);
    m_edit->setBusy(true);
    EXPECT_FALSE(browser()->viewport()->isEnabled());
    m_edit->setBusy(false);
    m_edit->setDocumentMargin(7);
    EXPECT_DOUBLE_EQ(7.0, browser()->document()->documentMargin());

    // The owner's menu only when asked for.
    m_edit->setContextMenuEnabled(true);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(12, 9), browser()->viewport()->mapToGlobal(QPoint(12, 9)));
    QCoreApplication::sendEvent(browser()->viewport(), &menu);
    ASSERT_EQ(1u, m_form.menus.size());

    // Rows of a text table under a point.
    m_edit->clear();
    m_edit->setFormattedText(CStringUtf8("<table><tr><td>seat 1</td></tr><tr><td>seat 2</td></tr></table>"));
    const QTextCursor second = browser()->document()->find("seat 2");
    const QRect place = browser()->cursorRect(second);
    EXPECT_EQ(1, m_edit->getTableRowAt(CPoint(place.center().x(), place.center().y())));
    EXPECT_EQ(-1, m_edit->getTableRowAt(CPoint(250, 190)));
}

}  // namespace
}  // namespace scl
}  // namespace Poker
